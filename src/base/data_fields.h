// Text data files read field by field: fields are separated by commas or line ends, leading
// blanks are skipped, a field that begins with a double quote runs to the next double quote,
// and a numeric field is read as a number. Reading past the last field raises "Input past end".
#pragma once
#include <string>
#include <string_view>

struct FieldReader {
  std::string text;  // the whole file, code page 437 bytes
  size_t pos = 0;
  std::string name;  // for error messages
};

// Opens a data file (name matched without regard to case) and reads it whole.
void OpenFieldReader(FieldReader& r, const std::string& path);
void OpenFieldReaderText(FieldReader& r, std::string text, std::string name);

// The next field as text. Unquoted text runs to the next comma or line end; its trailing blanks
// are dropped.
std::string ReadTextField(FieldReader& r);
// The next field as a number (its leading number, 0 when it holds none).
double ReadNumberField(FieldReader& r);
// True when only blanks and line ends are left.
bool AtEndOfFields(const FieldReader& r);

// Reads the next line (without its CR LF or LF); raises "Input past end" at the end.
std::string ReadLine(FieldReader& r);
// The lines of a text, CR LF or LF ended; a last line without an ending counts.
bool AtEndOfLines(const FieldReader& r);

// A field as it is written to a data file in comma-delimited form: texts in double quotes,
// numbers in their shortest form (.364 for 0.364).
std::string QuotedField(std::string_view text);
