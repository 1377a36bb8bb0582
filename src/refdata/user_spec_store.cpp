#include <string>

#include "base/data_fields.h"
#include "base/files.h"
#include "base/numbers.h"
#include "refdata/pipe_specs.h"

namespace {

// A text as a quoted data field; a double quote inside would end the field early.
std::string Quoted(std::string text) {
  std::erase(text, '"');
  return QuotedField(text);
}

}  // namespace

void StoreUserSpec(Program& p, int specNo, const UserSpec& spec) {
  std::string file = Quoted(spec.name) + "\r\n" + NumberText(spec.roughnessFt) + "\r\n";
  for (const SizeEntry& s : spec.sizes)
    file += Quoted(s.nominalSize) + "," + NumberText(s.insideDiameter) + "\r\n";
  WriteWholeFile(ResolvePath(p.config.dataPath + SpecFileName(specNo)), file);

  const std::string namesPath = ResolvePath(p.config.dataPath + "SNAMES.DAT");
  std::string names = FileExists(namesPath) ? ReadWholeFile(namesPath) : std::string();
  // A DOS end-of-file mark would hide the new record from the reader.
  while (!names.empty() && (names.back() == '\x1a')) names.pop_back();
  if (!names.empty() && names.back() != '\n') names += "\r\n";
  names += Quoted(spec.name) + "," + Quoted(spec.shortName) + "\r\n";
  WriteWholeFile(namesPath, names);
}
