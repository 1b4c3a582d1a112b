#!/bin/sh
# Starts a program on the offscreen platform, checks that it is still running a
# second later, then ends it with SIGTERM and reaps it. Prints what it saw on failure.
program="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 700 "$scratch"

QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" "$program" >"$scratch/output" 2>&1 &
pid=$!
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "$program ended by itself with status $?:"
  cat "$scratch/output"
  exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" 2>/dev/null || status=$?
# 143: ended by the signal itself; 0: the program quit on it by itself.
if [ "$status" -ne 143 ] && [ "$status" -ne 0 ]; then
  echo "$program ended with status $status after SIGTERM:"
  cat "$scratch/output"
  exit 1
fi
if [ -s "$scratch/output" ]; then
  echo "$program wrote to the console:"
  cat "$scratch/output"
  exit 1
fi
