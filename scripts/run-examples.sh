#!/usr/bin/env bash
# The first command on a fresh machine: installs what is missing, builds the
# plug-in (native build, with the device simulator) and dut-host, and runs the
# transmit and receive examples against it, showing every call, the
# device-library calls behind it and the result.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS: jobs at a time (default: every core)
echo "run-examples: building the native preset (plug-in, simulator, dut-host)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target dut-host >/dev/null

echo
exec build/native/dut-host --device-log run examples/transmit.plan examples/receive.plan
