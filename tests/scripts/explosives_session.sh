#!/bin/sh
# A scripted session in the sandbox: a two-storey tower of wooden blocks and a pile of eight bombs are
# placed from the spawn menu, one bomb is armed (the designer command the inspector's button runs),
# and the chain sets off every bomb and breaks the tower. A run that stops in the middle of the chain
# shows the blast.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
mkdir -p "$work"
run() {
  "$bin" --headless --frames "$1" --seed 5 --scene Sandbox --data-dir "$work/data" \
    --input "$data/game/explosives_play.json" --dump "$work/$2.json" --screenshot "$work/$2.png"
}
count() { grep -c "\"name\": \"$2\"" "$work/$1.json" || true; }
run 120 placed
test "$(count placed 'Bomb(Clone)')" -eq 8
test "$(count placed 'Wood_Column3(Clone)')" -eq 4
test "$(count placed 'Wood_Plank4(Clone)')" -eq 2
run 132 blast
test "$(count blast 'Explosion(Clone)')" -ge 1
run 420 after
test "$(count after 'Bomb(Clone)')" -eq 0                                   # every bomb went off
test "$(( $(count after 'Wood_Column3(Clone)') + $(count after 'Wood_Plank4(Clone)') ))" -le 2  # the tower broke
test -s "$work/blast.png"
test -s "$work/after.png"
echo "explosives session: the bomb pile went off as a chain and broke the tower"
