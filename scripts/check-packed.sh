#!/usr/bin/env bash
# Fails when a record declared under `#pragma pack(push, 1)` lacks
# __attribute__((packed)). The attribute is what makes g++ refuse a
# reference bound to a member of the record (such a reference is
# misaligned; a const one gets a copy); the pragma alone gives the same
# layout and no such check. The build runs it (target packed_records).
#   scripts/check-packed.sh [source folder]
#   scripts/check-packed.sh --self-test CXX   (a test: the check and the
#       compiler refuse what is planted, and pass what is sound)
set -euo pipefail

check() (
  cd "$1"
  status=0
  while IFS= read -r f; do
    awk -v file="$f" '
      /^[[:space:]]*#[[:space:]]*pragma[[:space:]]+pack[[:space:]]*\([[:space:]]*push[[:space:]]*,[[:space:]]*1[[:space:]]*\)/ { inside = 1; next }
      /^[[:space:]]*#[[:space:]]*pragma[[:space:]]+pack[[:space:]]*\([[:space:]]*pop/ { inside = 0; next }
      inside && /^[[:space:]]*(typedef[[:space:]]+)?(struct|union|class)([[:space:]]+[A-Za-z_][A-Za-z0-9_]*)?[[:space:]]*(:[^;{]*)?(\{|$)/ &&
        !/__attribute__\(\(packed\)\)/ && !/;[[:space:]]*$/ {
        printf "%s:%d: a record under #pragma pack(push, 1) without __attribute__((packed)): %s\n", file, NR, $0
        bad = 1
      }
      END { exit bad }
    ' "$f" || status=1
  done < <(grep -rlE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
             --exclude-dir='build*' --exclude-dir='.git' 'pragma[[:space:]]+pack' . || true)
  exit $status
)

if [ "${1:-}" = "--self-test" ]; then
  cxx=${2:?usage: $0 --self-test CXX}
  src="$(cd "$(dirname "$0")/.." && pwd)"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/bad" "$tmp/good"
  printf '#pragma pack(push, 1)\nstruct Row {\n  char c;\n  int n;\n};\n#pragma pack(pop)\n' > "$tmp/bad/row.h"
  printf '#pragma pack(push, 1)\nstruct __attribute__((packed)) Row {\n  char c;\n  int n;\n};\n#pragma pack(pop)\n' \
    > "$tmp/good/row.h"
  if check "$tmp/bad" >/dev/null; then echo "FAIL: a record without the attribute passed"; exit 1; fi
  check "$tmp/good" || { echo "FAIL: a record with the attribute was refused"; exit 1; }
  # A table record's member bound to a reference: refused; a copy: taken.
  inc=(-std=c++20 -fsyntax-only -I"$src/dataaccess/include")
  printf '#include "TblRecords.h"\nint32_t& Bound(StSHEDINFO& s) { return s.ShainID; }\n' > "$tmp/bound.cpp"
  printf '#include "TblRecords.h"\nint32_t Copied(const StSHEDINFO& s) { const int32_t& c = s.ShainID; return c + s.GroupID; }\n' \
    > "$tmp/copied.cpp"
  if "$cxx" "${inc[@]}" "$tmp/bound.cpp" 2>"$tmp/bound.log"; then
    echo "FAIL: a reference to a packed member compiled"; exit 1
  fi
  grep -q "cannot bind packed field" "$tmp/bound.log" || { cat "$tmp/bound.log"; echo "FAIL: refused for another reason"; exit 1; }
  "$cxx" "${inc[@]}" "$tmp/copied.cpp" || { echo "FAIL: a copy of a packed member was refused"; exit 1; }
  echo "ok"
  exit 0
fi

check "${1:-$(dirname "$0")/..}"
