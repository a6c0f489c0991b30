#!/usr/bin/env bash
# The build budget: builds everything with tests from clean into a temporary
# folder, the compiler cache disabled, runs every test as CI does (the
# database suites a second time on a throwaway PostgreSQL server), and prints
# the wall time and the CPU seconds (user + sys) of each step, then the sum
# of the test entries' durations and the longest three. The server's
# own CPU is not a child of the test run: it is printed on a line of its own
# and counted in the total.
#   scripts/buildcost.sh [-j N] [--keep]
#   -j N    parallel jobs for the build, the tests' as the test command takes
#           for N cores (default: all cores)
#   --keep  keep the build folder and print its path
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [-j N] [--keep]" >&2; exit 2 ;;
  esac
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/wm-buildcost.XXXXXX")
[ "$keep" -eq 1 ] || trap 'rm -rf "$dir"' EXIT
export CCACHE_DISABLE=1

# Bash's time keyword counts the CPU time of every child process waited for,
# which is every compiler and every test run under the step.
TIMEFORMAT='%R %U %S'
failed=0
cpu_sum=0
measure() {
  local name=$1 out rc=0
  shift
  { out=$( { time "$@" >"$dir/$name.log" 2>&1 || echo "rc=$?"; } 2>&1 ); }
  if grep -q '^rc=' <<<"$out"; then
    # A failed test run still has its cost; a failed build has none worth showing.
    grep -A2 'tests FAILED' "$dir/$name.log" >&2 || tail -40 "$dir/$name.log" >&2
    echo "buildcost: $name failed (log: $dir/$name.log)" >&2
    trap - EXIT
    failed=1
    [ "$name" = test ] || exit 1
    out=$(grep -v '^rc=' <<<"$out")
  fi
  read -r real user sys <<<"$out"
  cpu_sum=$(awk -v a="$cpu_sum" -v u="$user" -v s="$sys" 'BEGIN { print a + u + s }')
  awk -v n="$name" -v r="$real" -v u="$user" -v s="$sys" 'BEGIN {
    printf "%-6s wall %8.1f s   cpu %8.1f s (user %.1f + sys %.1f)\n", n, r, u + s, u, s }'
}

echo "buildcost: $(git rev-parse --short HEAD 2>/dev/null || echo '?'), -j $jobs, in $dir"
measure config cmake -S . -B "$dir" -G Ninja -DWAGEMONT_TESTS=ON
measure build cmake --build "$dir" -j "$jobs"
pgdir=$(bash scripts/pgserver.sh start)
export WAGEMONT_TEST_PG_HOST=$pgdir WAGEMONT_TEST_PG_REQUIRED=1
measure test ctest --test-dir "$dir" -j "$(bash scripts/testjobs.sh "$jobs")" --timeout 600 --output-on-failure --output-junit "$dir/tests.xml"
# The server's processes: the postmaster has waited for every backend that
# ended (its children's times), the ones still running count themselves.
server_cpu() {
  local pm ticks
  pm=$(head -1 "$pgdir/data/postmaster.pid")
  ticks=$(getconf CLK_TCK)
  { echo "$pm"; cat "/proc/$pm/task/$pm/children" 2>/dev/null | tr ' ' '\n'; } | grep . | while read -r p; do
      sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | awk '{print $12 + $13 + $14 + $15}'
    done | awk -v t="$ticks" '{s += $1} END {printf "%.1f", s / t}'
}
pgcpu=$(server_cpu)
bash scripts/pgserver.sh stop "$pgdir"
printf '%-6s cpu %8.1f s (the PostgreSQL test server)\n' server "$pgcpu"
awk -v s="$pgcpu" -v c="$cpu_sum" 'BEGIN { printf "total  cpu %8.1f s\n", s + c }'
# The entries' own durations: their sum (what the run would take one at a
# time) and the longest, which no machine may see over 300 s.
if [ -f "$dir/tests.xml" ]; then
  grep -o '<testcase name="[^"]*"[^>]* time="[0-9.]*"' "$dir/tests.xml" |
    sed 's/<testcase name="\([^"]*\)".* time="\([0-9.]*\)"/\2 \1/' | sort -rn |
    awk '{ s += $1; n++; if (n <= 3) top = top sprintf("  %.1f s %s\n", $1, $2) }
         END { printf "tests  %d entries, %.1f s summed; the longest:\n%s", n, s, top }'
fi
[ "$keep" -eq 0 ] || echo "buildcost: kept $dir"
exit "$failed"
