#!/bin/sh
# A scripted session in the two-team battle: the choice panel arms three pairs and two swords, taps on
# either half place them, the start button starts the battle, and within a minute one side is wiped
# out and the result panel shows; a second run stops while they fight, for its picture. With "window"
# as the fourth argument the battle is played once in a window (frames at the display's pace, so its
# half a minute of frames is half a minute of play; the headless battle is over in about fifteen).
# Arguments: the vorblen binary, the test data folder, a work folder, optionally "window".
set -eu
bin=$1; data=$2; work=$3; mode=${4:-headless}
mkdir -p "$work"
run() {  # frames, dump, screenshot
  flag=--headless
  if [ "$mode" = window ]; then flag=""; fi
  "$bin" $flag --frames "$1" --seed 5 --scene Battle --data-dir "$work/data" \
    --input "$data/game/battle_play.json" --dump "$2" --screenshot "$3"
}
count() { grep -c "\"name\": \"$1\"" "$2" || true; }
# whether the object at path $1 is active in the dump $2 (1) or not (0)
active() { grep -A4 "\"path\": \"$1\"" "$2" | grep -c '"active": true' || true; }
if [ "$mode" = window ]; then
  run 1800 "$work/window.json" "$work/window.png"
  test "$(active 'UI/ResultPanel' "$work/window.json")" -eq 1
  test -s "$work/window.png"
  echo "battle session in a window: placed, started, fought, and one side won"
  exit 0
fi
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
