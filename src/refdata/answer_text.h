// Typed answers and texts as the program compares them: blanks removed at both ends (and the
// zero bytes of a text field never assigned), and upper-cased.
#pragma once
#include <string>
#include <string_view>

std::string Trimmed(std::string_view s);
std::string UpperCase(std::string_view s);
// Trimmed and upper-cased, as answers are compared.
std::string UpperTrimmed(std::string_view s);
