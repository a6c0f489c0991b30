#!/usr/bin/env bash
# Installs what the build needs, builds, then runs the program or the tests.
#   scripts/setup.sh run   build and start wagemont on its default data
#   scripts/setup.sh test  build everything and run every test
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ lld pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev
          libsqlite3-dev libxxhash-dev libpq-dev postgresql libpango1.0-dev libcairo2-dev libpng-dev libjpeg-dev
          poppler-utils xdg-utils libx11-dev xvfb xdotool x11-apps openbox libcups2-dev cups-daemon libqpdf-dev qpdf
          libsodium-dev libxlsxwriter-dev libminizip-dev libxml2-dev libxml2-utils python3 python3-openpyxl
          libmspack-dev libgcab-dev cabextract gcab libp11-kit-dev softhsm2
          fonts-ipafont-gothic fonts-ipafont-mincho)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -G Ninja -DWAGEMONT_TESTS="$1" >/dev/null
  cmake --build build -j "$jobs"
}

mode=${1:-test}
install_missing
case "$mode" in
  run)
    build OFF
    exec ./build/app/wagemont "${@:2}"
    ;;
  test)
    build ON
    # The database suites run a second time on a throwaway PostgreSQL
    # server, stopped however the run ends; without it they fail.
    pgdir=$(bash scripts/pgserver.sh start)
    trap 'bash scripts/pgserver.sh stop "$pgdir"' EXIT
    trap 'exit 130' INT TERM HUP
    export WAGEMONT_TEST_PG_HOST=$pgdir WAGEMONT_TEST_PG_REQUIRED=1
    jobs=$(bash scripts/testjobs.sh)
    (cd build && ctest --output-on-failure --timeout 600 -j "$jobs")
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
