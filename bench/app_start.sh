#!/usr/bin/env bash
# Start-up and exit of the program, side by side with the program built from
# an earlier commit (default 09c6c40, before the start and exit were made
# faster), in one run on the same machine. Each round starts each program
# headless (no X display: it starts on its data root, reaches the main
# window, closes it and ends) on a fresh data root, then once more on the
# same root. Prints the median times to the main window and of the whole
# run (start and exit), and the new program's time as a share of the old.
#   bench/app_start.sh [-n ROUNDS] [-b COMMIT] [-o OLD] [-p NEW]
#   -o OLD, -p NEW: programs already built (the old one in a worktree of
#   its own, say); what is not given is built here as below.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=7
base=09c6c40
oldexe=""
newexe=""
while [ $# -gt 0 ]; do
  case "$1" in
    -n) rounds=$2; shift 2 ;;
    -b) base=$2; shift 2 ;;
    -o) oldexe=$(realpath "$2"); shift 2 ;;
    -p) newexe=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [-n ROUNDS] [-b COMMIT] [-o OLD] [-p NEW]" >&2; exit 2 ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
work=build/bench-start
# The old tree is built in a folder of its own, laid out like a checkout
# (sources, build/ inside), so that the compiler cache can serve it.
old=$work/base-$base
if [ -z "$oldexe" ] && [ ! -x "$old/build/app/wagemont" ]; then
  rm -rf "$old"
  mkdir -p "$old"
  git archive "$base" | tar -x -C "$old"
  cmake -S "$old" -B "$old/build" -G Ninja -DWAGEMONT_TESTS=OFF >/dev/null
  cmake --build "$old/build" -j "$jobs" --target ZAM2500 >/dev/null
fi
if [ -z "$newexe" ]; then
  cmake -S . -B "$work/new" -G Ninja -DWAGEMONT_TESTS=OFF >/dev/null
  cmake --build "$work/new" -j "$jobs" --target ZAM2500 >/dev/null
fi
declare -A exe=([old]="${oldexe:-$old/build/app/wagemont}" [new]="${newexe:-$work/new/app/wagemont}")

roots=$(mktemp -d "${TMPDIR:-/tmp}/wm-bench-start.XXXXXX")
trap 'rm -rf "$roots"' EXIT
now() { date +%s%N; }

# One headless run on a data root: "<ms to the main window> <ms in all>".
# The named objects (the single-instance mark) live beside the root, so a
# program running elsewhere on the machine does not turn this one away.
run() {
  local program=$1 root=$2 t0 frame=""
  t0=$(now)
  while IFS= read -r line; do
    [[ $line == *"reached the main window"* ]] && frame=$(now)
  done < <(env -u DISPLAY WAGEMONT_HOME="$root" XDG_RUNTIME_DIR="$root.run" stdbuf -oL "$program" 2>/dev/null)
  local t1
  t1=$(now)
  if [ -z "$frame" ]; then
    echo "bench: $program did not reach the main window on $root" >&2
    echo "fail fail"
  else
    echo "$(( (frame - t0) / 1000000 )) $(( (t1 - t0) / 1000000 ))"
  fi
}

declare -A samples
for ((i = 0; i < rounds; i++)); do
  for who in old new; do
    root="$roots/$who-$i"
    mkdir -p "$root" "$root.run"
    chmod 700 "$root.run"
    read -r f1 a1 < <(run "${exe[$who]}" "$root")
    read -r f2 a2 < <(run "${exe[$who]}" "$root")
    [ "$f1" != fail ] && [ "$f2" != fail ] || exit 1
    samples[$who-fresh-frame]+="$f1 "
    samples[$who-fresh-all]+="$a1 "
    samples[$who-second-frame]+="$f2 "
    samples[$who-second-all]+="$a2 "
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-22s %10s %10s %8s\n' "median of $rounds (ms)" "$base" "new" "new/old"
for start in fresh second; do
  for what in frame all; do
    o=$(median "${samples[old-$start-$what]}")
    n=$(median "${samples[new-$start-$what]}")
    label="$start start"
    [ "$what" = frame ] && label+=", to frame" || label+=", with exit"
    awk -v l="$label" -v o="$o" -v n="$n" 'BEGIN { printf "%-22s %10d %10d %8.2f\n", l, o, n, n / o }'
  done
done
