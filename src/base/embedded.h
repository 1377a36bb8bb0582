// The supplied files of a workspace (reference data, screen images, manual, default
// configuration), embedded in the binary at build time from data/.
#pragma once
#include <cstddef>
#include <span>

struct EmbeddedFile {
  const char* name;  // file name as written into a workspace
  const unsigned char* bytes;
  std::size_t size;
};

std::span<const EmbeddedFile> EmbeddedFiles();
