// Numbers as the program reads and shows them: the leading number of a text (`Val`), rounding
// half to even, pictures ("####.##" with "%" overflow), number text and list numbers. Nothing
// else in the program formats numbers.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// The leading number of a text, as typed numbers are read everywhere: leading blanks are
// skipped, then an optional sign, digits, one decimal point and an optional exponent (E or D)
// are taken as far as they go; a text that holds no number gives 0.
double Val(std::string_view text);

// x to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x);

// x to the nearest hundredth: x * 100 rounded half to even, divided by 100.
double RoundHundredths(double x);

// The value through a picture of "#" digit positions and at most one ".": rounded to the
// decimals shown, right-aligned in the picture's width; a value too wide is shown in full
// behind "%". Characters of the picture other than "#", "." and "," are copied as they stand.
//
// A field begins at a "#", or at a "." followed by "#", and takes the "#" and "," that follow,
// one "." and the "#" after it ("##. " shows 10 as "10. "). A "," before the point is one more
// digit position and groups the whole part in thousands. A negative value takes one position
// for its "-"; a value that rounds to zero shows no sign. "0" stands before the point when
// the field has a free position for it (" 0.50" through "##.##", ".50" through ".##").
//
// Rounding: the value is rounded to the decimals shown as the decimal number it is written
// as (its shortest exact decimal form), halves away from zero: 2.675 shows as 2.68 and
// 0.125 through "#.##" as 0.13, and a float is taken as the decimal it was typed as (2.675f
// shows 2.68, not the 2.67 its binary value would give). An infinity or NaN shows as 0.
//
// A picture with no field is copied as it stands. Only the first field is filled.
std::string FormatPicture(double value, std::string_view picture);
std::string FormatPicture(float value, std::string_view picture);
// FormatPicture appended to `out`.
void AppendPicture(std::string& out, double value, std::string_view picture);
void AppendPicture(std::string& out, float value, std::string_view picture);
template <typename T>
requires std::is_integral_v<T> std::string FormatPicture(T value, std::string_view picture) {
  return FormatPicture(static_cast<double>(value), picture);
}

// A picture with several fields ("Node ### to Node ###"), filled in turn by `values`. The
// text stops before the first field that has no value left; extra values are ignored.
std::string FormatFields(std::string_view picture, std::span<const double> values);
// The double of the decimal a float was written as (2.675f gives 2.675).
double DecimalOfFloat(float value);
template <typename... T>
requires(std::is_arithmetic_v<T>&&...) std::string
    FormatFields(std::string_view picture, T... values) {
  auto asDouble = [](auto v) {
    if constexpr (std::is_same_v<decltype(v), float>) {
      return DecimalOfFloat(v);
    } else {
      return static_cast<double>(v);
    }
  };
  const double list[] = {asDouble(values)...};
  return FormatFields(picture, std::span<const double>(list, sizeof...(T)));
}

// A number as the program writes it in running text: up to 7 significant digits, no leading
// blank, no trailing zeros, ".5" for 0.5, "-3" for -3. A number whose fixed form needs more
// than 7 digits is written with an exponent: 1E+07, 1.234568E+07, 1.5E-08. The 7th digit
// is rounded half away from zero; an infinity or NaN is written as 0.
std::string NumberText(double value);

// A number as it is printed in a list: the number text with a blank before a positive number
// (or the "-" of a negative one) and one blank after it (" 5 ", "-5 ").
std::string ListNumber(double value);
