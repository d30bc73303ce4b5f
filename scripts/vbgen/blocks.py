"""Building blocks: nine shapes over four materials, their cell sprites and spawn-menu icons.

Each block's cells are baked from its shape drawing (rows top to bottom, 'P' the pivot cell, 'X' another
cell), the same way the game's authoring command does.
"""
from .svg import Svg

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

# name, display, density per cell (kg), break force, break sound, debris colours
MATERIALS = [
    ("Wood", "Wooden", 3.0, 700, "wood_break", ["#b07a3c", "#8c5c2a", "#d19a55"]),
    ("Stone", "Stone", 9.0, 2500, "stone_break", ["#8d8d8d", "#6e6e6e", "#a9a9a0"]),
    ("Metal", "Metal", 14.0, 6000, "metal_clank", ["#9aa7b1", "#6c7a86", "#c4cdd4"]),
    ("Glass", "Glass", 2.0, 40, "glass_shatter", ["#bfe6ff", "#e8f7ff", "#8fd0f2"]),
]

MATERIAL_RU = {"Wooden": "Деревянный", "Stone": "Каменный", "Metal": "Металлический", "Glass": "Стеклянный"}
SHAPE_RU = {"cube": "куб", "short bar": "брусок", "bar": "балка", "long bar": "длинная балка", "column": "столб",
            "corner": "уголок", "T-piece": "тавр", "square": "квадрат", "stairs": "ступени"}


def cell_wood(d):
    d.rect(fill=d.linear((0, 0), (0, 1), [(0, "#9c6a32"), (1, "#c48a48")]), outline="#5a3a17", outline_width=0.06)
    d.line([(0.06, 0.36), (0.94, 0.36)], 0.04, "#7a4f22")
    d.line([(0.06, 0.68), (0.94, 0.68)], 0.04, "#7a4f22")
    d.circle((0.72, 0.52), 0.05, fill="#6e4520")


def cell_stone(d):
    d.rect(fill="#8a8a86", outline="#4f4f4c", outline_width=0.06)
    d.line([(0.06, 0.5), (0.94, 0.5)], 0.04, "#5f5f5b")
    d.line([(0.5, 0.5), (0.5, 0.94)], 0.04, "#5f5f5b")
    d.line([(0.3, 0.06), (0.3, 0.5)], 0.04, "#5f5f5b")
    d.rect(0.1, 0.58, 0.3, 0.08, fill="#a3a39e")


def cell_metal(d):
    d.rect(fill=d.linear((0, 1), (1, 0), [(0, "#c9d2d9"), (0.5, "#8e9ba6"), (1, "#6d7a85")]),
           outline="#3f4850", outline_width=0.06)
    for c in [(0.16, 0.16), (0.84, 0.16), (0.16, 0.84), (0.84, 0.84)]:
        d.circle(c, 0.05, fill="#4a545c")


def cell_glass(d):
    d.rect(fill="#bfe6ffa0", outline="#6fb8e0", outline_width=0.06)
    d.line([(0.2, 0.75), (0.45, 0.9)], 0.05, "#ffffffd0")
    d.line([(0.18, 0.58), (0.6, 0.86)], 0.03, "#ffffffa0")


CELL_SPRITES = {"Wood": cell_wood, "Stone": cell_stone, "Metal": cell_metal, "Glass": cell_glass}

# The spawn-menu icon of a block draws its cells in the material's colours.
ICON_COLOURS = {
    "Wood": ("#b98044", "#5a3a17"),
    "Stone": ("#8a8a86", "#4f4f4c"),
    "Metal": ("#9aa7b1", "#3f4850"),
    "Glass": ("#bfe6ffc0", "#6fb8e0"),
}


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


def icon_for_cells(cells, material):
    """A 1 x 1 sprite that shows the cells of a shape."""
    fill, outline = ICON_COLOURS[material]
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    w = max(xs) - min(xs) + 1
    h = max(ys) - min(ys) + 1
    scale = 0.9 / max(w, h)
    ox = (1 - w * scale) / 2
    oy = (1 - h * scale) / 2
    d = Svg((1, 1), 96)
    for cx, cy in cells:
        d.rect(ox + (cx - min(xs)) * scale, oy + (cy - min(ys)) * scale, scale, scale, fill=fill, outline=outline,
               outline_width=0.03)
    return d


def block_names():
    return [f"{mat}_{shape}" for mat, *_ in MATERIALS for shape, *_ in SHAPES]


def texts():
    """The spawn-menu names of the blocks, English and Russian."""
    out = {}
    for mat, display, *_ in MATERIALS:
        for shape, _m, shape_display in SHAPES:
            out[f"Items/{mat}_{shape}"] = (f"{display} {shape_display}",
                                           f"{MATERIAL_RU[display]} {SHAPE_RU[shape_display]}")
    return out


def generate(out):
    for mat, display, density, bforce, sound, debris in MATERIALS:
        cell = Svg((1, 1), 64)
        CELL_SPRITES[mat](cell)
        out.sprite("blocks", f"cell_{mat.lower()}", cell)
        for shape, matrix, shape_display in SHAPES:
            cells = bake(matrix)
            name = f"{mat}_{shape}"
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
            out.json(f"templates/blocks/{name}.json", {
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
            out.sprite("icons", f"icon_{name.lower()}", icon_for_cells(cells, mat))
