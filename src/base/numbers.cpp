#include "base/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

namespace {

// A decimal number as digits and the place of its point: value = 0.d1d2d3... x 10^pointAt.
// Digits hold no leading zeros; no digits is zero. The shortest exact form of a double has at
// most 17 digits, so the digits live in the number itself: formatting a field allocates
// nothing but the text it appends to.
struct Decimal {
  bool negative = false;
  int count = 0;  // digits held
  int pointAt = 0;
  char digits[32] = {};
};

// The shortest exact decimal form of `chars` written by to_chars in scientific format.
Decimal DecimalFromScientific(const char* begin, const char* end) {
  Decimal d;
  const char* c = begin;
  if (c < end && *c == '-') {
    d.negative = true;
    ++c;
  }
  int first = -1;  // the first digit that is not 0, counted among all digits
  int digits = 0;
  for (; c < end && *c != 'e'; ++c) {
    if (*c < '0' || *c > '9') continue;
    if (first < 0 && *c != '0') first = digits;
    if (first >= 0 && d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *c;
    ++digits;
  }
  int exponent = 0;
  if (c < end && *c == 'e') {
    ++c;
    bool minus = false;
    if (c < end && (*c == '-' || *c == '+')) minus = *c++ == '-';
    for (; c < end && *c >= '0' && *c <= '9'; ++c) exponent = exponent * 10 + (*c - '0');
    if (minus) exponent = -exponent;
  }
  if (first < 0) return Decimal{};
  // d.ddd e X: the first digit stands at 10^X, that is 0.dddd x 10^(X+1).
  d.pointAt = exponent + 1 - first;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

template <typename F>
Decimal DecimalOf(F value) {
  if (!std::isfinite(value) || value == 0) return Decimal{};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return DecimalFromScientific(buf, r.ptr);
}

// The value rounded to `decimals` places the quick way, when that cannot differ from rounding
// its shortest decimal form: |value| x 10^decimals not within a margin of 2^-20 of itself from
// a half (the decimal form of a float and its binary value differ by at most 2^-24 of the
// value, so both round the same way). The margin passes only values below 2^19 at the place
// rounded to; a larger one, whose decimal form may differ from its binary value by whole units
// there, goes the exact way.
bool RoundedPlainly(double value, int decimals, Decimal& d) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals < 0 || decimals > 15 || !std::isfinite(value)) return false;
  const double scaled = std::fabs(value) * kTens[decimals];
  if (!(scaled < 1e15)) return false;
  // Below 10^15 the whole part is exact in a double and in the integer.
  const unsigned long long whole = static_cast<unsigned long long>(scaled);
  const double part = scaled - static_cast<double>(whole);
  if (std::fabs(part - 0.5) <= scaled * 0x1p-20) return false;
  const unsigned long long n = whole + (part > 0.5 ? 1 : 0);
  d.negative = false;
  d.count = 0;
  d.pointAt = 0;
  if (n == 0) return true;
  d.negative = value < 0;
  d.count = static_cast<int>(std::to_chars(d.digits, d.digits + sizeof d.digits, n).ptr - d.digits);
  d.pointAt = d.count - decimals;
  return true;
}

// Rounds to `places` digits after the point (negative: to tens, hundreds...), halves away
// from zero.
Decimal RoundAt(Decimal d, int places) {
  const int keep = d.pointAt + places;  // digits that stay
  if (keep >= d.count) return d;
  if (keep < 0) return Decimal{};
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i < 0) {
      // Every digit kept was 9 (or none was kept): 1 in front, one place higher.
      std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.count));
      d.digits[0] = '1';
      ++d.count;
      ++d.pointAt;
    } else {
      ++d.digits[i];
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) return Decimal{};
  return d;
}

// Digit k of the number counted from the point: k = 1 the first digit before the point,
// k = 0 the first after it, k = -1 the next.
char DigitAt(const Decimal& d, int k) {
  const int i = d.pointAt - k;
  if (i < 0 || i >= d.count) return '0';
  return d.digits[i];
}

// Appends the whole part as digits (nothing for zero).
void AppendWholePart(std::string& out, const Decimal& d) {
  for (int k = d.pointAt; k >= 1; --k) out.push_back(DigitAt(d, k));
}

struct Field {
  size_t begin = 0, end = 0;  // picture characters [begin, end)
  int wholePositions = 0;     // "#" and "," before the point
  bool point = false;
  int decimals = 0;
  bool thousands = false;
};

