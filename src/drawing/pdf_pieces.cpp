/*
 * Hands the joining of PDF documents to a function found at run time in a shared module, so the
 * program can start without it. The first join tries the candidate paths in turn, and the outcome,
 * found or not, holds for the rest of the run. While there is no function, each join returns
 * false.
 */
#include "drawing/pdf_pieces.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace {

constexpr const char* kModuleName = "libtorvex_pdfjoin.so";

using JoinFunction = bool (*)(const std::string&, const std::vector<std::string>&,
                              const std::vector<PdfBookmark>&);

// The module's joining function, loaded once for the life of the process; null when it cannot
// be found or loaded.
JoinFunction LoadJoinFunction() {
  static std::once_flag once;
  static JoinFunction join = nullptr;
  std::call_once(once, [] {
    for (const std::string& path : PdfJoinModulePaths()) {
      void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) continue;
      // dlsym knows only the name, so the cast must match the module's signature exactly; nothing
      // checks it.
      join = reinterpret_cast<JoinFunction>(dlsym(module, "TorvexJoinPdfPieces"));
      if (join != nullptr) return;
      dlclose(module);
    }
  });
  return join;
}

}  // namespace

std::vector<std::string> PdfJoinModulePaths() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string dir(self, static_cast<size_t>(n));
  // Keeps the last slash: /opt/t/bin/x becomes /opt/t/bin/.
  dir.erase(dir.rfind('/') + 1);
  return {dir + kModuleName, dir + "../lib/torvex/" + kModuleName};
}

bool JoinPdfPieces(const std::string& path, const std::vector<std::string>& pieces,
                   const std::vector<PdfBookmark>& bookmarks) {
  const JoinFunction join = LoadJoinFunction();
  return join != nullptr && join(path, pieces, bookmarks);
}
