#!/usr/bin/env bash
# Builds TORVEX (Release, into build/) and starts it in the demo workspace demo/, which is
# written the first time and kept afterwards. Installs the build dependencies from Debian's
# packages when they are missing. Needs a terminal of at least 80 columns and 25 lines.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh build

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF >/dev/null
cmake --build build -j"$jobs"
[ -f demo/TORVEX.CFG ] || ./build/torvex --init demo
cd demo
exec ../build/torvex "$@"
