"""Where the generators write: a content folder (the repository's, or another for checks)."""
import json
import os


class Output:
    def __init__(self, root):
        self.root = root
        self.written = []  # paths relative to root, in the order written

    def _path(self, rel):
        if rel in self.written:
            raise ValueError(f"{rel} is written twice")
        self.written.append(rel)
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def json(self, rel, data):
        with open(self._path(rel), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")

    def text(self, rel, text):
        with open(self._path(rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    def sprite(self, folder, name, svg):
        """A sprite: content/sprites/<folder>/<name>.svg."""
        self.text(f"sprites/{folder}/{name}.svg", svg.text())
