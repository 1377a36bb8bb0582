// Numbers as the program reads and shows them: the leading number of a text (`Val`), rounding
// half to even, pictures ("####.##" with "%" overflow), number text and list numbers. Nothing
// else in the program formats numbers.
#pragma once
#include <string>
#include <string_view>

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
std::string FormatPicture(double value, std::string_view picture);

// A number as the program writes it in running text: up to 7 significant digits, no leading
// blank, no trailing zeros, ".5" for 0.5, "-3" for -3.
std::string NumberText(double value);

// A number as it is printed in a list: the number text with a blank before a positive number
// (or the "-" of a negative one) and one blank after it (" 5 ", "-5 ").
std::string ListNumber(double value);
