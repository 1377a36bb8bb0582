// Loading and writing the two Duffy coefficient files.
#include <string>

#include "base/data_fields.h"
#include "base/files.h"
#include "base/numbers.h"
#include "frame/traps.h"
#include "hydraulics/single_values.h"
#include "hydraulics/stock_friction.h"

namespace {

constexpr const char* kStandardFile = "Duffy.DAT";
constexpr const char* kUserFile = "USRDUFFY.DAT";

// A name line as read; a name written in quotes loses its quotes.
std::string NameOfLine(std::string line) {
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
    return line.substr(1, line.size() - 2);
  return line;
}

void ReadCoefficients(FieldReader& r, DuffyEntry& e) {
  for (float& c : e.coefficients) c = SingleValue(ReadNumberField(r));
}

}  // namespace

void LoadDuffyTables(Program& p) {
  DuffyTable& t = p.hydraulics.duffy;
  t.entries = {};
  t.loaded = false;
  t.lastUserEntry = Duffy::kStandardStocks;

  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + kStandardFile);
  for (int n = 1; n <= Duffy::kStandardStocks; ++n) {
    DuffyEntry& e = t.entries[n];
    e.listName = NameOfLine(ReadLine(r));
    e.fluidName = NameOfLine(ReadLine(r));
    ReadCoefficients(r, e);
  }

  // The user file is created empty when it does not exist yet.
  FieldReader u;
  RunTrapped(p, Trap::kUserCoefficient, [&] { OpenFieldReader(u, p.config.dataPath + kUserFile); });
  // Entries run to the end of the file or to an empty name line; the table holds no more
  // than entry 31.
  int n = Duffy::kFirstUserEntry;
  while (n <= Duffy::kMaxEntries && !AtEndOfFields(u)) {
    std::string name = NameOfLine(ReadLine(u));
    if (name.empty()) break;
    DuffyEntry& e = t.entries[n];
    e.listName = name;
    e.fluidName = name;
    ReadCoefficients(u, e);
    ++n;
  }
  t.lastUserEntry = n - 1;
  t.loaded = true;
}

std::string UserDuffyFileText(const DuffyTable& table) {
  std::string text;
  for (int n = Duffy::kFirstUserEntry; n <= table.lastUserEntry && n <= Duffy::kMaxEntries; ++n) {
    const DuffyEntry& e = table.entries[n];
    text += e.listName + "\r\n";
    for (float c : e.coefficients) text += NumberText(c) + "\r\n";
  }
  return text;
}

void WriteUserDuffyFile(Program& p) {
  WriteWholeFile(p.config.dataPath + kUserFile, UserDuffyFileText(p.hydraulics.duffy));
}
