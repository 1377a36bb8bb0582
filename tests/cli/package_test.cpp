// The Debian package: CPack builds it from this build tree, it unpacks into a scratch root
// (dpkg-deb -x), its dependencies are the Debian libraries the program links, and the
// installed program writes a workspace with --init that runs a whole session (build, size,
// save, all five reports) and the command line's analysis of the stored pump.
#include <gtest/gtest.h>

#include <map>

#include "../e2e/session_support.h"

using namespace e2e;

namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// Every file below `dir`, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string rel = fs::relative(entry.path(), dir).string();
    files[rel] = entry.is_regular_file() ? ReadFile(entry.path()) : "<dir>";
  }
  return files;
}

}  // namespace

TEST(Package, TheDebInstallsIntoAScratchRootAndItsProgramRunsASession) {
  if (Shell("command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && "
            "command -v dpkg-shlibdeps >/dev/null") != 0) {
    GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps is not installed";
  }
  Workspace scratch;  // a temporary directory; its workspace is not used
  const fs::path dir = scratch.Path().parent_path();
  const fs::path build = fs::path(TORVEX_BINARY).parent_path();
  ASSERT_EQ(Shell("cpack -G DEB --config '" + (build / "CPackConfig.cmake").string() + "' -B '" +
                  (dir / "pkg").string() + "' >'" + (dir / "cpack.log").string() + "' 2>&1"),
            0)
      << ReadFile(dir / "cpack.log");
  const fs::path deb = dir / "pkg" / "torvex_1.40_amd64.deb";
  ASSERT_TRUE(fs::exists(deb)) << ReadFile(dir / "cpack.log");

  // The dependencies: the libraries of the terminal, the drawing and C++, as Debian names them.
  const std::string depends = Output("dpkg-deb -f '" + deb.string() + "' Depends");
  for (const char* library : {"libc6", "libstdc++6", "libncursesw6", "libcairo2",
                              "libpango-1.0-0", "libpangocairo-1.0-0", "libqpdf29"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  }
  EXPECT_EQ(Output("dpkg-deb -f '" + deb.string() + "' Package"), "torvex\n");

  const fs::path root = dir / "root";
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'"), 0);
  const fs::path torvex = root / "usr/bin/torvex";
  ASSERT_TRUE(fs::exists(torvex));
  // The manual page, installed compressed, holds the commands (every one: the verb table's
  // test), the key-script format, the exit statuses and the files.
  const std::string man = Output("gzip -dc '" + (root / "usr/share/man/man1/torvex.1.gz").string() + "'");
  for (const char* part : {".TH TORVEX 1", ".B torvex analyze", ".B torvex report",
                           ".SH KEY SCRIPTS", ".SH EXIT STATUS", ".SH FILES"}) {
    EXPECT_NE(man.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(fs::exists(root / "usr/share/doc/torvex/results-json.md"));

  // The installed program writes a workspace: the files installed beside it.
  const fs::path ws = dir / "demo";
  ASSERT_EQ(Shell("'" + torvex.string() + "' --init '" + ws.string() + "' >/dev/null"), 0);
  EXPECT_EQ(Tree(ws), Tree(root / "usr/share/torvex/workspace"));

  // The session of one branch of water, with all five reports, headless in that workspace.
  WriteFile(dir / "demo.keys", SessionKeys("one_branch_water.keys") + "6<Enter>7\n");
  const int status =
      Shell("cd '" + ws.string() + "' && '" + torvex.string() + "' --keys '" +
            (dir / "demo.keys").string() + "' --screen '" + (dir / "screen.txt").string() +
            "' >/dev/null 2>'" + (dir / "err.txt").string() + "'");
  EXPECT_EQ(status, 0) << ReadFile(dir / "err.txt");
  EXPECT_TRUE(fs::exists(ws / "projects/100/P1.REC"));
  const std::string printed = ReadFile(ws / "TORVEX.PRN");
  EXPECT_NE(printed.find("P U M P   S U M M A R Y"), std::string::npos);
  EXPECT_NE(printed.find("R E P O R T   NO.  5"), std::string::npos);
  // The report document beside the stored pump, joined by the module installed for it.
  EXPECT_TRUE(fs::exists(root / "usr/lib/torvex/libtorvex_pdfjoin.so"));
  EXPECT_EQ(ReadFile(ws / "projects/100/P1.PDF").substr(0, 5), "%PDF-");
  // And the command line's analysis of the pump it stored.
  const std::string json =
      Output("cd '" + ws.string() + "' && '" + torvex.string() + "' analyze --json projects/100/P1");
  EXPECT_NE(json.find("\"schemaVersion\":1,\"pump\":\"projects/100/P1\""), std::string::npos)
      << json;
}
