#!/usr/bin/env bash
# How many tests run at once on N cores (default: this machine's): twice
# the cores. Most entries wait on the database server or the X display
# (a 2-core run one at a time per core kept about 1.3 cores busy), so one
# per core leaves the machine idle.
#   scripts/testjobs.sh [N]
set -euo pipefail
n=${1:-$(nproc 2>/dev/null || echo 2)}
echo $((n * 2))
