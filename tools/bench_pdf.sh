#!/usr/bin/env bash
# Times the report document (the PDF beside the printer stream) as whole processes: a stored pump
# opened through main-menu choice 2, F9, all five reports, once with the document and once
# without it (--no-pdf); the difference is the document's time. Two generated models: the
# header of 150 branches (40 segments of their own each) and one branch.
# Builds an optimised TORVEX in build-bench/. Usage: tools/bench_pdf.sh [RUNS] (default 7).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$jobs" --target torvex model_gen >/dev/null
torvex="$(pwd)/build-bench/torvex"
work=$(mktemp -d "${TMPDIR:-/tmp}/torvex-pdf.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo 'n<Enter><Space><Space><Space><Space>2<Enter><Enter><End><F9><Space>n<Enter>6<Enter>7' \
  >"$work/reports.keys"

# Median wall time in ms of `runs` runs of the reports of model $1 with the options $2.
median_ms() {
  local dir="$work/$1" options=$2 times=() start end
  for _ in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    (cd "$dir" && "$torvex" --keys "$work/reports.keys" --printer /dev/null $options \
      >/dev/null 2>&1)
    end=$(date +%s%N)
    times+=("$(((end - start) / 1000))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}

printf '%-8s %8s %14s %14s %12s\n' model pages "with PDF, ms" "without, ms" "PDF, ms"
for m in header one; do
  "$torvex" --init "$work/$m" >/dev/null
  "$(pwd)/build-bench/model_gen" "$m" "$work/$m/projects/BENCH" "${m^^}" >/dev/null
  with=$(median_ms "$m" "")
  without=$(median_ms "$m" "--no-pdf")
  pages=$(pdfinfo "$work/$m/projects/BENCH/${m^^}.PDF" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  printf '%-8s %8s %14s %14s %12.1f\n' "$m" "${pages:-?}" "$with" "$without" \
    "$(echo "$with - $without" | bc -l)"
done
echo "targets: the document of the header model in 1000 ms or less, of one branch in 100 ms or less"
