#!/bin/bash
# Builds the libFuzzer targets once in a clang tree of their own
# (build-fuzz, -DWAGEMONT_FUZZ=ON) and runs each for SECONDS over its seeds
# under testdata/fuzz/<target> (the targets of the company-data files, the
# backup device, the time-sheet workbook, the backup cabinets, the journal
# masters and the portal's replies make their own seeds).
# The seeds are copied to a scratch corpus, so testdata stays as it is; a
# crash, leak or timeout stops with its input under build-fuzz/findings.
#   scripts/fuzz.sh SECONDS [target...]
set -euo pipefail
seconds=${1:?usage: scripts/fuzz.sh SECONDS [target...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$root/build-fuzz
all=(fuzz_db_sql fuzz_profile fuzz_registry fuzz_image fuzz_d060 fuzz_import fuzz_export fuzz_backup fuzz_sheet
     fuzz_cabinet fuzz_journal fuzz_portal)
[ $# -gt 0 ] && targets=("$@") || targets=("${all[@]}")

if [ ! -f "$tree/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$tree" -G Ninja -DWAGEMONT_FUZZ=ON -DWAGEMONT_TESTS=OFF >/dev/null
fi
# The generators the build runs are instrumented too: the font libraries'
# own allocations are suppressed as in the sanitizer run.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
# The whole tree when every target runs: each library compiles with clang.
if [ $# -gt 0 ]; then
  ninja -C "$tree" -j3 "${targets[@]}"
else
  ninja -C "$tree" -j3
fi

work=$(mktemp -d /tmp/wm-fuzz-XXXXXX)
export TMPDIR=$work
# A data root of the run's own: the targets' C: files land there.
export WAGEMONT_HOME=$work/home
mkdir -p "$WAGEMONT_HOME/drives/c"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$tree/findings"
status=0
for t in "${targets[@]}"; do
  exe=$(find "$tree" -name "$t" -type f -perm -u+x | head -1)
  corpus=$work/$t
  mkdir -p "$corpus"
  seeds=$root/testdata/fuzz/${t#fuzz_}
  [ -d "$seeds" ] && cp "$seeds"/* "$corpus"/
  # The line parsers start from the recorder files the suite reads.
  [ "$t" = fuzz_d060 ] && cp "$root"/testdata/work/d060/* "$corpus"/
  case $t in
    fuzz_import | fuzz_export | fuzz_backup | fuzz_sheet | fuzz_cabinet | fuzz_journal | fuzz_portal)
      WM_FUZZ_SEED=$corpus/seed "$exe" >/dev/null 2>&1 || echo "== $t: its seed could not be made" ;;
  esac
  echo "== $t: $seconds s over $(ls "$corpus" | wc -l) seeds"
  # A picture or a file the readers should refuse from its header must
  # never make them take gigabytes: 2 GB is far past any allowed one.
  if ! "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$tree/findings/$t-" "$corpus" 2>"$work/$t.log"; then
    status=1
    tail -40 "$work/$t.log"
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$t.log" || true
done
exit $status
