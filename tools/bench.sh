#!/usr/bin/env bash
# Builds TORVEX with its benchmarks (optimised, without sanitizers) and runs every benchmark
# binary, printing its figures. Extra arguments go to each binary (for example
# --benchmark_filter=Screen).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f /usr/include/benchmark/benchmark.h ]; then
  echo "Installing: libbenchmark-dev"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq libbenchmark-dev || true
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -DTORVEX_BENCH=ON -DTORVEX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$jobs"

status=0
found=0
for bin in build-bench/*_bench; do
  [ -x "$bin" ] || continue
  found=1
  echo "=== $(basename "$bin")"
  "$bin" "$@" || status=1
done
if [ "$found" -eq 0 ]; then
  echo "no benchmark binaries in build-bench" >&2
  exit 1
fi
exit "$status"
