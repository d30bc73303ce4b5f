#!/bin/sh
# Scripted sessions with the object inspector: a tap opens it on the tapped object with the panel of
# its kind while the pointer marks the object; a crate frozen in the air stays there and is resized; a
# rocket engine switched on from the inspector lifts off; a bomb armed from the inspector in a pile of
# bombs inside a tower of blocks sets the pile off and breaks the tower; a soldier of the left side
# is moved to the right side's team.
# With "window" as the fourth argument only the bomb's run is played, in a window.
# Arguments: the vorblen binary, the test data folder, a work folder, optionally "window".
set -eu
bin=$1; data=$2; work=$3; mode=${4:-headless}
mkdir -p "$work"
run() {  # script name, frames, name of the run
  flag=--headless
  if [ "$mode" = window ]; then flag=""; fi
  "$bin" $flag --frames "$2" --seed 3 --scene Sandbox --data-dir "$work/data" \
    --input "$data/game/$1.json" --dump "$work/$3.json" --screenshot "$work/$3.png"
  test -s "$work/$3.png"
}
if [ "$mode" = window ]; then
  run inspector_bomb 420 bomb_window
  test "$(grep -c '"name": "Bomb(Clone)"' "$work/bomb_window.json" || true)" -eq 0
  test "$(grep -c -E '"name": "(Wood_Column3|Wood_Plank4)\(Clone\)"' "$work/bomb_window.json" || true)" -le 2
  echo "inspector session in a window: the armed bomb set the pile off and broke the tower"
  exit 0
fi
run inspector_crate 90 crate
run inspector_device 90 device
run inspector_bomb 103 bomb_selected
run inspector_bomb 420 bomb_after
run inspector_person 90 person
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]

class Run:
    """The dump of one run: objects by path (the first one at it) or by name."""
    def __init__(self, name):
        self.objects = json.load(open(f"{work}/{name}.json"))

    def __getitem__(self, path):
        return next(o for o in self.objects if o["path"] == path)

    def named(self, name):
        return [o for o in self.objects if o["name"] == name]

def load(name):
    return Run(name)

def panels(objects):
    return [p for p in ("General", "LayerPanel", "Device", "ResizePanel", "Unit")
            if objects[f"UI/Inspector/{p}"]["active"]]

def marks(objects, target):
    at, want = objects["SelectionArrow"]["position"], target["position"]
    assert abs(at[0] - want[0]) < 0.05 and abs(at[1] - want[1] - 1.5) < 0.05, f"pointer at {at}, object at {want}"

crate = load("crate")
c = crate["Crate(Clone)"]
assert panels(crate) == ["General", "ResizePanel"], panels(crate)
assert not crate["UI/Inspector/OpenButton"]["active"], "the inspector is open"
assert c["position"][1] > 5.5, f"frozen in the air: {c['position']}"
assert [round(v, 4) for v in c["scale"]] == [1.1025, 1.05, 0], c["scale"]
marks(crate, c)

device = load("device")
r = device["RocketEngine(Clone)"]
assert panels(device) == ["Device"], panels(device)
assert r["position"][1] > 2, f"the rocket engine lifted off: {r['position']}"
marks(device, r)

# The bomb tapped at the bottom of the pile gets the device panel and the pointer.
selected = load("bomb_selected")
assert panels(selected) == ["Device"], panels(selected)
bombs = selected.named("Bomb(Clone)")
assert len(bombs) == 6, len(bombs)
marks(selected, min(bombs, key=lambda b: (abs(b["position"][0] + 0.8), b["position"][1])))
after = load("bomb_after")
names = [o["name"] for o in after.objects]
assert "Bomb(Clone)" not in names, "every bomb of the pile went off"
tower = [n for n in names if n in ("Wood_Column3(Clone)", "Wood_Plank4(Clone)")]
assert len(tower) <= 2, f"the tower broke: {len(tower)} of its 6 blocks stand"
assert panels(after) == [], "the exploded bomb's panel closed"

# The soldier placed for the left side (team 1, layer Team1 = 9) is on team 2's layer (Team2 = 10),
# with every part; the pointer marks its body point.
person = load("person")
assert panels(person) == ["Unit"], panels(person)
soldier = [o for o in person.objects if o["path"].startswith("Soldier_L(Clone)")]
assert soldier and all(o["layer"] == 10 for o in soldier if o["path"].count("/") <= 1), \
    [(o["path"], o["layer"]) for o in soldier]
marks(person, person["Soldier_L(Clone)/Torso"])
PY
echo "inspector session: the kinds' panels open on a tap, the pointer marks, freeze, resize and activate act, the armed bomb breaks the tower, the soldier changes sides"
