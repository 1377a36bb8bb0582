// Files for a test's temporary directory: the supplied files embedded in the program (reference
// data and screen images) written straight into it, so that one directory is both the data
// prefix and the place of the screen images, and single files of the source tree's data/.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "base/embedded.h"
#include "temp_dir.h"

// The data directory of the source tree, ending with "/".
inline const std::string kSourceDataDir = TORVEX_SOURCE_DIR "/data/";

// Writes the supplied file `name` into `dir`; every supplied file when `name` is empty.
inline void WriteSuppliedFiles(const TempDir& dir, std::string_view name = "") {
  for (const EmbeddedFile& f : EmbeddedFiles()) {
    if (name.empty() || name == f.name)
      dir.Put(f.name, std::string_view(reinterpret_cast<const char*>(f.bytes), f.size));
  }
}

// Copies the file `name` of the source tree's data/ into `dir`.
inline void CopyDataFile(const TempDir& dir, const std::string& name) {
  std::filesystem::copy_file(kSourceDataDir + name, dir.Path() + name,
                             std::filesystem::copy_options::overwrite_existing);
}
