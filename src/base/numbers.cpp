#include "base/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

double Val(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string digits;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits.push_back(text[i++]);
  bool any = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits.push_back(c);
      any = true;
    } else if (c == '.' && !point) {
      digits.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0.0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (std::toupper(static_cast<unsigned char>(text[i])) == 'E' ||
                          std::toupper(static_cast<unsigned char>(text[i])) == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp.push_back(text[j++]);
    size_t start = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
      exp.push_back(text[j++]);
    if (j > start) digits += exp;
  }
  double v = std::strtod(digits.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

double RoundHalfEven(double x) {
  if (!std::isfinite(x)) return 0.0;
  return std::nearbyint(x);  // the default rounding mode rounds halves to even
}

double RoundHundredths(double x) {
  return RoundHalfEven(x * 100.0) / 100.0;
}
