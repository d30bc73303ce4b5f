#!/bin/sh
# A scripted session in the two-team battle: the choice panel arms three pairs and two swords, taps on
# either half place them, the start button starts the battle, and within a minute one side is wiped
# out and the result panel shows; a second run stops while they fight, for its picture.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
mkdir -p "$work"
run() {  # frames, dump, screenshot
  "$bin" --headless --frames "$1" --seed 5 --scene Battle --data-dir "$work/data" \
    --input "$data/game/battle_play.json" --dump "$2" --screenshot "$3"
}
count() { grep -c "\"name\": \"$1\"" "$2" || true; }
# whether the object at path $1 is active in the dump $2 (1) or not (0)
active() { grep -A4 "\"path\": \"$1\"" "$2" | grep -c '"active": true' || true; }
run 300 "$work/fighting.json" "$work/fighting.png"
for p in Soldier_L Biker_L Robot_L Clerk_R Alien_R Farmer_R; do test "$(count "$p(Clone)" "$work/fighting.json")" -eq 1; done
test "$(count 'Sword(Clone)' "$work/fighting.json")" -eq 2
test "$(active 'UI/StartButton' "$work/fighting.json")" -eq 0   # started: the button and the panel hide
test "$(active 'UI/ChoicePanel' "$work/fighting.json")" -eq 0
test "$(active 'UI/ResultPanel' "$work/fighting.json")" -eq 0
run 3600 "$work/result.json" "$work/result.png"              # a minute
test "$(active 'UI/ResultPanel' "$work/result.json")" -eq 1
test -s "$work/fighting.png" && test -s "$work/result.png"
echo "battle session: placed, started, fought, and one side won within a minute"
