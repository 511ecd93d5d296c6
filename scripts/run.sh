#!/usr/bin/env bash
# Installs what is missing, builds the program with its shipped databases and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target dorvane
exec ./build/bin/dorvane "$@"
