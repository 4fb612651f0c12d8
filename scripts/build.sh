#!/usr/bin/env bash
# Configures with a preset of CMakePresets.json (PRESET, default "default") and builds into the
# preset's folder, or the one given as BUILD_DIR. CMAKE_ARGS adds cache settings.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-default}
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake --preset "$preset" -B "$build_dir" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir"
