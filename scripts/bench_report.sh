#!/usr/bin/env bash
# The main road in figures: builds the benchmarks (build-bench, a Release
# build), runs the benchmarks of the main road REPS times (at least five),
# each time in a process of its own, and prints one table: for each step the
# median of our figure and of its peer's, the median ratio ours / peer with
# its range over the repetitions, and the goal (those of the
# LPL_BENCH_COMPARE lines in bench/).
#
# The sides are paired by turns: each repetition runs our side and its peer
# in the same process, one after the other, and the ratio is taken within
# the repetition; the median and the range are over those paired ratios. A
# goal "holds" only when the median ratio is at or below it.
#
#   bash scripts/bench_report.sh                    # the whole main road
#   REPS=7 bash scripts/bench_report.sh
#   BENCH_BUILD=build bash scripts/bench_report.sh  # another build folder
#   BENCH_PIN="taskset -c 2,3" bash scripts/bench_report.sh   # pinned to two cores
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
REPS="${REPS:-5}"
if [ "$REPS" -lt 5 ]; then REPS=5; fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPL_BUILD_TESTS=ON -DLPL_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" --target lpl_bench -- -l "$(nproc)" >/dev/null

# Step of the main road | comparison title (its start, as in bench/). Every
# step times the user's own path; the start-up and the first RM2 load in a
# fresh process.
ROAD=(
  "RM2 first load 1,000 (fresh process, cold floor)|RM2: first load 1,000 / first decompress + memchr split"
  "RM2 first load 3,000 (fresh process, cold floor)|RM2: first load 3,000 / first decompress + memchr split"
  "RM2 first-load memory 3,000 (child, first run)|RM2: memory of a first load of 3,000 / member text"
  "RM2 load (3,000 lenses)|RM2: load 3,000 lenses / decompress + split"
  "Document open (3,000 lenses, 200 pages)|document: open 3,000 lenses, 200 pages"
  "Start-up to the first page (fresh process)|Viewer start-up to the first page painted, fresh process"
  "Page turn|Page viewer: page turn"
  "Price kind switch (200 pages)|Price kind switch on 200 pages"
  "Price lookup: lens (PriceQuery, warm)|PriceQuery: lens price, opened document"
  "Price lookup: coating (PriceQuery, warm)|PriceQuery: coating price for a lens"
  "Price lookup: first after open|PriceQuery: first after open"
  "Lens selection keystroke|Lens selection: one keystroke"
  "Print 100 pages to PDF|Print 100 demo pages to PDF"
  "RM2 export 3,000 vs zip same text (level 6)|RM2: export 3,000 lenses / zip its member texts"
  "RM2 export 3,000 uncompressed vs write lines|RM2: export 3,000 lenses uncompressed / write the lines"
  "RM2 export 10,000 vs 1,000 (absolute times)|RM2: export 10,000 lenses / export 1,000 lenses"
  "Formula apply: simple calculation|Simple calculation: applying the formulas"
  "Formula apply: Swiss calculation|Swiss calculation: applying the formulas"
)
FILTER='BM_Rm2FirstLoad/(1000|3000)/|BM_Rm2FirstDecompressMemchr/(1000|3000)/|BM_Rm2MemberText/3000'
FILTER+='|BM_Rm2Load/3000$|BM_Rm2DecompressSplit/3000$'
FILTER+='|BM_DocOpen/3000/|BM_DocRm2PlusPagesAlone/3000/|BM_ViewerStartupFreshProcess|BM_MinimalWindowPlusOpenAndPaint'
FILTER+='|BM_PageTurn$|BM_StaticPagePaint$|BM_SwitchPriceKind200Pages|BM_BarePriceLookups200Pages'
FILTER+='|BM_PriceQuery'
FILTER+='|BM_LensSelectionKeystroke|BM_LensSelectionOneLensPrice|BM_PrintDemoPagesToPdf|BM_PdfWriterSamePrimitives'
FILTER+='|BM_Rm2Export/|BM_Rm2ExportCompress/|BM_Rm2ExportUncompressed/|BM_Rm2ExportWriteLines/'
FILTER+='|BM_CalcSimpleApply$|BM_CalcSimplePricingPass|BM_CalcSwissApply$|BM_CalcSwissPricingPass'

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for ((rep = 1; rep <= REPS; rep++)); do
  echo "bench_report: repetition $rep of $REPS ..." >&2
  status=0
  QT_QPA_PLATFORM=offscreen ${BENCH_PIN:-} "$BUILD/bench/lpl_bench" --benchmark_filter="$FILTER" \
    >"$WORK/run$rep.out" 2>"$WORK/run$rep.err" || status=$?
  if ! grep -q '^ours / peer' "$WORK/run$rep.out"; then
    echo "bench_report: the benchmarks failed in repetition $rep (exit code $status)" >&2
    tail -n 20 "$WORK/run$rep.err" >&2
    exit 1
  fi
  if [ "$status" -ne 0 ]; then
    echo "bench_report: repetition $rep ended with exit code $status ($(tail -n 1 "$WORK/run$rep.err"))" >&2
  fi
done

# One line per step and repetition: step, ours, unit, peer, unit, ratio, goal
# (the comparison table's last six words after any "(above goal)").
for entry in "${ROAD[@]}"; do
  step="${entry%%|*}"
  title="${entry#*|}"
  for ((rep = 1; rep <= REPS; rep++)); do
    line=$(awk -v t="$title" 'index($0, t) == 1 { print; exit }' "$WORK/run$rep.out")
    [ -n "$line" ] || continue
    echo "${line%  (above goal)}" | awk -v s="$step" 'BEGIN { OFS = "\t" }
      { print s, $(NF-5), $(NF-4), $(NF-3), $(NF-2), $(NF-1), $NF }'
  done
done >"$WORK/figures.tsv"

echo
echo "Main road: $REPS repetitions, each a process of its own; median (range of the ratio)."
printf '%-48s %11s %11s %7s %15s %6s  %s\n' "step" "ours" "peer" "ratio" "range" "goal" "verdict"
printf '%s\n' "$(printf '%.0s-' {1..112})"
for entry in "${ROAD[@]}"; do
  step="${entry%%|*}"
  awk -F '\t' -v s="$step" '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
      return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function show(v, u,   d) {
      if (u != "ns") return sprintf("%.3g %s", v, u == "bytes" ? "B" : u)
      if (v < 1e4) return sprintf("%.0f ns", v)
      if (v < 1e6) return sprintf("%.1f us", v / 1e3)
      if (v < 1e9) return sprintf("%.1f ms", v / 1e6)
      return sprintf("%.2f s", v / 1e9)
    }
    $1 == s { n++; o[n] = $2; ou = $3; p[n] = $4; pu = $5; r[n] = $6; g = $7
              if (n == 1 || $6 < lo) lo = $6; if (n == 1 || $6 > hi) hi = $6 }
    END {
      if (n == 0) { printf "%-48s  no figure (benchmark missing or filtered out)\n", s; exit }
      mo = median(o, n); mp = median(p, n); mr = median(r, n)
      if (ou == "bytes") { mo /= 1; mp /= 1 }
      verdict = (g == "-") ? "information" : (mr <= g + 0 ? "holds" : "misses")
      printf "%-48s %11s %11s %7.2f %15s %6s  %s\n", s, show(mo, ou), show(mp, pu), mr,
             sprintf("%.2f-%.2f", lo, hi), g, verdict
    }' "$WORK/figures.tsv"
done
echo
echo "Peers: the same work done plainly in the same process and repetition (see each comparison in bench/)."
echo "The memory goal applies to the child process's first run (RM2 first-load memory); in-process peaks are information."
