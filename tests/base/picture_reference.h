// The number pictures as they were first written (a std::string per digit run, a Decimal of a
// std::string), kept as the reference of the formatting the program uses: every text of the
// comparison in numbers_test.cpp must be the same. Not used by the program.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace picture_reference {

// A decimal number as digits and the place of its point: value = 0.d1d2d3... x 10^pointAt.
// Digits hold no leading zeros; an empty digit string is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointAt = 0;
};

// The shortest exact decimal form of `chars` written by to_chars in scientific format.
inline Decimal DecimalFromScientific(const char* begin, const char* end) {
  Decimal d;
  const char* c = begin;
  if (c < end && *c == '-') {
    d.negative = true;
    ++c;
  }
  int exponent = 0;
  for (; c < end && *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') d.digits.push_back(*c);
  }
  if (c < end && *c == 'e') exponent = std::atoi(std::string(c + 1, end).c_str());
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{};
  // d.ddd e X: the first digit stands at 10^X, that is 0.dddd x 10^(X+1).
  d.pointAt = exponent + 1 - static_cast<int>(first);
  d.digits.erase(0, first);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

template <typename F>
inline Decimal DecimalOf(F value) {
  if (!std::isfinite(value) || value == 0) return Decimal{};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return DecimalFromScientific(buf, r.ptr);
}

// Rounds to `places` digits after the point (negative: to tens, hundreds...), halves away
// from zero.
inline Decimal RoundAt(Decimal d, int places) {
  int keep = d.pointAt + places;  // digits that stay
  if (keep >= static_cast<int>(d.digits.size())) return d;
  if (keep < 0) return Decimal{};
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointAt;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) return Decimal{};
  return d;
}

// Digit k of the number counted from the point: k = 1 the first digit before the point,
// k = 0 the first after it, k = -1 the next.
inline char DigitAt(const Decimal& d, int k) {
  int i = d.pointAt - k;
  if (i < 0 || i >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<size_t>(i)];
}

// The whole part as digits ("" for zero) and `places` digits after the point.
inline std::string WholePart(const Decimal& d) {
  std::string out;
  for (int k = d.pointAt; k >= 1; --k) out.push_back(DigitAt(d, k));
  return out;
}
inline std::string Fraction(const Decimal& d, int places) {
  std::string out;
  for (int k = 0; k > -places; --k) out.push_back(DigitAt(d, k));
  return out;
}

struct Field {
  size_t begin = 0, end = 0;  // picture characters [begin, end)
  int wholePositions = 0;     // "#" and "," before the point
  bool point = false;
  int decimals = 0;
  bool thousands = false;
};

// The next field of the picture at or after `from`; begin == picture.size() when none is left.
inline Field NextField(std::string_view picture, size_t from) {
  Field f;
  size_t n = picture.size();
  size_t i = from;
  while (i < n && !(picture[i] == '#' || (picture[i] == '.' && i + 1 < n && picture[i + 1] == '#')))
    ++i;
  f.begin = f.end = i;
  if (i >= n) return f;
  while (i < n && (picture[i] == '#' || (picture[i] == ',' && f.wholePositions > 0))) {
    if (picture[i] == ',') f.thousands = true;
    ++f.wholePositions;
    ++i;
  }
  if (i < n && picture[i] == '.') {
    f.point = true;
    ++i;
    while (i < n && picture[i] == '#') {
      ++f.decimals;
      ++i;
    }
  }
  f.end = i;
  return f;
}

inline std::string FormatField(const Decimal& value, const Field& f) {
  Decimal d = RoundAt(value, f.decimals);
  bool negative = d.negative && !d.digits.empty();
  std::string whole = WholePart(d);
  if (f.thousands) {
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
      grouped.push_back(whole[i]);
    }
    whole = grouped;
  }
  std::string sign = negative ? "-" : "";
  int used = static_cast<int>(sign.size() + whole.size());
  if (whole.empty() && used < f.wholePositions) {
    whole = "0";
    ++used;
  }
  std::string tail = f.point ? "." + Fraction(d, f.decimals) : "";
  if (used > f.wholePositions) return "%" + sign + whole + tail;
  return std::string(static_cast<size_t>(f.wholePositions - used), ' ') + sign + whole + tail;
}

inline std::string FormatDecimalFields(std::string_view picture, std::span<const Decimal> values) {
  std::string out;
  size_t at = 0;
  size_t next = 0;
  for (;;) {
    Field f = NextField(picture, at);
    out.append(picture.substr(at, f.begin - at));
    if (f.begin >= picture.size() || next >= values.size()) break;
    out += FormatField(values[next++], f);
    at = f.end;
  }
  return out;
}

inline std::string FormatPicture(double value, std::string_view picture) {
  Decimal d = DecimalOf(value);
  return FormatDecimalFields(picture, std::span<const Decimal>(&d, 1));
}

inline std::string FormatPicture(float value, std::string_view picture) {
  Decimal d = DecimalOf(value);
  return FormatDecimalFields(picture, std::span<const Decimal>(&d, 1));
}

inline std::string FormatFields(std::string_view picture, std::span<const double> values) {
  std::vector<Decimal> list;
  list.reserve(values.size());
  for (double v : values) list.push_back(DecimalOf(v));
  return FormatDecimalFields(picture, list);
}

inline double DecimalOfFloat(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

inline std::string NumberText(double value) {
  Decimal d = DecimalOf(value);
  d = RoundAt(d, 7 - d.pointAt);  // 7 significant digits
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  int n = static_cast<int>(d.digits.size());
  int exponent = d.pointAt - 1;  // of the first digit
  bool fixed = d.pointAt > 0 ? d.pointAt <= 7 : (-d.pointAt + n) <= 7;
  if (fixed) {
    if (d.pointAt > 0) {
      out += WholePart(d);
      if (n > d.pointAt) out += "." + d.digits.substr(static_cast<size_t>(d.pointAt));
    } else {
      out += "." + std::string(static_cast<size_t>(-d.pointAt), '0') + d.digits;
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (n > 1) out += "." + d.digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

}  // namespace picture_reference
