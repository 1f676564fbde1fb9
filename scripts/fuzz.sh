#!/bin/sh
# Runs every fuzz target (or the TARGETs named) at once for SECONDS (default 600), each stopping
# early once it has run UNITS inputs (default: no limit), on its corpus (the working corpus in
# build-fuzz/fuzz/<target>-corpus, seeded from fuzz/corpus/ and the shared fixtures) and its
# dictionary, spreading the targets over all cores; then prints executions, coverage and
# findings per target. Logs and findings (crash-*, timeout-*, oom-*, leak-*) are kept in
# build-fuzz/fuzz-runs/<target>/. A unit counts as hung after 60 s: on a loaded machine the
# largest pictures take seconds under the sanitizers. Long runs, where a target that is done
# leaves its core to the others: nice -n 19 scripts/fuzz.sh 36000 10000000 &
# Usage: scripts/fuzz.sh [SECONDS [UNITS [TARGET...]]]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
units=${2:--1}
shift $(( $# < 2 ? $# : 2 ))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=${*:-$(cd build-fuzz/fuzz && ls *.args | sed 's/\.args$//')}
count=$(echo $targets | wc -w)
cores=$(nproc)
jobs=$(( cores / count ))
[ "$jobs" -ge 1 ] || jobs=1
# Several jobs per target only where the cores allow; they go on past a finding.
spread=""
[ "$jobs" -eq 1 ] || spread="-fork=$jobs -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"

runs=build-fuzz/fuzz-runs
for target in $targets; do
  mkdir -p "$runs/$target"
  # shellcheck disable=SC2046,SC2086
  build-fuzz/fuzz/$target -max_total_time="$seconds" -runs="$units" -rss_limit_mb=2048 -timeout=60 \
    -print_final_stats=1 -artifact_prefix="$runs/$target/" $spread \
    $(cat "build-fuzz/fuzz/$target.args") >"$runs/$target/log" 2>&1 &
done
echo "fuzzing $count targets for $seconds s on $cores cores ($jobs job(s) each); logs in $runs/"
wait || true

printf '%-26s %14s %10s %10s %8s  %s\n' target executions coverage features corpus findings
status=0
for target in $targets; do
  log="$runs/$target/log"
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  execs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' | tail -n 1)
  [ -n "$execs" ] || execs=$(echo "$last" | sed -E 's/^#([0-9]+).*/\1/')
  cov=$(echo "$last" | sed -nE 's/.*cov: ([0-9]+).*/\1/p')
  ft=$(echo "$last" | sed -nE 's/.*ft: ([0-9]+).*/\1/p')
  corp=$(echo "$last" | sed -nE 's/.*corp: ([0-9]+).*/\1/p')
  findings=$(cd "$runs/$target" && ls crash-* timeout-* oom-* leak-* 2>/dev/null | wc -l)
  [ "$findings" -eq 0 ] || status=1
  printf '%-26s %14s %10s %10s %8s  %s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$findings"
done
exit $status
