#!/usr/bin/env bash
# The main road in figures: builds the benchmarks (build-bench, a Release
# build), runs the benchmarks of the main road in one process and prints one
# table: each figure of ours beside its peer's from the same run, the ratio
# and its goal (the goals are those of the LPL_BENCH_COMPARE lines in bench/).
#
#   bash scripts/bench_report.sh            # the whole main road, a few minutes
#   BENCH_BUILD=build bash scripts/bench_report.sh   # another build folder
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPL_BUILD_TESTS=ON -DLPL_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" --target lpl_bench -- -l "$(nproc)" >/dev/null

# Step of the main road | comparison title (its start, as in bench/).
ROAD=(
  "RM2 load (1,000 lenses, fresh process)|RM2: first load 1,000 / decompress + memchr split"
  "RM2 load (3,000 lenses)|RM2: load 3,000 lenses / decompress + split"
  "Document open (3,000 lenses, 200 pages)|document: open 3,000 lenses, 200 pages"
  "Start-up to the first page|Viewer start-up to the first page painted"
  "Page turn|Page viewer: page turn"
  "Price kind switch (200 pages)|Price kind switch on 200 pages"
  "Lens selection keystroke|Lens selection: one keystroke"
  "Print 100 pages to PDF|Print 100 demo pages to PDF"
  "RM2 export (3,000 lenses)|RM2: export 3,000 lenses"
  "Formula apply: simple calculation|Simple calculation: applying the formulas"
  "Formula apply: Swiss calculation|Swiss calculation: applying the formulas"
)
FILTER='BM_Rm2FirstLoad/1000/|BM_Rm2DecompressMemchr/1000$|BM_Rm2Load/3000$|BM_Rm2DecompressSplit/3000$'
FILTER+='|BM_DocOpen/3000/|BM_DocRm2PlusPagesAlone/3000/|BM_ViewerStartupToFirstPage|BM_OpenAndPaintFirstPage'
FILTER+='|BM_PageTurn$|BM_StaticPagePaint$|BM_SwitchPriceKind200Pages|BM_BarePriceLookups200Pages'
FILTER+='|BM_LensSelectionKeystroke|BM_LensSelectionOneLensPrice|BM_PrintDemoPagesToPdf|BM_PdfWriterSamePrimitives'
FILTER+='|BM_Rm2Export$|BM_Rm2ExportCompress$|BM_CalcSimpleApply$|BM_CalcSimplePricingPass|BM_CalcSwissApply$'
FILTER+='|BM_CalcSwissPricingPass'

OUT=$(mktemp)
trap 'rm -f "$OUT" "$OUT.err"' EXIT
status=0
QT_QPA_PLATFORM=offscreen "$BUILD/bench/lpl_bench" --benchmark_filter="$FILTER" >"$OUT" 2>"$OUT.err" || status=$?
if ! grep -q '^ours / peer' "$OUT"; then
  echo "bench_report: the benchmarks failed (exit code $status)" >&2
  tail -n 20 "$OUT.err" >&2
  exit 1
fi

# The comparison table the benchmark program prints at its end: title in the
# first 60 columns, then ours, its unit, the peer, its unit, ratio, goal.
echo
printf '%-42s %12s %12s %7s %6s  %s\n' "main road" "ours" "peer" "ratio" "goal" ""
printf '%s\n' "$(printf '%.0s-' {1..92})"
for entry in "${ROAD[@]}"; do
  step="${entry%%|*}"
  title="${entry#*|}"
  line=$(awk -v t="$title" 'index($0, t) == 1 { print; exit }' "$OUT")
  if [ -z "$line" ]; then
    printf '%-42s  no figure (benchmark missing or filtered out)\n' "$step"
    continue
  fi
  # The figures are the line's last six words (after any "(above goal)").
  echo "${line%  (above goal)}" | awk -v s="$step" '{
    ours = $(NF-5); ou = $(NF-4); peer = $(NF-3); pu = $(NF-2); ratio = $(NF-1); goal = $NF
    if (ou == "ns") {
      d = (ours < 1e5) ? 1e3 : 1e6; u = (ours < 1e5) ? "us" : "ms"
      fmt = sprintf("%.1f %s", ours / d, u); fmp = sprintf("%.1f %s", peer / d, u)
    } else { fmt = ours " " ou; fmp = peer " " pu }
    note = (goal != "-" && ratio + 0 > goal + 0) ? "above goal" : ""
    printf "%-42s %12s %12s %7s %6s  %s\n", s, fmt, fmp, ratio, goal, note
  }'
done
echo
echo "Peers: the same work done plainly in the same run (see each comparison in bench/)."
if [ "$status" -ne 0 ]; then
  echo "Note: the benchmark program ended with exit code $status after its run ($(tail -n 1 "$OUT.err"))."
fi
