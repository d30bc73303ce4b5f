#!/bin/sh
# Scripted sessions with people, guns and fire, each played headless and then in a window:
# - people of both sides from the People tab, a gun from the Weapons tab dropped onto each (a person
#   takes the weapon that touches it), then the right bar's battle button: every gun is held on its
#   holder's side (a gun goes 5 s after its holder's death) and the two sides close in on each other;
# - a person in a fire from the Explosives tab, then the tool bar's spray held over the fire: the
#   water puts it out (long before the fire would go by itself) and the person still stands.
# Arguments: the vorblen binary, the test data folder, a work folder, optionally the modes to play
# ("headless window" by default; the sanitizer build plays only headless: its window frames are so long
# that the battle runs on to deaths and removals).
set -eu
bin=$1; data=$2; work0=$3; modes=${4:-headless window}
for mode in $modes; do
flag=""
if [ "$mode" = headless ]; then flag="--headless"; fi
work=$work0/$mode
rm -rf "$work"
mkdir -p "$work/data"
# The one-time scroll hint and the video tips count as seen: the hint would sweep the rows under the
# session's taps, and a tip would open over the field on a slow machine.
printf '{"TipShown_0": 1, "TipShown_1": 1, "TipShown_2": 1, "TipShown_3": 1, "TipShown_4": 1, "UI_ScrollHintShown": 1}\n' \
  > "$work/data/prefs.json"
# Once before the battle button (every gun taken), once after (the sides close in and fight: a gun may
# fly off with a torn limb or go with its dead holder by then).
for run in armed:265 battle:700; do
  name=${run%:*}; frames=${run#*:}
  "$bin" $flag --frames "$frames" --seed 5 --scene Sandbox --data-dir "$work/data" \
    --input "$data/game/arms_battle.json" --dump "$work/$name.json" --screenshot "$work/$name.png"
done
python3 - "$work/armed.json" "$work/battle.json" <<'PY'
import json, sys
TEAM = {9: "left", 10: "right"}

def sides_of(objects):
    people = [o for o in objects if "/" not in o["path"] and o["name"][:-len("(Clone)")].endswith(("_L", "_R"))]
    sides = {"left": [p for p in people if "_L(" in p["name"]], "right": [p for p in people if "_R(" in p["name"]]}
    assert len(sides["left"]) == 3 and len(sides["right"]) == 3, [p["name"] for p in people]
    for side, layer in (("left", 9), ("right", 10)):
        assert all(p["layer"] == layer for p in sides[side]), f"the {side} side is on its team's layer"
    # A person's root stays where it was placed; its body is where the person is.
    where = {o["path"].split("/")[0]: o["position"][0] for o in objects if o["path"].endswith("/Torso")}
    return sides, lambda p: where[p["path"]]

armed = json.load(open(sys.argv[1]))
sides, x = sides_of(armed)
guns = [o for o in armed if o["name"] in ("Pistol(Clone)", "Rifle(Clone)", "MachineGun(Clone)")]
assert len(guns) == 6, [g["name"] for g in guns]
for g in guns:
    # A gun taken by a person goes to its holder's layer and stays at its hand.
    assert g["layer"] in TEAM, f"{g['name']} at {g['position']} was not picked up"
    near = [p for p in sides[TEAM[g["layer"]]] if abs(x(p) - g["position"][0]) < 2.5]
    assert near, f"{g['name']} is held on the {TEAM[g['layer']]} side: {g['position']}"

sides, x = sides_of(json.load(open(sys.argv[2])))
# Placed at -11..-7 and 7..11: once the battle starts each side walks towards the other.
left = sum(x(p) for p in sides["left"]) / 3
right = sum(x(p) for p in sides["right"]) / 3
assert left > -8.5 and right < 8.5, f"the sides closed in: left at {left:.1f}, right at {right:.1f}"
PY
"$bin" $flag --frames 260 --seed 5 --scene Sandbox --data-dir "$work/data" \
  --input "$data/game/arms_fire.json" --dump "$work/fire.json" --screenshot "$work/fire.png"
python3 - "$work/fire.json" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))
names = [o["name"] for o in objects if "/" not in o["path"]]
assert "Fire(Clone)" not in names, "the water put the fire out (it would burn for 30 s by itself)"
assert names.count("Robot_L(Clone)") == 1, "the person is still there"
head = next(o for o in objects if o["path"] == "Robot_L(Clone)/Head")
assert head["position"][1] > 0.8, f"and stands: its head at {head['position'][1]:.2f}"
PY
test -s "$work/battle.png" && test -s "$work/fire.png"
done
echo "arms session (headless and in a window): armed people close in once the battle starts; the spray puts a fire out and the person stands"