// The next field of the picture at or after `from`; begin == picture.size() when none is left.
Field NextField(std::string_view picture, size_t from) {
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

// Appends a value rounded to the field's decimals through the field: blanks to fill the whole
// positions (or "%" when the number is wider), the sign, the whole part (grouped in thousands
// with ","), "0" in a free position when the whole part is zero, then the point and the
// decimals.
void AppendRoundedField(std::string& out, const Decimal& d, const Field& f) {
  const bool negative = d.negative && d.count > 0;
  const int wholeDigits = d.pointAt > 0 ? d.pointAt : 0;
  const int whole = f.thousands && wholeDigits > 0 ? wholeDigits + (wholeDigits - 1) / 3 : wholeDigits;
  int used = (negative ? 1 : 0) + whole;
  const bool zero = whole == 0 && used < f.wholePositions;
  if (zero) ++used;
  const bool wide = used > f.wholePositions;
  const int blanks = wide ? 0 : f.wholePositions - used;
  const size_t length = static_cast<size_t>((wide ? 1 : blanks) + used) +
                        (f.point ? static_cast<size_t>(f.decimals) + 1 : 0);
  const size_t at = out.size();
  out.resize(at + length);
  char* c = out.data() + at;
  if (wide) {
    *c++ = '%';
  } else {
    std::memset(c, ' ', static_cast<size_t>(blanks));
    c += blanks;
  }
  if (negative) *c++ = '-';
  if (zero) {
    *c++ = '0';
  } else {
    for (int i = 0; i < wholeDigits; ++i) {
      if (f.thousands && i > 0 && (wholeDigits - i) % 3 == 0) *c++ = ',';
      *c++ = DigitAt(d, wholeDigits - i);
    }
  }
  if (f.point) {
    *c++ = '.';
    for (int k = 0; k > -f.decimals; --k) *c++ = DigitAt(d, k);
  }
}

void AppendField(std::string& out, const Decimal& value, const Field& f) {
  AppendRoundedField(out, RoundAt(value, f.decimals), f);
}

// The picture with `count` values: the text up to each field, then the field filled by
// fill(i, field) with value i; the text stops before the first field without a value.
template <typename Fill>
void AppendFields(std::string& out, std::string_view picture, size_t count, Fill fill) {
  size_t at = 0;
  size_t next = 0;
  for (;;) {
    Field f = NextField(picture, at);
    out.append(picture.substr(at, f.begin - at));
    if (f.begin >= picture.size() || next >= count) break;
    fill(next++, f);
    at = f.end;
  }
}

// One value through one field: rounded plainly where that gives the same digits, else through
// its shortest decimal form.
template <typename F>
void AppendValueField(std::string& out, F value, const Field& f) {
  Decimal d;
  if (RoundedPlainly(static_cast<double>(value), f.decimals, d)) {
    AppendRoundedField(out, d, f);
  } else {
    AppendField(out, DecimalOf(value), f);
  }
}

}  // namespace

void AppendPicture(std::string& out, double value, std::string_view picture) {
  AppendFields(out, picture, 1, [&](size_t, const Field& f) { AppendValueField(out, value, f); });
}

void AppendPicture(std::string& out, float value, std::string_view picture) {
  AppendFields(out, picture, 1, [&](size_t, const Field& f) { AppendValueField(out, value, f); });
}

std::string FormatPicture(double value, std::string_view picture) {
  std::string out;
  AppendPicture(out, value, picture);
  return out;
}

std::string FormatPicture(float value, std::string_view picture) {
  std::string out;
  AppendPicture(out, value, picture);
  return out;
}

std::string FormatFields(std::string_view picture, std::span<const double> values) {
  std::string out;
  AppendFields(out, picture, values.size(),
               [&](size_t i, const Field& f) { AppendValueField(out, values[i], f); });
  return out;
}

double DecimalOfFloat(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

std::string NumberText(double value) {
  Decimal d = DecimalOf(value);
  d = RoundAt(d, 7 - d.pointAt);  // 7 significant digits
  if (d.count == 0) return "0";
  std::string out = d.negative ? "-" : "";
  const std::string_view digits(d.digits, static_cast<size_t>(d.count));
  int n = d.count;
  int exponent = d.pointAt - 1;  // of the first digit
  bool fixed = d.pointAt > 0 ? d.pointAt <= 7 : (-d.pointAt + n) <= 7;
  if (fixed) {
    if (d.pointAt > 0) {
      AppendWholePart(out, d);
      if (n > d.pointAt) {
        out += '.';
        out += digits.substr(static_cast<size_t>(d.pointAt));
      }
    } else {
      out += '.';
      out.append(static_cast<size_t>(-d.pointAt), '0');
      out += digits;
    }
    return out;
  }
  out.push_back(digits[0]);
  if (n > 1) {
    out += '.';
    out += digits.substr(1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::string ListNumber(double value) {
  std::string text = NumberText(value);
  return (text[0] == '-' ? "" : " ") + text + " ";
}
