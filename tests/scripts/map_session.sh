#!/bin/sh
# A scripted session with the player's own map, once headless and once in a window: blocks and a crate
# are placed, the camera is dragged, zoomed by the wheel and pinched; the map is saved from the map
# list, the clean button wipes it, the camera is moved away with the arrow key, and the map is loaded
# back. The final dump must hold the saved objects (and no placed copy) and the saved camera; the touch
# recorder must have logged the tap, the swipe and the pinch.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
rm -rf "$work"
mkdir -p "$work"
for mode in headless window; do
  flag=""
  if [ "$mode" = headless ]; then flag="--headless"; fi
  # The video tips count as seen: on a loaded machine the window's frames are long, and the first tip
  # (after 20 s of game time) would otherwise open over the map list before the session ends.
  mkdir -p "$work/$mode-data"
  printf '{"TipShown_0": 1, "TipShown_1": 1, "TipShown_2": 1, "TipShown_3": 1, "TipShown_4": 1, "UI_ScrollHintShown": 1}\n' \
    > "$work/$mode-data/prefs.json"
  "$bin" $flag --frames 230 --seed 5 --scene Sandbox --data-dir "$work/$mode-data" \
    --input "$data/game/map_session.json" --dump "$work/$mode-dump.json" --screenshot "$work/$mode.png" \
    2> "$work/$mode.log"
  grep -q '\[SaveSystem\] Map saved (save_1.json): 4 objects.' "$work/$mode.log"
  grep -q '\[GameManager\] Scene wiped and reloaded last active map.' "$work/$mode.log"
  for gesture in TAP SWIPE PINCH_START PINCH_OUT PINCH_END; do
    grep -q "\[TouchRecord\] $gesture " "$work/$mode.log"
  done
  python3 - "$work/$mode-data/save_1.json" "$work/$mode-dump.json" <<'PY'
import json, sys
saved = json.load(open(sys.argv[1]))
dump = json.load(open(sys.argv[2]))
sandbox = [o for o in dump if o["tag"] in ("Block", "Object") and "/" not in o["path"]]
names = sorted(o["name"] for o in sandbox)
want = sorted(o["prefabName"] for o in saved["objects"])
assert names == want, f"objects {names}, saved {want}"
for s in saved["objects"]:
    p = s["position"]
    near = [o for o in sandbox if o["name"] == s["prefabName"] and
            abs(o["position"][0] - p["x"]) < 0.05 and abs(o["position"][1] - p["y"]) < 0.05]
    assert near, f"{s['prefabName']} is not where it was saved ({p})"
cam = next(o for o in dump if o["path"] == "Main Camera")
c = saved["cameraPos"]
assert abs(cam["position"][0] - c["x"]) < 1e-3 and abs(cam["position"][1] - c["y"]) < 1e-3, (cam["position"], c)
assert abs(cam["orthographicSize"] - saved["cameraZoom"]) < 1e-3, (cam["orthographicSize"], saved["cameraZoom"])
assert c["x"] > 1 and abs(saved["cameraZoom"] - 8) > 0.5, "the drag, the wheel and the pinch moved the saved camera"
PY
done
echo "map session: saved, cleaned and loaded back, headless and in a window"
