#!/bin/sh
# A scripted session with the instruments and devices: a frame of metal beams from the Devices tab
# welded at its corners stands, a car engine with a deck welded onto it drives off to the right once
# switched on, the hammer deletes a metal plate, and water and cement fall from the spray. Played
# headless and then in a window.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work0=$3
for mode in headless window; do
flag=""
if [ "$mode" = headless ]; then flag="--headless"; fi
work=$work0/$mode
rm -rf "$work"
mkdir -p "$work/data"
# The one-time scroll hint counts as seen: it would sweep the Devices row under the session's taps.
printf '{"UI_ScrollHintShown": 1}\n' > "$work/data/prefs.json"
"$bin" $flag --frames 250 --seed 3 --scene Sandbox --data-dir "$work/data" \
  --input "$data/game/tools_play.json" --dump "$work/dump.json" --screenshot "$work/tools.png"
python3 - "$work/dump.json" "$mode" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))
headless = sys.argv[2] == "headless"
def named(n):
    return [o for o in objects if o["name"] == n]
joints = sum(o["components"].count("FixedJoint2D") for o in objects)
assert joints == 5, f"{joints} welds, expected four frame corners and the deck"
beams = named("MetalBeam(Clone)")
assert len(beams) == 5, f"{len(beams)} beams"
assert not named("MetalPlate(Clone)"), "the hammer deleted the plate"
car = named("CarEngine(Clone)")
assert len(car) == 1 and car[0]["position"][0] > 4, f"the car drove right: {car[0]['position'] if car else None}"
deck = min(beams, key=lambda b: abs(b["position"][0] - car[0]["position"][0]))
assert abs(deck["position"][0] - car[0]["position"][0]) < 0.2, "its deck came along"
top = max(beams, key=lambda b: b["position"][1])
assert abs(top["position"][1] - 2.95) < 0.1, f"the frame stands: its top beam at {top['position'][1]}"
# In a window the game clock follows the wall clock: a slow (sanitizer) build under load plays more
# game time in the same frames, with fewer physics steps each, so the short-lived drops are counted
# only where every frame is the same step.
if headless:
    for drop in ("WaterDrop(Clone)", "CementDrop(Clone)"):
        assert len(named(drop)) >= 20, f"{len(named(drop))} of {drop}"
        assert all(o["position"][1] < 3.9 for o in named(drop)), f"{drop} fell"
PY
test -s "$work/tools.png"
done
echo "tools session (headless and in a window): the frame stands welded, the car drives its deck, the plate is hammered, drops fall (headless)"
