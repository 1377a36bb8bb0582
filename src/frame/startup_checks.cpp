#include "frame/startup_checks.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/files.h"
#include "hydraulics/stock_friction.h"
#include "platform/text_screen.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"

namespace {

// The screen images the run shows: the disclaimer, the component key index (F1), the size
// table form, the results screen (F9) and the report selection.
const char* const kScreenImages[] = {"DISCLAIM.BSV", "COMKEY.BSV", "BLNKSPEC.BSV", "SUM3.BSV",
                                     "repslec.bsv"};

// The header of a screen image and the bytes of the visible screen it must carry.
constexpr size_t kImageHeaderBytes = 7;
constexpr size_t kVisibleScreenBytes = 25 * 80 * 2;

// A screen image must be one, and hold the bytes of the visible screen its header announces.
void CheckScreenImage(const std::string& name) {
  const std::string bytes = ReadWholeFile(name);
  TextScreen scratch;
  try {
    LoadScreenImageBytes(scratch, bytes);
  } catch (const TrapError&) {
    throw TrapError(ErrorCode::kBadRecordNumber, name + ": is not a screen image");
  }
  const size_t offset = static_cast<unsigned char>(bytes[3]) |
                        (static_cast<size_t>(static_cast<unsigned char>(bytes[4])) << 8);
  const size_t length = static_cast<unsigned char>(bytes[5]) |
                        (static_cast<size_t>(static_cast<unsigned char>(bytes[6])) << 8);
  const size_t visible =
      offset < kVisibleScreenBytes ? std::min(length, kVisibleScreenBytes - offset) : 0;
  if (bytes.size() - kImageHeaderBytes < visible) throw TrapError(ErrorCode::kInputPastEnd, name);
}

}  // namespace

void CheckReferenceFiles(Program& p) {
  auto scratch = std::make_unique<Program>();
  scratch->config = p.config;
  Program& s = *scratch;
  LoadLiquidMenu(s);
  LoadStockTable(s);
  LoadSpecList(s);
  const int listed = s.ref.specCount;
  for (int n = 1; n <= listed; ++n) {
    if (n == s.ref.userDefinedEntry) continue;  // its file is written when it is defined
    s.spec.currentSpec = n;
    LoadSpec(s);
  }
  // The user's own coefficients are made on first use when there are none yet; the standard
  // file is read with them when they are there, and at least opened otherwise.
  if (FileExists(p.config.dataPath + "USRDUFFY.DAT")) {
    LoadDuffyTables(s);
  } else {
    ReadWholeFile(p.config.dataPath + "Duffy.DAT");
  }
  for (const char* image : kScreenImages) CheckScreenImage(image);
}
