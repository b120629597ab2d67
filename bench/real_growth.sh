#!/usr/bin/env bash
# How the real-code translations grow from 1 to 8 MiB: ROUNDS rounds (5 by
# default) of translation_speed_bench's real* benchmarks at both sizes. A
# round takes the fastest of three runs at each size, since on a shared
# machine noise only ever adds time; the report gives, for each benchmark,
# the medians over the rounds of those times, the speed at 1 MiB and the
# growth per doubling, (t8 / t1)^(1/3), with its range over the rounds.
#
#   bench/real_growth.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
bench="$build/bin/translation_speed_bench"
[[ -x $bench ]] || { echo "real_growth: no $bench; build it first" >&2; exit 2; }

for ((r = 1; r <= rounds; r++)); do
  "$bench" --benchmark_filter='^real.*/(1048576|8388608)$' --benchmark_repetitions=3 \
    --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null | sed "s/^/$r,/"
done | awk -F, '
  function median(list, n,    sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
      t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
    }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  $2 ~ /^"real/ && $2 !~ /_(mean|median|stddev|cv)"$/ {
    if ($10 == "true") {
      if (!($2 in failed)) print "real_growth: " $2 " failed: " $11 > "/dev/stderr"
      failed[$2] = 1
      next
    }
    gsub(/"/, "", $2)
    split($2, part, "/")
    name = part[1] "/" part[2]
    key = name SUBSEP part[3] SUBSEP $1
    if (!(key in fastest) || $4 + 0 < fastest[key]) fastest[key] = $4 + 0
    names[name] = 1
    last = $1 > last ? $1 : last
  }
  END {
    if (length(failed) > 0) exit 2
    for (name in names) {
      n = 0
      for (r = 1; r <= last; r++) {
        small = fastest[name, "1048576", r]; large = fastest[name, "8388608", r]
        if (small == "" || large == "") continue
        n++; t1[n] = small; t8[n] = large; g[n] = (large / small) ^ (1 / 3)
        lo = n == 1 || g[n] < lo ? g[n] : lo; hi = n == 1 || g[n] > hi ? g[n] : hi
      }
      if (n == 0) continue
      m1 = median(t1, n)
      printf "%-22s 1 MiB %7.2f ms (%4.0f MB/s)   8 MiB %7.1f ms   per doubling %.3f [%.3f-%.3f]\n",
             name, m1, 1048.576 / m1, median(t8, n), median(g, n), lo, hi
    }
  }' | sort
