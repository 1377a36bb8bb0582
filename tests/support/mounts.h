// File systems for the tests of full and read-only disks: a small tmpfs mounted on a directory
// while it lives (only root may mount one), and a directory made read-only by whatever works
// for the user running the tests. A test that cannot have one skips with the reason.
#pragma once
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

class TmpfsMount {
 public:
  // Mounts a tmpfs of `size` (such as "12k") on the directory `dir`, read-only when asked.
  TmpfsMount(const std::string& dir, const std::string& size, bool readOnly = false) : dir_(dir) {
    if (geteuid() != 0) {
      why_ = "the tests do not run as root, so no tmpfs can be mounted";
      return;
    }
    const std::string options = "size=" + size + ",mode=0777";
    const unsigned long flags = readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL;
    if (mount("tmpfs", dir.c_str(), "tmpfs", flags, options.c_str()) != 0) {
      why_ = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~TmpfsMount() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }

 private:
  std::string dir_;
  std::string why_;
  bool mounted_ = false;
};

// True when a file can be made in `dir` (the probe is removed again).
inline bool CanWriteIn(const std::string& dir) {
  const std::string probe = dir + "/.probe";
  bool ok = static_cast<bool>(std::ofstream(probe));
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  return ok;
}
