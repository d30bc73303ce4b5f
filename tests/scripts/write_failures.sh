#!/bin/sh
# Files written at exit (--screenshot, --dump): a write that fails, on a full disk or with a folder in
# the way, is an error with a message and a non-zero exit, and leaves neither a partial file nor a
# temporary one; an earlier file of that name is kept as it was.
# Arguments: the vorblen binary, a work folder.
set -u
bin=$1; work=$2
rm -rf "$work"
mkdir -p "$work/out"
out=$work/out
fail() { echo "write failures: $*"; cat "$work/err.txt"; exit 1; }
run() { "$bin" --headless --frames 2 --seed 1 --data-dir "$work/data" "$@" 2>"$work/err.txt"; }
expect_failure() {  # what, expected message, options...
  what=$1; message=$2; shift 2
  run "$@"; rc=$?
  [ "$rc" -eq 1 ] || fail "$what: exit $rc, not 1"
  grep -q "$message" "$work/err.txt" || fail "$what: no message '$message'"
}

# A full disk: links to /dev/full, in a folder of our own, so nothing in /dev is ever replaced.
ln -s /dev/full "$out/full.png"
ln -s /dev/full "$out/full.json"
expect_failure "screenshot to a full disk" "could not write the screenshot $out/full.png" --screenshot "$out/full.png"
grep -q "No space left on device" "$work/err.txt" || fail "the reason is not told"
expect_failure "dump to a full disk" "could not write $out/full.json" --dump "$out/full.json"

# A disk that fills up part way through the file: a file size limit (8 blocks, far below a PNG of
# the screen) with its signal ignored fails the write as a full disk does.
printf 'old' > "$out/shot.png"
(trap '' XFSZ; ulimit -f 8; expect_failure "screenshot cut short" "could not write the screenshot" --screenshot "$out/shot.png") || exit 1
[ "$(cat "$out/shot.png")" = old ] || fail "the earlier screenshot was changed"

# A folder where the file should go.
mkdir "$out/folder.png"
expect_failure "screenshot over a folder" "could not write the screenshot" --screenshot "$out/folder.png"

leftovers=$(ls -A "$out" | grep -v -x -e full.png -e full.json -e shot.png -e folder.png)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

# And a write that can succeed does.
run --screenshot "$out/good.png" --dump "$out/good.json" || fail "a good run failed"
[ "$(head -c 4 "$out/good.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "good.png is not a PNG"
grep -q '"path": "Main Camera"' "$out/good.json" || fail "good.json lacks the camera"
echo "write failures: refused with a message, nothing partial left"
