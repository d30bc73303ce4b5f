#!/bin/sh
# Scripted sessions of the game shell, through the game binary: the first video tip opens by itself
# after its time of play with its clip copied and playing and the game paused, stays open until its
# button closes it and never opens again; a tip opened in a window plays too; the night map from the
# map list brings the night with its lights; the quality preset follows the device.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "shell session: $*"; exit 1; }
# The dump's entry of an object by its path: the lines from its path to its components.
entry() { grep -A9 "\"path\": \"$2\"" "$work/$1"; }

# 1. The first tip opens after 20 s of play (frame 1200): clip copied and playing, the crate dropped
#    just before it hangs in the air while the tip is open.
"$bin" --headless --frames 1300 --seed 3 --scene Sandbox --data-dir "$work/data" --input "$data/game/tips_first.json" \
  --dump "$work/first.json" --screenshot "$work/tip.png" 2>"$work/first.log"
grep -q "Copying video from .*videos/tip_blocks.mp4 to $work/data/videos/tip_blocks.mp4" "$work/first.log" \
  || fail "the clip was not copied"
grep -q "Playing video from: $work/data/videos/tip_blocks.mp4" "$work/first.log" || fail "the clip did not play"
cmp -s "$work/data/videos/tip_blocks.mp4" "$data/../../content/videos/tip_blocks.mp4" || fail "the copy differs"
entry first.json "UI/Tips/Tip1" | grep -q '"active": true' || fail "the first tip is not open"
entry first.json "UI/Tips/Tip2" | grep -q '"active": false' || fail "the second tip opened too"
crate_y=$(entry first.json "Crate(Clone)" | grep -A2 '"position"' | sed -n 3p | tr -d ' ,')
awk "BEGIN { exit !($crate_y > 6) }" || fail "the crate fell while the tip was open (y $crate_y)"
test -s "$work/tip.png"

# 2. The next start: it opens again (it was never closed) and its button closes it for good; the copy
#    made before is played without copying.
"$bin" --headless --frames 1300 --seed 3 --scene Sandbox --data-dir "$work/data" --input "$data/game/tips_close.json" \
  --dump "$work/closed.json" 2>"$work/closed.log"
grep -q "Copying video" "$work/closed.log" && fail "the clip was copied again"
grep -q "Playing video from" "$work/closed.log" || fail "the tip did not open again before it was closed"
entry closed.json "UI/Tips/Tip1" | grep -q '"active": false' || fail "the close button left the tip open"
grep -q '"TipShown_0": 1' "$work/data/prefs.json" || fail "the tip was not stored as seen"

# 3. The start after: the seen tip stays closed past its time.
"$bin" --headless --frames 1300 --seed 3 --scene Sandbox --data-dir "$work/data" --input "$data/game/tips_close.json" \
  --dump "$work/seen.json" 2>"$work/seen.log"
grep -q "Playing video" "$work/seen.log" && fail "a seen tip opened again"
entry seen.json "UI/Tips/Tip1" | grep -q '"active": false' || fail "a seen tip is open"

# 4. In a window (SDL's dummy video driver when there is no display): a tip opened by its command plays.
"$bin" --frames 90 --seed 3 --scene Sandbox --data-dir "$work/window" --input "$data/game/tips_window.json" \
  --dump "$work/window.json" --screenshot "$work/window.png" 2>"$work/window.log"
grep -q "Playing video from: $work/window/videos/tip_drag.mp4" "$work/window.log" || fail "no clip in the window"
entry window.json "UI/Tips/Tip2" | grep -q '"active": true' || fail "the tip is not open in the window"
test -s "$work/window.png"

# 5. The night map from the map list: night falls with it, its lights on the lights layer.
"$bin" --headless --frames 200 --seed 3 --scene Sandbox --data-dir "$work/night" --input "$data/game/night_map.json" \
  --dump "$work/night.json" --screenshot "$work/night.png" 2>"$work/night.log"
grep -q "Map loading complete: Night" "$work/night.log" || fail "the night map did not load"
for p in DarknessOverlay/LightCamera DarknessOverlay/OverlayCamera DarknessOverlay/DarknessQuad MapLooks/Night/Backdrop/Night; do
  entry night.json "$p" | grep -q '"active": true' || fail "$p is off on the night map"
done
entry night.json "Lantern/Light" | grep -q '"layer": 11' || fail "the lantern's light is not on the lights layer"
entry night.json "MapLooks/Night/Backdrop/Night/Window0" | grep -q '"layer": 11' || fail "the window's light is not on the lights layer"
test -s "$work/night.png"

# 6. The quality preset follows the device: this machine reports what it is and gets its preset.
grep -q "\[QualityController\] LowEndDevice: " "$work/night.log" || fail "no device detection"
grep -q "\[QualityController\] Применены" "$work/night.log" || fail "no preset applied"
echo "shell session: the tip opened once with its clip and paused the game, also in a window; the night map is night with its lights"
