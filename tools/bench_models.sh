#!/usr/bin/env bash
# Times TORVEX as whole processes on three stored pumps opened through main-menu choice 2:
#   header  150 branches on a header of tees, 40 segments of their own each (6,152 segments)
#   tree    a balanced tree of tees, 150 branches of 41 segments each
#   one     one branch of 42 segments
# Each model is timed three ways (medians of several runs): open only, open + F9 (the analysis
# and the results screen), open + F9 + all five reports (the printer stream alone: --no-pdf).
# The differences give the time of F9 and of the reports; the print run with the report document
# (the PDF) then gives the document's time. Then a headless run of 10,000 browsing keys with
# --screen-log shows its peak memory (/usr/bin/time -v).
#
# The runs print with --no-pdf: the report document (<pump>.PDF) written after a print run is
# timed on its own, once per model, at the end.
#
# Builds an optimised TORVEX (Release, no tests) in build-bench/. Uses hyperfine when it is
# there (installed from Debian when missing and possible), else a timing loop.
# Usage: tools/bench_models.sh [RUNS] (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-15}

if ! command -v hyperfine >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  { $SUDO apt-get install -y -qq hyperfine || { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq hyperfine; }; } \
    >/dev/null 2>&1 || echo "hyperfine not available: timing with a loop" >&2
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$jobs" --target torvex model_gen >/dev/null
torvex="$root/build-bench/torvex"
model_gen="$root/build-bench/model_gen"

work=$(mktemp -d "${TMPDIR:-/tmp}/torvex-models.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- the key scripts -----------------------------------------------------------------------
# Start-up (no manual, the welcome pages), choice 2, the one pump of the workspace.
open_keys='n<Enter><Space><Space><Space><Space>2<Enter><Enter>'
# F9 at the end of the branch and the results screen's key. The stored pump is not changed, so
# no save question follows: the next key is the report selection screen's.
f9_keys='<End><F9><Space>'
# The open stage ends when its keys run out (exit status 3), the others through the exit item
# of the report selection screen: both end the run at once.
echo "${open_keys}" >"$work/open.keys"
echo "${open_keys}${f9_keys}7" >"$work/f9.keys"
echo "${open_keys}${f9_keys}6<Enter>7" >"$work/reports.keys"

# ---- the workspaces ------------------------------------------------------------------------
models=(header tree one)
for m in "${models[@]}"; do
  "$torvex" --init "$work/$m" >/dev/null
  "$model_gen" "$m" "$work/$m/projects/BENCH" "${m^^}" >/dev/null
done

# Checks that a stage does what it is timed for: the exit status, and the printed reports.
for m in "${models[@]}"; do
  for stage in open f9 reports; do
    status=0
    (cd "$work/$m" && rm -f bench.prn &&
      "$torvex" --keys "$work/$stage.keys" --printer bench.prn --no-pdf \
        --screen "$work/$m.$stage.txt" 2>/dev/null) || status=$?
    expected=0; [ "$stage" = open ] && expected=3
    [ "$status" -eq "$expected" ] || {
      echo "$m $stage: the run ended with status $status" >&2
      cat "$work/$m.$stage.txt" >&2
      exit 1
    }
  done
  printed=$(stat -c %s "$work/$m/bench.prn")
  if [ "$printed" -lt 10000 ]; then
    echo "$m: only $printed bytes printed" >&2
    exit 1
  fi
  echo "$m: $(($(stat -c %s "$work/$m/projects/BENCH/${m^^}.REC") / 159)) segments," \
    "$(wc -l <"$work/$m/projects/BENCH/${m^^}.DAT") branches, $printed bytes printed"
done

# ---- the timing ----------------------------------------------------------------------------
# Median in milliseconds of `runs` runs of one stage of one model.
median_ms() {
  local m=$1 stage=$2
  local dir="$work/$m"
  if command -v hyperfine >/dev/null 2>&1; then
    (cd "$dir" && hyperfine -N -i --warmup 2 --runs "$runs" --prepare "rm -f bench.prn" \
      --export-json "$work/$m.$stage.json" \
      "$torvex --keys $work/$stage.keys --printer bench.prn ${extra:---no-pdf}" >/dev/null 2>&1)
    python3 -c 'import json,sys; print("%.3f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' \
      "$work/$m.$stage.json"
  else
    local times=() start end
    for _ in $(seq 1 "$runs"); do
      rm -f "$dir/bench.prn"
      start=$(date +%s%N)
      (cd "$dir" && "$torvex" --keys "$work/$stage.keys" --printer bench.prn ${extra:---no-pdf} >/dev/null 2>&1) || true
      end=$(date +%s%N)
      times+=("$(((end - start) / 1000))")
    done
    printf '%s\n' "${times[@]}" | sort -n |
      awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2;
             printf "%.3f\n", m / 1000 }'
  fi
}

