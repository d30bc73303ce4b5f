#!/bin/sh
# SIGINT and SIGTERM end a run through its normal end: the files asked for at exit are written and
# the engine shuts down (saving its stores), and the exit status tells the signal (128 + its number).
# Arguments: the vorblen binary, a work folder.
set -u
bin=$1; work=$2
rm -rf "$work"
mkdir -p "$work"
for sig in INT TERM; do
  case $sig in INT) status=130 ;; TERM) status=143 ;; esac
  "$bin" --headless --seed 1 --data-dir "$work/data-$sig" --dump "$work/dump-$sig.json" 2>"$work/err-$sig.txt" &
  pid=$!
  # The handlers are in place before the data folder is made; wait for it (30 s at most).
  i=0
  while [ ! -d "$work/data-$sig" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
  kill -"$sig" "$pid"
  wait "$pid"; rc=$?
  if [ "$rc" -ne "$status" ]; then echo "stop signals: SIG$sig gave exit $rc, not $status"; cat "$work/err-$sig.txt"; exit 1; fi
  grep -q '"path": "Main Camera"' "$work/dump-$sig.json" || { echo "stop signals: SIG$sig: no dump written at the end"; exit 1; }
done
echo "stop signals: both end the run through its normal end"
