#!/usr/bin/env bash
# Runs the QML test program on a virtual X server, where shader effects are drawn, for the cases
# that the offscreen run skips. A run that cannot show what it is for counts as skipped (status
# 77, ctest's SKIP_RETURN_CODE), never as passed: without xvfb-run, or when a case still skipped
# (the server's renderer draws no shaders either). A failed case fails the run all the same.
#   qml_tests_on_xvfb.sh [--expect-skip REASON] <qml_tests program> <tst_….qml>
# --expect-skip: cases skipped for a reason holding REASON (an extended regular expression) are
# the ones this run is not for (the software renderer's cases on a GL server, or the reverse); any
# other skip still makes the run skipped.
set -uo pipefail
expected='^$'
if [ "${1:-}" = "--expect-skip" ]; then
  expected=${2:?--expect-skip needs a reason}
  shift 2
fi
program=${1:?usage: qml_tests_on_xvfb.sh <qml_tests program> <tst_file.qml>}
file=${2:?usage: qml_tests_on_xvfb.sh <qml_tests program> <tst_file.qml>}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (Debian package xvfb): the shader cases of $(basename "$file") did not run"
  exit 77
fi
out=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$program" -platform xcb -input "$file" 2>&1)
rc=$?
printf '%s\n' "$out"
[ $rc -ne 0 ] && exit $rc
if grep '^SKIP ' <<<"$out" | grep -qvE -- "$expected"; then
  echo "SKIPPED: a case of $(basename "$file") was skipped on the virtual X server"
  exit 77
fi
exit 0
