/*
 * Maps a warning level to its lower-case name and to whether it opens the window.
 */
#include "warnings/warnings.h"

const char* WarningLevelName(WarningLevel level) {
  switch (level) {
    case WarningLevel::kCritical:
      return "critical";
    case WarningLevel::kWarning:
      return "warning";
    case WarningLevel::kCaution:
      return "caution";
    case WarningLevel::kNote:
      return "note";
  }
  // Reached only by a value outside the enumerators.
  return "note";
}

bool OpensWarningsWindow(WarningLevel level) {
  return level == WarningLevel::kCritical || level == WarningLevel::kWarning;
}
