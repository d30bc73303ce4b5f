#!/usr/bin/env python3
"""Writes the generated part of the game's content: blocks, props, the sandbox scene with its interface
templates, their sprites (SVG) and texts, and the build list. The generators are the modules of
scripts/vbgen/, one per subsystem.

    scripts/gen_content.py               # into the repository's content/
    scripts/gen_content.py --out DIR     # into another content folder (DIR/sprites/..., DIR/templates/...)
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vbgen  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content"), help="the content folder to write")
    args = parser.parse_args()
    written = vbgen.generate(os.path.abspath(args.out))
    print(f"gen_content: {len(written)} files written to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
