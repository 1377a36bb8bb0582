#!/usr/bin/env bash
# Builds TORVEX from nothing with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test. Installs the build and test dependencies from Debian's packages when they are missing.
# Runs without a terminal and without standard input (CI); the terminal smoke tests make their
# own terminals in tmux.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh test

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -DTORVEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$jobs"
cd build-test
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../tools/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$jobs" --timeout 600 </dev/null
