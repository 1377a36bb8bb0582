// The data directory of a Duffy coefficient test: a fresh TempDir holding the supplied
// "Duffy.DAT", where the user-defined file is written and read.
#pragma once
#include <string>

#include "../support/workspace.h"

struct DuffyDataDir : TempDir {
  DuffyDataDir() : TempDir("duffy") { CopyDataFile(*this, "Duffy.DAT"); }
  std::string UserFile() const { return Path() + "USRDUFFY.DAT"; }
};
