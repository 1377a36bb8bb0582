#!/usr/bin/env bash
# Builds the Debian package of TORVEX: an optimised build without the tests into
# build-package/, then CPack. Prints the path of the .deb. Installs the build dependencies from
# Debian's packages when they are missing (dpkg-shlibdeps, which finds the package's
# dependencies, comes with dpkg-dev).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh build
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends dpkg-dev
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF >/dev/null
cmake --build build-package -j"$jobs"
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/torvex_*.deb
