// Code page 437: the character set of every text inside the program. Conversions to and from
// Unicode for the terminal, screen dumps and source literals.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character shown for code page 437 code `code` (0 shows as a blank).
char32_t UnicodeOfCp437(uint8_t code);

// The code page 437 code of a Unicode character, or -1 when the code page has none.
int Cp437OfUnicode(char32_t ch);

// UTF-8 text to code page 437 bytes; characters without a code become '?'.
std::string Cp437(std::string_view utf8);
std::string Cp437(std::u8string_view utf8);

// Code page 437 bytes to UTF-8 text.
std::string Utf8FromCp437(std::string_view cp437);

// Appends one Unicode character as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);