# The one-branch model's F9 is a fraction of a millisecond against runs of 5 ms, and the
# machine drifts from one series of runs to the next: its open and F9 stages are also run in
# turns (in a random order each round), and the difference of the two series' medians and of
# their lower quartiles given.
one_runs=$((runs < 101 ? 101 : runs))
paired_ms() {
  local m=$1
  (cd "$work/$m" && python3 - "$torvex" "$work" "$one_runs" <<'PY'
import random, statistics, subprocess, sys, time
torvex, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
def run(stage):
    start = time.perf_counter()
    subprocess.run([torvex, "--keys", f"{work}/{stage}.keys", "--printer", "bench.prn", "--no-pdf"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000
times = {"open": [], "f9": []}
for _ in range(3):
    run("open"), run("f9")
for _ in range(runs):
    for stage in random.sample(["open", "f9"], 2):
        times[stage].append(run(stage))
def quartile(v):
    return sorted(v)[len(v) // 4]
o, f = times["open"], times["f9"]
print("%.3f %.3f %.3f %.3f" % (statistics.median(o), statistics.median(f),
                               statistics.median(f) - statistics.median(o),
                               quartile(f) - quartile(o)))
PY
  )
}
declare -A ms
for m in "${models[@]}"; do
  model_runs=$runs
  [ "$m" = one ] && model_runs=$one_runs
  for stage in open f9 reports; do
    ms[$m.$stage]=$(runs=$model_runs median_ms "$m" "$stage")
  done
done
read -r one_open one_f9 one_f9_paired one_f9_quartile <<<"$(paired_ms one)"

echo
printf 'medians of %d runs (one: %d), ms %5s %10s %10s %10s %10s\n' "$runs" "$one_runs" open "open+F9" \
  "+reports" F9 reports
for m in "${models[@]}"; do
  printf '%-26s %10.2f %10.2f %10.2f %10.2f %10.2f\n' "$m" "${ms[$m.open]}" "${ms[$m.f9]}" \
    "${ms[$m.reports]}" "$(echo "${ms[$m.f9]} - ${ms[$m.open]}" | bc -l)" \
    "$(echo "${ms[$m.reports]} - ${ms[$m.f9]}" | bc -l)"
done
printf '%-26s %10.2f %10.2f %10s %10.2f   (open and F9 in turns, %d rounds; lower quartiles: %.2f)\n' \
  "one, in turns" "$one_open" "$one_f9" "" "$one_f9_paired" "$one_runs" "$one_f9_quartile"
echo
echo "targets: reports of header <= 100 ms, of one <= 3 ms; F9 of header <= 8 ms, of tree <= 5 ms, of one <= 0.2 ms"
echo "         the report document of header <= 1000 ms, of one <= 100 ms"

# The print run with the report document written beside the stored pump.
echo
for m in "${models[@]}"; do
  pdf_runs=$runs
  [ "$m" = header ] && pdf_runs=3
  with=$(runs=$pdf_runs extra="--date 12-22-2026" median_ms "$m" reports)
  printf '%-26s open+F9+reports with the report document: %10.2f ms, the document %10.2f ms (%s)\n' \
    "$m" "$with" "$(echo "$with - ${ms[$m.reports]}" | bc -l)" \
    "$(stat -c %s "$work/$m/projects/BENCH/${m^^}.PDF" 2>/dev/null || echo no) bytes of PDF"
done

# ---- the screen log of a long run ----------------------------------------------------------
# 10,000 keys browsing the header model's branch 1 with every screen logged.
{
  echo "$open_keys"
  for _ in $(seq 1 50); do echo "<End><Home><Down*50><Up*48>"; done
  echo "<Esc>Y"
} >"$work/browse.keys"
keys=$(grep -v '^#' "$work/browse.keys" | tr -d '\n' |
  perl -ne 'my $n = 0; while (/<([A-Za-z0-9]+)(?:\*(\d+))?>|[^<]/g) { $n += defined $2 ? $2 : 1 } print $n')
pad=$((10000 - keys))
if [ "$pad" -gt 0 ]; then
  sed -i "\$i <Down*$((pad / 2))><Up*$((pad - pad / 2))>" "$work/browse.keys"
fi
if [ -x /usr/bin/time ]; then
  (cd "$work/header" &&
    /usr/bin/time -v "$torvex" --keys "$work/browse.keys" --screen-log "$work/browse.log" \
      2>"$work/browse.time" >/dev/null)
  rss=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/browse.time")
  printf '\n--screen-log of 10,000 keys: %d screens logged (%d MB), peak memory %.1f MB (target under 20 MB)\n' \
    "$(grep -c '^=== key' "$work/browse.log")" "$(($(stat -c %s "$work/browse.log") / 1048576))" \
    "$(echo "$rss / 1024" | bc -l)"
else
  echo "/usr/bin/time is missing: the memory of the long run is not measured" >&2
fi
