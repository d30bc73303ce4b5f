#!/bin/sh
# A scripted session in the sandbox: the spawn menu arms blocks and props, taps place them, one
# tap on an occupied cell is refused. Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
mkdir -p "$work"
"$bin" --headless --frames 180 --seed 3 --scene Sandbox --data-dir "$work/data" \
  --input "$data/game/sandbox_play.json" --dump "$work/dump.json" --screenshot "$work/play.png"
count() { grep -c "\"name\": \"$1(Clone)\"" "$work/dump.json" || true; }
test "$(count Wood_Bar3)" -eq 3
test "$(count Wood_Column3)" -eq 2
test "$(count Stone_Tee)" -eq 1
test "$(count Glass_Square)" -eq 1
test -s "$work/play.png"
echo "sandbox session: objects placed as scripted"
