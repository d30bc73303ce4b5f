#!/bin/sh
# Scripted sessions with the object inspector: a tap opens it on the tapped object with the panel of
# its kind while the pointer marks the object; a crate frozen in the air stays there and is resized; a
# rocket engine switched on from the inspector lifts off.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
mkdir -p "$work"
run() {  # script name, frames
  "$bin" --headless --frames "$2" --seed 3 --scene Sandbox --data-dir "$work/data" \
    --input "$data/game/$1.json" --dump "$work/$1.json" --screenshot "$work/$1.png"
  test -s "$work/$1.png"
}
run inspector_crate 90
run inspector_device 90
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]

def load(name):
    return {o["path"]: o for o in json.load(open(f"{work}/{name}.json"))}

def panels(objects):
    return [p for p in ("General", "LayerPanel", "Device", "ResizePanel", "Unit")
            if objects[f"UI/Inspector/{p}"]["active"]]

def marks(objects, target):
    at, want = objects["SelectionArrow"]["position"], target["position"]
    assert abs(at[0] - want[0]) < 0.05 and abs(at[1] - want[1] - 1.5) < 0.05, f"pointer at {at}, object at {want}"

crate = load("inspector_crate")
c = crate["Crate(Clone)"]
assert panels(crate) == ["General", "ResizePanel"], panels(crate)
assert not crate["UI/Inspector/OpenButton"]["active"], "the inspector is open"
assert c["position"][1] > 5.5, f"frozen in the air: {c['position']}"
assert [round(v, 4) for v in c["scale"]] == [1.1025, 1.05, 0], c["scale"]
marks(crate, c)

device = load("inspector_device")
r = device["RocketEngine(Clone)"]
assert panels(device) == ["Device"], panels(device)
assert r["position"][1] > 2, f"the rocket engine lifted off: {r['position']}"
marks(device, r)
PY
echo "inspector session: the kinds' panels open on a tap, the pointer marks, freeze, resize and activate act"
