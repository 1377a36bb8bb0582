#!/usr/bin/env bash
# Times `torvex analyze --json` on 100 stored pumps in one call: a generated mix of one header
# of 150 tees with 40 segments of their own per branch (6,152 segments), one balanced tree of
# 150 branches of 41 segments, and 98 pumps of one branch of 42 segments (each its own seed).
# Prints the wall time of the call with the default jobs (one per core) and with one job, the
# process time (user + system) of each, and the process time per one-branch pump (a call on
# the 98 alone, one job, less a call on one of them, over 97).
#
# Builds an optimised TORVEX (Release, no tests) in build-bench/. Uses hyperfine when it is
# there, else a timing loop. Usage: tools/bench_analyze.sh [RUNS] (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-10}

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$jobs" --target torvex model_gen >/dev/null
torvex="$root/build-bench/torvex"
model_gen="$root/build-bench/model_gen"

work=$(mktemp -d "${TMPDIR:-/tmp}/torvex-analyze.XXXXXX")
trap 'rm -rf "$work"' EXIT
ws="$work/ws"
"$torvex" --init "$ws" >/dev/null
"$model_gen" header "$ws/projects/MIX" P001 >/dev/null
"$model_gen" tree "$ws/projects/MIX" P002 >/dev/null
for i in $(seq 3 100); do
  n=$(printf 'P%03d' "$i")
  "$model_gen" one "$ws/projects/MIX" "$n" "$i" >/dev/null
  "$model_gen" one "$ws/projects/ONE" "$n" "$i" >/dev/null
done

# The call must analyse every pump: 100 documents, none an error record.
cd "$ws"
"$torvex" analyze --json projects/MIX >"$work/mix.jsonl"
docs=$(wc -l <"$work/mix.jsonl")
errors=$(grep -c '"error":' "$work/mix.jsonl" || true)
if [ "$docs" -ne 100 ] || [ "$errors" -ne 0 ]; then
  echo "analyze gave $docs documents, $errors error records" >&2
  exit 1
fi

# The process time of one command: the median of RUNS of its user + system seconds, as the
# kernel counts them for a child process (microseconds, where /usr/bin/time shows hundredths).
process_time() {
  python3 - "$runs" "$@" <<'PY'
import os, resource, statistics, subprocess, sys
runs, command = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    times.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
print("%.6f" % statistics.median(times))
PY
}
# The wall time: hyperfine's median, or the median of a loop.
wall_time() {
  if command -v hyperfine >/dev/null 2>&1; then
    hyperfine -N -w 2 -r "$runs" --export-json "$work/h.json" "$*" >/dev/null 2>&1
    python3 -c 'import json,sys; print("%.4f" % json.load(open(sys.argv[1]))["results"][0]["median"])' "$work/h.json"
  else
    for _ in $(seq "$runs"); do
      s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N)
      echo "$e - $s" | bc
    done | sort -n | awk '{ a[NR] = $1 } END { printf "%.4f\n", a[int((NR + 1) / 2)] }'
  fi
}

echo "torvex analyze --json of 100 stored pumps in one call ($jobs cores; median of $runs runs)"
printf '  default jobs: %8.3f s wall, %8.3f s process time\n' \
  "$(wall_time "$torvex" analyze --json projects/MIX)" \
  "$(process_time "$torvex" analyze --json projects/MIX)"
printf '  --jobs 1:     %8.3f s wall, %8.3f s process time\n' \
  "$(wall_time "$torvex" analyze --json --jobs 1 projects/MIX)" \
  "$(process_time "$torvex" analyze --json --jobs 1 projects/MIX)"
all=$(process_time "$torvex" analyze --json --jobs 1 projects/ONE)
single=$(process_time "$torvex" analyze --json --jobs 1 projects/ONE/P003)
printf '  one-branch pump: %.2f ms process time each (98 in one call less one alone, over 97);\n' \
  "$(echo "($all - $single) * 1000 / 97" | bc -l)"
printf '                   a call on one alone: %.1f ms process time\n' "$(echo "$single * 1000" | bc -l)"
