#!/usr/bin/env bash
# Builds everything with the sanitizers into a folder of its own and runs
# every test under them (after `bash scripts/setup.sh test` has installed
# the packages; g++ brings the sanitizer runtimes).
#   scripts/sanitize.sh [asan|tsan] [ctest arguments...]
#   asan  AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
#         (default), in build-asan/
#   tsan  ThreadSanitizer, in build-tsan/
# Environment:
#   JOBS=N      parallel build and test jobs (default: all cores)
#   TIMEOUT=S   the time one test may take (default 1200 s)
#   TARGETS="ZAMPRN_tests ZAM2500_tests"  build only these test programs
#               (and what they need); pass a matching -R to ctest
# Examples:
#   JOBS=4 bash scripts/sanitize.sh asan
#   TARGETS=ZAMPRN_tests bash scripts/sanitize.sh tsan -R '^(Prn|Image|Pdf)'
# Any report fails the test that made it (halt_on_error); the report is in
# the test's output, and in build-<kind>/Testing/Temporary/LastTest.log.
# The executables with database suites run whole on a throwaway PostgreSQL
# server, as in `scripts/setup.sh test` (the pg.whole. shards).
# The only suppressions are the font and drawing libraries' own allocations
# that live as long as the process (scripts/sanitize.supp), and for
# ThreadSanitizer the races inside the font libraries' own threads
# (scripts/sanitize-tsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-asan}
[ $# -gt 0 ] && shift
case "$kind" in
  asan) flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" ;;
  tsan) flags="-fsanitize=thread -fno-omit-frame-pointer" ;;
  *) echo "usage: $0 [asan|tsan] [ctest arguments...]" >&2; exit 2 ;;
esac
dir=build-$kind
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
supp="$PWD/scripts/sanitize.supp"

# Set before the build too: the build runs generators built with the
# sanitizers.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/sanitize-tsan.supp"
cmake -S . -B "$dir" -G Ninja -DWAGEMONT_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
if [ -n "${TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" --target $TARGETS
else
  cmake --build "$dir" -j "$jobs"
fi

# The throwaway PostgreSQL server, stopped however the run ends.
pgdir=$(bash scripts/pgserver.sh start)
root=$PWD
trap 'bash "$root/scripts/pgserver.sh" stop "$pgdir"' EXIT
trap 'exit 130' INT TERM HUP
export WAGEMONT_TEST_PG_HOST=$pgdir WAGEMONT_TEST_PG_REQUIRED=1
cd "$dir"
ctest -j "$jobs" --timeout "${TIMEOUT:-1200}" --output-on-failure "$@"
