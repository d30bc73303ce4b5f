#!/usr/bin/env python3
"""Writes the generated part of the game's content: block and prop templates with their sprites.

The blocks are the eight shapes below over four materials; each block's cells are baked from its
shape drawing (rows top to bottom, 'P' the pivot cell, 'X' another cell), the same way the game's
authoring command does. Run from the repository root: scripts/gen_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

SHAPES = [
    ("Cube", "P", "cube"),
    ("Bar2", "PX", "short bar"),
    ("Bar3", "XPX", "bar"),
    ("Plank4", "XPXX", "long bar"),
    ("Column3", "X\nX\nP", "column"),
    ("Corner", "X\nX\nPX", "corner"),
    ("Tee", "XXX\n.X.\n.P.", "T-piece"),
    ("Square", "XX\nPX", "square"),
    ("Stairs", "..X\n.XX\nPXX", "stairs"),
]

# name, display, density per cell (kg), break force, break sound, debris colours, cell sprite shapes
MATERIALS = [
    ("Wood", "Wooden", 3.0, 700, "wood_break", ["#b07a3c", "#8c5c2a", "#d19a55"]),
    ("Stone", "Stone", 9.0, 2500, "stone_break", ["#8d8d8d", "#6e6e6e", "#a9a9a0"]),
    ("Metal", "Metal", 14.0, 6000, "metal_clank", ["#9aa7b1", "#6c7a86", "#c4cdd4"]),
    ("Glass", "Glass", 2.0, 40, "glass_shatter", ["#bfe6ff", "#e8f7ff", "#8fd0f2"]),
]

CELL_SPRITES = {
    "Wood": [
        {"type": "rect", "fill": {"gradient": "linear", "from": [0, 0], "to": [0, 1],
                                  "stops": [[0, "#9c6a32"], [1, "#c48a48"]]},
         "outline": "#5a3a17", "outlineWidth": 0.06},
        {"type": "line", "points": [[0.06, 0.36], [0.94, 0.36]], "width": 0.04, "color": "#7a4f22"},
        {"type": "line", "points": [[0.06, 0.68], [0.94, 0.68]], "width": 0.04, "color": "#7a4f22"},
        {"type": "circle", "center": [0.72, 0.52], "radius": 0.05, "fill": "#6e4520"},
    ],
    "Stone": [
        {"type": "rect", "fill": "#8a8a86", "outline": "#4f4f4c", "outlineWidth": 0.06},
        {"type": "line", "points": [[0.06, 0.5], [0.94, 0.5]], "width": 0.04, "color": "#5f5f5b"},
        {"type": "line", "points": [[0.5, 0.5], [0.5, 0.94]], "width": 0.04, "color": "#5f5f5b"},
        {"type": "line", "points": [[0.3, 0.06], [0.3, 0.5]], "width": 0.04, "color": "#5f5f5b"},
        {"type": "rect", "rect": [0.1, 0.58, 0.3, 0.08], "fill": "#a3a39e"},
    ],
    "Metal": [
        {"type": "rect", "fill": {"gradient": "linear", "from": [0, 1], "to": [1, 0],
                                  "stops": [[0, "#c9d2d9"], [0.5, "#8e9ba6"], [1, "#6d7a85"]]},
         "outline": "#3f4850", "outlineWidth": 0.06},
        {"type": "circle", "center": [0.16, 0.16], "radius": 0.05, "fill": "#4a545c"},
        {"type": "circle", "center": [0.84, 0.16], "radius": 0.05, "fill": "#4a545c"},
        {"type": "circle", "center": [0.16, 0.84], "radius": 0.05, "fill": "#4a545c"},
        {"type": "circle", "center": [0.84, 0.84], "radius": 0.05, "fill": "#4a545c"},
    ],
    "Glass": [
        {"type": "rect", "fill": "#bfe6ffa0", "outline": "#6fb8e0", "outlineWidth": 0.06},
        {"type": "line", "points": [[0.2, 0.75], [0.45, 0.9]], "width": 0.05, "color": "#ffffffd0"},
        {"type": "line", "points": [[0.18, 0.58], [0.6, 0.86]], "width": 0.03, "color": "#ffffffa0"},
    ],
}

# Props: name, display, mass, break force, collider, sprite size, sound, debris colours, shapes
PROPS = [
    ("Crate", "Crate", 3.0, 80, ("box", [1, 1]), [1, 1], "wood_break", ["#b07a3c", "#8c5c2a"], [
        {"type": "rect", "fill": "#b07a3c", "outline": "#5a3a17", "outlineWidth": 0.08},
        {"type": "line", "points": [[0.1, 0.1], [0.9, 0.9]], "width": 0.08, "color": "#7a4f22"},
        {"type": "line", "points": [[0.1, 0.9], [0.9, 0.1]], "width": 0.08, "color": "#7a4f22"},
    ]),
    ("Barrel", "Barrel", 5.0, 150, ("box", [0.8, 1.1]), [0.8, 1.1], "wood_break", ["#8c5c2a", "#5d6770"], [
        {"type": "roundedRect", "rect": [0, 0, 0.8, 1.1], "radius": 0.12, "fill": "#9b6531", "outline": "#4b2e12",
         "outlineWidth": 0.05},
        {"type": "rect", "rect": [0, 0.16, 0.8, 0.08], "fill": "#5d6770"},
        {"type": "rect", "rect": [0, 0.86, 0.8, 0.08], "fill": "#5d6770"},
        {"type": "line", "points": [[0.27, 0.26], [0.27, 0.84]], "width": 0.03, "color": "#6e4520"},
        {"type": "line", "points": [[0.53, 0.26], [0.53, 0.84]], "width": 0.03, "color": "#6e4520"},
    ]),
    ("Ball", "Ball", 0.6, 1000, ("circle", 0.45), [0.9, 0.9], "wood_break", ["#e84a3c", "#ffffff"], [
        {"type": "circle", "fill": {"gradient": "radial", "center": [0.32, 0.6], "radius": 0.6,
                                    "stops": [[0, "#ff8a7a"], [1, "#c8302a"]]},
         "outline": "#7a1410", "outlineWidth": 0.04},
        {"type": "line", "points": [[0.08, 0.45], [0.82, 0.45]], "width": 0.05, "color": "#ffffff"},
    ]),
    ("Plank", "Plank", 2.0, 60, ("box", [3, 0.3]), [3, 0.3], "wood_break", ["#c48a48", "#9c6a32"], [
        {"type": "rect", "fill": "#c48a48", "outline": "#6e4520", "outlineWidth": 0.04},
        {"type": "line", "points": [[0.2, 0.15], [2.8, 0.15]], "width": 0.02, "color": "#9c6a32"},
    ]),
    ("Tyre", "Tyre", 4.0, 1000, ("circle", 0.6), [1.2, 1.2], "metal_clank", ["#2a2a2a", "#555555"], [
        {"type": "circle", "fill": "#262626", "outline": "#111111", "outlineWidth": 0.05},
        {"type": "circle", "radius": 0.34, "fill": "#8d949a", "outline": "#3a3a3a", "outlineWidth": 0.04},
        {"type": "circle", "radius": 0.1, "fill": "#55595d"},
    ]),
    ("Bottle", "Bottle", 0.5, 8, ("box", [0.3, 0.8]), [0.3, 0.8], "glass_shatter", ["#5fbf6a", "#b8f0c0"], [
        {"type": "roundedRect", "rect": [0, 0, 0.3, 0.55], "radius": 0.08, "fill": "#3f9f55c0",
         "outline": "#226b32", "outlineWidth": 0.02},
        {"type": "rect", "rect": [0.1, 0.5, 0.1, 0.3], "fill": "#3f9f55c0"},
        {"type": "line", "points": [[0.07, 0.1], [0.07, 0.45]], "width": 0.025, "color": "#ffffff90"},
    ]),
    ("Vase", "Vase", 1.0, 12, ("box", [0.6, 0.8]), [0.6, 0.8], "glass_shatter", ["#3a6fd8", "#f0f0f0"], [
        {"type": "polygon", "points": [[0.18, 0], [0.42, 0], [0.56, 0.35], [0.42, 0.68], [0.46, 0.8],
                                       [0.14, 0.8], [0.18, 0.68], [0.04, 0.35]],
         "fill": "#f2f2ee", "outline": "#2b55a8", "outlineWidth": 0.03},
        {"type": "line", "points": [[0.08, 0.35], [0.52, 0.35]], "width": 0.05, "color": "#3a6fd8"},
    ]),
    ("Watermelon", "Watermelon", 3.0, 25, ("circle", 0.5), [1.1, 0.9], "wood_break", ["#e03a3a", "#2e8a3a", "#111111"], [
        {"type": "ellipse", "radii": [0.55, 0.45], "fill": "#2e8a3a", "outline": "#174a1e", "outlineWidth": 0.04},
        {"type": "line", "points": [[0.2, 0.2], [0.35, 0.75]], "width": 0.06, "color": "#8fd16a"},
        {"type": "line", "points": [[0.55, 0.08], [0.55, 0.82]], "width": 0.06, "color": "#8fd16a"},
        {"type": "line", "points": [[0.9, 0.2], [0.75, 0.75]], "width": 0.06, "color": "#8fd16a"},
    ]),
    ("Brick", "Brick", 2.5, 120, ("box", [1, 0.5]), [1, 0.5], "stone_break", ["#b5462d", "#8a3220"], [
        {"type": "rect", "fill": "#b5462d", "outline": "#6b2416", "outlineWidth": 0.04},
        {"type": "circle", "center": [0.3, 0.25], "radius": 0.06, "fill": "#8a3220"},
        {"type": "circle", "center": [0.7, 0.25], "radius": 0.06, "fill": "#8a3220"},
    ]),
    ("TV", "Old TV", 6.0, 50, ("box", [1.2, 1]), [1.2, 1], "glass_shatter", ["#444444", "#9fd3ff", "#222222"], [
        {"type": "roundedRect", "rect": [0, 0, 1.2, 1], "radius": 0.08, "fill": "#4a4038", "outline": "#1f1a16",
         "outlineWidth": 0.04},
        {"type": "roundedRect", "rect": [0.1, 0.12, 0.8, 0.76], "radius": 0.1,
         "fill": {"gradient": "radial", "center": [0.4, 0.6], "radius": 0.6, "stops": [[0, "#9fd3ff"], [1, "#2f4f66"]]}},
        {"type": "circle", "center": [1.05, 0.7], "radius": 0.05, "fill": "#c9a86a"},
        {"type": "circle", "center": [1.05, 0.5], "radius": 0.05, "fill": "#c9a86a"},
    ]),
]


def bake(matrix):
    """The cells of a shape drawing, as the game bakes them."""
    rows = [r for r in matrix.replace("\r", "\n").split("\n") if r]
    rows.reverse()
    pr = pc = 0
    found = False
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch.upper() == "P":
                pr, pc, found = r, c, True
                break
        if found:
            break
    cells = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch.upper() in ("P", "X"):
                cells.append([c - pc, r - pr])
    return cells


def write(path, data):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def sprite(size, shapes, ppu=64):
    return {"size": size, "pixelsPerUnit": ppu, "shapes": shapes}


def icon_for_cells(cells, shapes_per_cell):
    """A 1 x 1 sprite that shows the cells of a shape, each drawn like the material's cell."""
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    w = max(xs) - min(xs) + 1
    h = max(ys) - min(ys) + 1
    scale = 0.9 / max(w, h)
    ox = (1 - w * scale) / 2
    oy = (1 - h * scale) / 2
    out = []
    for cx, cy in cells:
        x0 = ox + (cx - min(xs)) * scale
        y0 = oy + (cy - min(ys)) * scale
        out.append({"type": "rect", "rect": [x0, y0, scale, scale], "fill": shapes_per_cell["fill"],
                    "outline": shapes_per_cell["outline"], "outlineWidth": 0.03})
    return sprite([1, 1], out, 96)


