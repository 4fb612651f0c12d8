#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite through CTest: the unit, widget and
# integration tests two at a time (TEST_JOBS sets how many), the end-to-end tests four at a time
# (E2E_JOBS). Each test brings its own buses, X server and files; an end-to-end test spends most of
# its time waiting on the program and the window manager, so more of them than processors run
# side by side. CTEST_ARGS adds options to each ctest run (for example CTEST_ARGS="-R dialogs").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build=${BUILD_DIR:-build}
failed_log="$build/Testing/Temporary/LastTestsFailed.log"
jobs=${TEST_JOBS:-2}
e2e_jobs=${E2E_JOBS:-4}

# Unit, widget and integration tests get one try: a test that fails now and then is a fault to
# find, not to hide.
rc=0
# shellcheck disable=SC2086
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE e2e ${CTEST_ARGS:-} || rc=$?

# The end-to-end tests drive a real X server and window manager; on a loaded machine one may
# lose a race with the window manager, so a failing one gets one more try, and is named.
e2e_rc=0
# shellcheck disable=SC2086
ctest --test-dir "$build" --output-on-failure -j "$e2e_jobs" -L e2e ${CTEST_ARGS:-} || e2e_rc=$?
if [ "$e2e_rc" -ne 0 ] && [ -s "$failed_log" ]; then
  retried=$(cut -d: -f2- "$failed_log" | tr '\n' ' ')
  echo "== Trying again: $retried"
  e2e_rc=0
  # shellcheck disable=SC2086
  ctest --test-dir "$build" --output-on-failure --rerun-failed ${CTEST_ARGS:-} || e2e_rc=$?
  if [ "$e2e_rc" -eq 0 ]; then
    echo "== Passed only on the second try: $retried"
  else
    echo "== Failed twice: $(cut -d: -f2- "$failed_log" | tr '\n' ' ')"
  fi
fi
[ "$rc" -eq 0 ] && [ "$e2e_rc" -eq 0 ]
