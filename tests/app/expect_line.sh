#!/usr/bin/env bash
# expect_line.sh PATTERN COMMAND [ARG]...: runs the command, shows what it printed, and passes
# only when it exited 0 and printed a line matching the extended regular expression PATTERN.
# (CTest's PASS_REGULAR_EXPRESSION alone ignores the exit status.)
set -uo pipefail
pattern=$1
shift
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || { echo "FAIL: exited with status $status"; exit 1; }
grep -Eq -- "$pattern" <<<"$out" || { echo "FAIL: no line matches: $pattern"; exit 1; }
