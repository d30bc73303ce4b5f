#!/usr/bin/env python3
"""Regenerates the game's content into a temporary folder and fails when it differs from what is
committed: a generated file changed by hand, a generator changed without regenerating, or a file left
behind in a generated folder that no generator writes any more."""
import difflib
import os
import sys
import tempfile

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import vbgen  # noqa: E402


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    content = os.path.join(ROOT, "content")
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        written = vbgen.generate(tmp)
        for rel in written:
            mine, theirs = os.path.join(content, rel), os.path.join(tmp, rel)
            if not os.path.exists(mine):
                problems.append(f"{rel}: generated but not committed")
                continue
            if read(mine) != read(theirs):
                diff = difflib.unified_diff(read(mine).decode("utf-8", "replace").splitlines(),
                                            read(theirs).decode("utf-8", "replace").splitlines(),
                                            f"content/{rel} (committed)", f"content/{rel} (generated)", lineterm="", n=1)
                problems.append(f"{rel}: differs from what the generators write\n" + "\n".join(list(diff)[:16]))
    generated = set(written)
    for owned in vbgen.OWNED:
        path = os.path.join(content, owned)
        if os.path.isdir(path):
            for folder, _dirs, files in os.walk(path):
                for f in files:
                    rel = os.path.relpath(os.path.join(folder, f), content).replace(os.sep, "/")
                    if rel not in generated:
                        problems.append(f"{rel}: in a generated folder but no generator writes it")
    if problems:
        print("\n".join(problems))
        print(f"\n{len(problems)} problem(s). Run scripts/gen_content.py and commit what it writes.")
        return 1
    print(f"generated content: {len(written)} files agree with the generators")
    return 0


if __name__ == "__main__":
    sys.exit(main())
