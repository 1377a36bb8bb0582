/*
 * Brings text to one form for comparison, without outer padding and in upper case, and switches
 * panel labels 1 and 6 together between their liquid and stock wording.
 */
#include <cctype>

#include "refdata/refdata_screens.h"

std::string Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\0')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(b, e - b));
}

std::string UpperCase(std::string_view s) {
  std::string t(s);
  // toupper is undefined for negative values, so characters above 127 pass through unsigned char.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

std::string UpperTrimmed(std::string_view s) {
  return UpperCase(Trimmed(s));
}

void SetLiquidLabels(Program& p) {
  p.screen.panelLabels[1] = "Liquid    :";
  p.screen.panelLabels[6] = "Viscosity        :";
}

void SetStockLabels(Program& p) {
  p.screen.panelLabels[1] = "Stock     :";
  p.screen.panelLabels[6] = "Consistency      :";
}
