#!/bin/sh
# Scripted sessions in the sandbox with the house ads: a rewarded-locked item is tapped, its ad is
# watched to the end and closed, and a tap places the item; with no fill the item stays locked; with
# the network refused the no-connection wall shows instead of the ad. Each is played headless and
# then in a window.
# Arguments: the vorblen binary, the test data folder, a work folder.
set -eu
bin=$1; data=$2; work0=$3
rm -rf "$work0"
run() {  # name, HouseAds settings, NetworkConfig settings
  mkdir -p "$work/$1/settings"
  echo "$2" > "$work/$1/settings/HouseAds.json"
  echo "$3" > "$work/$1/settings/NetworkConfig.json"
  "$bin" $flag --frames 150 --seed 3 --scene Sandbox --data-dir "$work/$1" \
    --input "$data/game/rewarded_play.json" --dump "$work/$1/dump.json" --screenshot "$work/$1/shot.png" \
    > "$work/$1/log.txt" 2>&1
}
quick='"loadSeconds": 0.1, "banner": {"fill": false}'
offline='{"timeApiUrl": "http://127.0.0.1:9/", "connectivityCheckUrl": "http://127.0.0.1:9/"}'
online='{"timeApiUrl": "http://127.0.0.1:9/"}'
count() { grep -c "\"name\": \"$2\"" "$work/$1/dump.json" || true; }
active() { grep -A4 "\"path\": \"$2\"" "$work/$1/dump.json" | grep -c '"active": true' || true; }

for mode in headless window; do
work=$work0/$mode
flag=""
if [ "$mode" = headless ]; then flag="--headless"; fi

run fill "{$quick, \"rewarded\": {\"watchSeconds\": 1}}" "$online"
test "$(count fill 'GoldCrate(Clone)')" -eq 1            # watched to the end: the item armed and placed
grep -q 'Rewarded REWARD GRANTED' "$work/fill/log.txt"
grep -q '"source":"applovin_max_sdk"' "$work/fill/attribution_revenue.jsonl"
grep -q '"event":"ad_impression"' "$work/fill/analytics_events.jsonl"

run nofill "{$quick, \"rewarded\": {\"fill\": false}}" "$online"
test "$(count nofill 'GoldCrate(Clone)')" -eq 0          # no fill: nothing armed, nothing placed
grep -q 'HandleAdFailure reason:rewarded_failed_callback' "$work/nofill/log.txt"

run offline "{$quick}" "$offline"
test "$(active offline 'UI/NoConnection')" -eq 1         # the wall is up
test "$(count offline 'GoldCrate(Clone)')" -eq 0
grep -q '"event":"open_noconnection_wall"' "$work/offline/analytics_events.jsonl"
done
echo "ads session (headless and in a window): the rewarded item armed after its ad, stayed locked without fill, and the wall showed offline"
