#!/bin/sh
# A scripted session in the sandbox: the spawn menu arms blocks and props, taps place them snapped,
# taps on occupied cells are refused, the depth button puts a block on the back depth, and a crate
# dragged into other props breaks into debris with its sound.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
mkdir -p "$work"
"$bin" --headless --frames 180 --seed 3 --scene Sandbox --data-dir "$work/data" \
  --input "$data/game/sandbox_play.json" --dump "$work/dump.json" --screenshot "$work/play.png"
count() { grep -c "\"name\": \"$1\"" "$work/dump.json" || true; }
# objects named $1 on physics layer $2
on_layer() { grep -A2 "\"name\": \"$1\"" "$work/dump.json" | grep -c "\"layer\": $2" || true; }
test "$(count 'Wood_Bar3(Clone)')" -eq 3        # the fourth tap lands on the first bar: refused
test "$(count 'Wood_Column3(Clone)')" -eq 2
test "$(on_layer 'Stone_Tee(Clone)' 0)" -eq 1   # middle depth
test "$(on_layer 'Stone_Tee(Clone)' 7)" -eq 1   # the same cells at the back depth; a third tap refused
test "$(count 'Glass_Square(Clone)')" -eq 1
test "$(count 'Crate(Clone)')" -eq 0            # dragged into the others, it broke
test "$(count 'Debris')" -ge 1
test "$(count 'SoundEffect(Clone)')" -ge 1
test -s "$work/play.png"
echo "sandbox session: objects placed, refused and broken as scripted"
