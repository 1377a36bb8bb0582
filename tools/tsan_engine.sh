#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer and runs those that run the analysis engine on several
# threads at once. A data race in the engine is reported by ThreadSanitizer and fails the run.
# (Tests that draw through Pango are left out: fontconfig's own start-up thread is not built
# for ThreadSanitizer and is reported falsely.)
# Usage: bash tools/tsan_engine.sh [BUILD_DIR]   (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-tsan}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -g" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target torvex_tests
TSAN_OPTIONS=halt_on_error=1 "$dir/torvex_tests" --gtest_filter='AnalysisEngine.*:SystemCurve*'