ICON_COLOURS = {
    "Wood": {"fill": "#b98044", "outline": "#5a3a17"},
    "Stone": {"fill": "#8a8a86", "outline": "#4f4f4c"},
    "Metal": {"fill": "#9aa7b1", "outline": "#3f4850"},
    "Glass": {"fill": "#bfe6ffc0", "outline": "#6fb8e0"},
}


def main():
    names = []
    for mat, display, density, bforce, sound, debris in MATERIALS:
        write(f"sprites/blocks/cell_{mat.lower()}.json", sprite([1, 1], CELL_SPRITES[mat]))
        for shape, matrix, shape_display in SHAPES:
            cells = bake(matrix)
            name = f"{mat}_{shape}"
            names.append(name)
            # One collider per cell on the block itself (so the block's depth layer is the colliders'
            # layer), one sprite per cell on a child.
            children = []
            colliders = []
            for i, (cx, cy) in enumerate(cells):
                colliders.append({"type": "BoxCollider2D", "size": [1, 1], "offset": [cx, cy]})
                children.append({
                    "name": f"Cell{i}", "position": [cx, cy, 0],
                    "components": [{"type": "SpriteRenderer", "sprite": f"cell_{mat.lower()}"}],
                })
            write(f"templates/blocks/{name}.json", {
                "tag": "Block",
                "components": [
                    {"type": "Rigidbody2D", "mass": round(density * len(cells), 2)}] + colliders + [
                    {"type": "AudioSource", "playOnAwake": False},
                    {"type": "Block", "shapeMatrix": matrix, "occupiedOffsets": cells,
                     "customRenderers": [{"ref": f"Cell{i}"} for i in range(len(cells))],
                     "objectName": f"{display} {shape_display}", "breakForce": bforce, "sounds": [sound],
                     "soundEffect": {"template": "SoundEffect"}, "debrisColors": debris},
                ],
                "children": children,
            })
            write(f"sprites/icons/icon_{name.lower()}.json", icon_for_cells(cells, ICON_COLOURS[mat]))
    for name, display, mass, bforce, collider, size, sound, debris, shapes in PROPS:
        write(f"sprites/props/{name.lower()}.json", sprite(size, shapes))
        if collider[0] == "box":
            col = {"type": "BoxCollider2D", "size": collider[1]}
        else:
            col = {"type": "CircleCollider2D", "radius": collider[1]}
        comps = [
            {"type": "Rigidbody2D", "mass": mass},
            col,
            {"type": "SpriteRenderer", "sprite": name.lower()},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "ObjectA", "objectName": display, "breakForce": bforce, "sounds": [sound],
             "soundEffect": {"template": "SoundEffect"}, "debrisColors": debris},
        ]
        if name in ("Ball", "Tyre"):
            comps[1]["bounciness"] = 0.6 if name == "Ball" else 0.3
        write(f"templates/props/{name}.json", {"tag": "Object", "components": comps})


if __name__ == "__main__":
    main()
