#!/usr/bin/env bash
# Builds an optimised TORVEX (Release, no sanitizers, no tests) and replays a long headless
# session of 5,000 keys in a fresh workspace, printing the time it takes. The session is the
# work of an engineer: start-up, a branch of water with the pump and 270 items of pipe, valves,
# elbows and nodes (about 30 segments), the branch end, long browsing up and down the listing,
# F9 with the results, the project data and the save, and all five reports, then the exit item.
# The target on this machine is 0.5 s or less. Usage: tools/bench_session.sh [RUNS] (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF >/dev/null
cmake --build build-release -j"$jobs" --target torvex >/dev/null
torvex="$root/build-release/torvex"

work=$(mktemp -d "${TMPDIR:-/tmp}/torvex-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- the session -------------------------------------------------------------------------
keys="$work/session.keys"
{
  echo "# start-up, a new pump of water: 500 gpm at 60 F in 6 inch pipe, suction levels 2 ft"
  echo "n<Enter><Space><Space><Space><Space>"
  echo "1<Enter>1<Enter>y<Enter>1<Enter><Space>"
  echo "n<Enter>2<Enter><Enter><Enter>2<Enter><Enter><Enter>y<Enter>"
  echo "500<Enter>60<Enter>6<Enter>0<Enter><Enter><Enter>e<Enter>"
  echo "# suction pipe, the pump, the discharge"
  echo "10<Enter>G<Enter>5<Enter>M<Enter>E<Enter>6<Enter>0<Enter><Enter><Enter>"
  echo "# 30 runs of pipe, valves and elbows in the plane, each closed by a node"
  for i in $(seq 1 30); do
    echo "12<Enter>G<Enter>8.5<Enter>Y<Enter>N<Enter>N<Enter>20<Enter>N<Enter>E<Enter>"
    echo "3<Enter>B<Enter>X<Enter>y<Enter>"
  done
  echo "# the branch end at 0 PSIG, its level 5 ft"
  echo "E<Enter>0<Enter>5<Enter><Enter><Enter>y<Enter>"
  echo "# browsing: down and up the whole listing, page by page, end and home"
  for i in $(seq 1 3); do
    echo "<Down*300><Up*300><PgDn*30><PgUp*30><End><Home>"
  done
  echo "<Down*250><Up*250><Home>"
} >"$keys"

# Keys so far, counted as the key-script reader does (a named key is one key, <Name*N> is N).
count_keys() {
  grep -v '^#' "$1" | tr -d '\n' |
    perl -ne 'my $n = 0; while (/<([A-Za-z0-9]+)(?:\*(\d+))?>|[^<]/g) { $n += defined $2 ? $2 : 1 } print $n'
}

# The results, the project data and the save, the reports; the session is padded with
# browsing keys to 5,000 keys before F9.
tail_keys='<F9><Space>B. Bench<Enter>900<Enter>Bench Loop<Enter>B1<Enter>Tank<Enter>Header<Enter>y<Enter>n<Enter>6<Enter>7'
tail_file="$work/tail.keys"
echo "$tail_keys" >"$tail_file"
have=$(($(count_keys "$keys") + $(count_keys "$tail_file")))
pad=$((5000 - have))
if [ "$pad" -lt 0 ]; then
  echo "the session already holds $have keys" >&2
  exit 1
fi
half=$((pad / 2))
{
  echo "# padding: more browsing"
  [ "$half" -gt 0 ] && echo "<Down*$half>"
  [ $((pad - half)) -gt 0 ] && echo "<Up*$((pad - half))>"
  echo "# F9, the results, the project data, no backup, all reports, then the exit item"
  echo "$tail_keys"
} >>"$keys"
total=$(count_keys "$keys")

# ---- the runs ------------------------------------------------------------------------------
times=()
for run in $(seq 1 "$runs"); do
  ws="$work/ws$run"
  "$torvex" --init "$ws" >/dev/null
  start=$(date +%s.%N)
  (cd "$ws" && "$torvex" --keys "$keys" --screen "$work/screen$run.txt" --printer "$work/prn$run")
  status=$?
  end=$(date +%s.%N)
  if [ "$status" -ne 0 ]; then
    echo "run $run ended with status $status" >&2
    exit 1
  fi
  if [ ! -f "$ws/projects/900/B1.REC" ]; then
    echo "run $run did not save the pump" >&2
    exit 1
  fi
  times+=("$(echo "$end - $start" | bc -l)")
done

segments=$(($(stat -c %s "$work/ws1/projects/900/B1.REC") / 159))
printed=$(wc -c <"$work/prn1")
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
best=$(echo "$sorted" | head -1)
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
printf 'session: %d keys, %d segments saved, %d printer bytes\n' "$total" "$segments" "$printed"
printf 'runs: %d   best: %.3f s   median: %.3f s   (target 0.5 s or less)\n' "$runs" "$best" "$median"
