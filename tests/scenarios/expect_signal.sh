#!/bin/bash
# Starts a run, sends it SIGNAL after DELAY seconds and checks that it ends cleanly with EXIT and
# leaves its --dump-state file.
# Usage: expect_signal.sh SIGNAL DELAY EXIT DUMP_FILE PROGRAM ARGS...
set -u
signal=$1 delay=$2 expected=$3 dump=$4
shift 4
rm -f "$dump"
"$@" > /dev/null 2>&1 &
pid=$!
sleep "$delay"
kill -"$signal" $pid
wait $pid
code=$?
if [ $code -ne "$expected" ]; then
  echo "exited with $code after SIG$signal, expected $expected"
  exit 1
fi
if ! grep -q '"scene"' "$dump"; then
  echo "no state written to $dump"
  exit 1
fi
echo "SIG$signal: exit $code, state written"
