#include "base/data_fields.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"

namespace {

void SkipBlanks(FieldReader& r) {
  while (r.pos < r.text.size() && (r.text[r.pos] == ' ' || r.text[r.pos] == '\t')) ++r.pos;
}

// Skips the blanks and one separator (comma or line end) that follow a field.
void SkipSeparator(FieldReader& r) {
  SkipBlanks(r);
  if (r.pos >= r.text.size()) return;
  char c = r.text[r.pos];
  if (c == ',') {
    ++r.pos;
  } else if (c == '\r') {
    ++r.pos;
    if (r.pos < r.text.size() && r.text[r.pos] == '\n') ++r.pos;
  } else if (c == '\n') {
    ++r.pos;
  }
}

// Moves to the start of the next field; line ends before it are skipped as empty separators
// only when the file has nothing else on those lines.
void SkipToField(FieldReader& r) {
  for (;;) {
    SkipBlanks(r);
    if (r.pos < r.text.size() && (r.text[r.pos] == '\r' || r.text[r.pos] == '\n')) {
      ++r.pos;
      continue;
    }
    // A DOS end-of-file mark ends the data.
    if (r.pos < r.text.size() && r.text[r.pos] == '\x1a') {
      r.pos = r.text.size();
    }
    return;
  }
}

}  // namespace

void OpenFieldReader(FieldReader& r, const std::string& path) {
  r.text = ReadWholeFile(path);
  r.pos = 0;
  r.name = path;
}

void OpenFieldReaderText(FieldReader& r, std::string text, std::string name) {
  r.text = std::move(text);
  r.pos = 0;
  r.name = std::move(name);
}

bool AtEndOfFields(const FieldReader& r) {
  for (size_t i = r.pos; i < r.text.size(); ++i) {
    char c = r.text[i];
    if (c == '\x1a') return true;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::string ReadTextField(FieldReader& r) {
  SkipToField(r);
  if (r.pos >= r.text.size()) throw TrapError(ErrorCode::kInputPastEnd, r.name);
  std::string out;
  if (r.text[r.pos] == '"') {
    ++r.pos;
    while (r.pos < r.text.size() && r.text[r.pos] != '"') out.push_back(r.text[r.pos++]);
    if (r.pos < r.text.size()) ++r.pos;  // the closing quote
    // Anything between the closing quote and the separator belongs to no field.
    while (r.pos < r.text.size() && r.text[r.pos] != ',' && r.text[r.pos] != '\r' &&
           r.text[r.pos] != '\n')
      ++r.pos;
  } else {
    while (r.pos < r.text.size()) {
      char c = r.text[r.pos];
      if (c == ',' || c == '\r' || c == '\n') break;
      out.push_back(c);
      ++r.pos;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  }
  SkipSeparator(r);
  return out;
}

double ReadNumberField(FieldReader& r) {
  return Val(ReadTextField(r));
}

std::string ReadLine(FieldReader& r) {
  if (r.pos >= r.text.size()) throw TrapError(ErrorCode::kInputPastEnd, r.name);
  std::string out;
  while (r.pos < r.text.size() && r.text[r.pos] != '\n') out.push_back(r.text[r.pos++]);
  if (r.pos < r.text.size()) ++r.pos;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return out;
}

bool AtEndOfLines(const FieldReader& r) {
  return r.pos >= r.text.size();
}

std::string QuotedField(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}
