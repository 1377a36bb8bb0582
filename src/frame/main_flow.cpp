#include "frame/main_flow.h"

#include "base/errors.h"
#include "base/files.h"
#include "frame/config_file.h"

void RunTorvex(Program& p) {
  // No trap is active while the configuration is read: a missing or short file ends the run.
  ReadConfiguration(p.config);
  // Stale working files of an earlier run; errors are ignored.
  try {
    DeleteMatching(p.config.projectPath + "NEWPUMP.*");
  } catch (const TrapError&) {
  }
  throw ProgramEnd{0};
}
