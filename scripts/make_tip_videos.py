#!/usr/bin/env python3
"""Makes the video tips' clips (content/videos/tip_*.mp4) from scripted runs of the game itself.

Each clip is a scripted sandbox session: the game is run headless once per picture, up to that
picture's frame (runs are deterministic with their seed), its last frame written with --screenshot,
and the pictures are encoded with the ffmpeg command line (package "ffmpeg", a development tool:
VB_DEV_TOOLS=1 scripts/install-deps). The game plays the clips with its own player (FFmpeg's
libraries); a content test checks that every clip a tip names decodes.

    scripts/make_tip_videos.py [--bin build/vorblen] [--only tip_drag]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.path.join(ROOT, "content", "videos")
FPS = 12            # pictures per second of the clip
STEP = 5            # game frames (1/60 s each) between pictures: real speed at 12 pictures per second
HOLD = 1.0          # seconds the last picture stays
SIZE = (640, 360)   # the tip panel's video area


def tap_ui(frame, path):
    return [{"frame": frame, "type": "press", "ui": path}, {"frame": frame + 1, "type": "release", "ui": path}]


def tap(frame, x, y):
    return [{"frame": frame, "type": "press", "world": [x, y]}, {"frame": frame + 1, "type": "release", "world": [x, y]}]


def drag(frame, start, end, frames):
    ev = [{"frame": frame, "type": "press", "world": list(start)}]
    for i in range(1, frames):
        t = i / frames
        ev.append({"frame": frame + i, "type": "move",
                   "world": [start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t]})
    ev.append({"frame": frame + frames, "type": "release", "world": list(end)})
    return ev


MENU = "UI/SpawnMenu"
WOOD, STONE, GLASS = (f"{MENU}/Panels/Blocks/{m}" for m in ("Wood", "Stone", "Glass"))
PROPS = f"{MENU}/Panels/Props/Items"
ADVICE = tap_ui(2, "UI/AdvicePanel/Ok")


def blocks_clip():
    """A small house: three bars, two columns, a stone roof and a glass window, placed one by one."""
    ev = ADVICE + tap_ui(8, f"{WOOD}/Wood_Bar3")
    f = 14
    for x in (-6, -3, 0):
        ev += tap(f, x, 0.5)
        f += 10
    ev += tap_ui(f, f"{WOOD}/Wood_Column3")
    f += 6
    for x in (-7, 1):
        ev += tap(f, x, 2.5)
        f += 10
    ev += tap_ui(f, f"{MENU}/Panels/Blocks/SubTabs/StoneTab") + tap_ui(f + 4, f"{STONE}/Stone_Tee")
    ev += tap(f + 10, -3, 5)
    ev += tap_ui(f + 20, f"{MENU}/Panels/Blocks/SubTabs/GlassTab") + tap_ui(f + 24, f"{GLASS}/Glass_Square")
    ev += tap(f + 30, -3, 2.5)
    return ev, 4, f + 60


def drag_clip():
    """Glass and a television in a row; a crate dragged and thrown into them breaks them."""
    ev = ADVICE + tap_ui(6, f"{MENU}/Tabs/PropsTab")
    f = 10
    for item, x, y in (("Bottle", 4, 0.5), ("Vase", 5.5, 0.5), ("TV", 7.5, 0.6), ("Crate", -6, 1)):
        ev += tap_ui(f, f"{PROPS}/{item}") + tap(f + 4, x, y)
        f += 10
    # Lifted slowly, then swung to the right and let go: it flies into the row.
    lift = drag(f + 20, (-6, 0), (-7, 0.8), 16)[:-1]
    swing = drag(f + 36, (-7, 0.8), (-1, 0.8), 12)[1:]
    ev += lift + swing
    return ev, f, f + 36 + 12 + 100


def depth_clip():
    """A stone wall at the back and glass in front; a ball falls through both and lands on the ground."""
    ev = ADVICE + tap_ui(6, f"{MENU}/Panels/Blocks/SubTabs/StoneTab") + tap_ui(10, f"{STONE}/Stone_Square")
    ev += tap_ui(14, "UI/RightBar/DepthButton")  # middle -> back
    f = 20
    for x, y in ((-4, 1.5), (-2, 1.5), (0, 1.5), (2, 1.5), (-4, 3.5), (-2, 3.5), (0, 3.5), (2, 3.5)):
        ev += tap(f, x, y)
        f += 6
    ev += tap_ui(f, f"{MENU}/Panels/Blocks/SubTabs/GlassTab") + tap_ui(f + 4, f"{GLASS}/Glass_Square")
    # A new block starts at the middle depth: twice to the front.
    ev += tap_ui(f + 8, "UI/RightBar/DepthButton") + tap_ui(f + 12, "UI/RightBar/DepthButton")
    f += 18
    for x, y in ((-1, 1.5), (1, 1.5), (-1, 3.5), (1, 3.5)):
        ev += tap(f, x, y)
        f += 6
    ev += tap_ui(f + 4, f"{MENU}/Tabs/PropsTab") + tap_ui(f + 8, f"{PROPS}/Ball") + tap(f + 14, 0, 9)
    return ev, 4, f + 14 + 90


def time_clip():
    """Props dropped from high up, then slow motion: they fall and break at a third of the speed."""
    ev = ADVICE + tap_ui(6, f"{MENU}/Tabs/PropsTab")
    f = 10
    for item, x in (("Crate", -5), ("Vase", -2), ("Watermelon", 1), ("TV", 4)):
        ev += tap_ui(f, f"{PROPS}/{item}") + tap(f + 4, x, 7.5)
        f += 8
    ev += tap_ui(f, "UI/RightBar/Speed")
    return ev, 8, f + 300


CLIPS = {"tip_blocks": blocks_clip, "tip_drag": drag_clip, "tip_depth": depth_clip, "tip_time": time_clip}


def render(binary, name, events, first, last, work):
    script = os.path.join(work, f"{name}.json")
    with open(script, "w") as f:
        json.dump(events, f)
    pictures = list(range(first, last + 1, STEP))
    for i, frame in enumerate(pictures):
        shot = os.path.join(work, f"{name}_{i:04d}.png")
        data = os.path.join(work, f"data_{name}")
        shutil.rmtree(data, ignore_errors=True)
        subprocess.run([binary, "--headless", "--frames", str(frame + 1), "--seed", "7", "--scene", "Sandbox",
                        "--data-dir", data, "--input", script, "--screenshot", shot],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(f"\r{name}: picture {i + 1}/{len(pictures)}", end="", flush=True)
    print()
    os.makedirs(OUT, exist_ok=True)
    target = os.path.join(OUT, f"{name}.mp4")
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-framerate", str(FPS),
                    "-i", os.path.join(work, f"{name}_%04d.png"),
                    "-vf", f"scale={SIZE[0]}:{SIZE[1]}:flags=lanczos,tpad=stop_mode=clone:stop_duration={HOLD}",
                    "-c:v", "libx264", "-profile:v", "baseline", "-preset", "slow", "-crf", "31",
                    "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-an", target], check=True)
    print(f"{name}: {os.path.relpath(target, ROOT)}, {os.path.getsize(target) // 1024} KB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "vorblen"), help="the game binary")
    parser.add_argument("--only", choices=sorted(CLIPS), help="make one clip")
    args = parser.parse_args()
    if not shutil.which("ffmpeg"):
        sys.exit("make_tip_videos: the ffmpeg command line is needed (VB_DEV_TOOLS=1 scripts/install-deps)")
    with tempfile.TemporaryDirectory(prefix="vorblen-tips-") as work:
        for name, clip in CLIPS.items():
            if args.only and name != args.only:
                continue
            events, first, last = clip()
            render(os.path.abspath(args.bin), name, events, first, last, work)


if __name__ == "__main__":
    main()
