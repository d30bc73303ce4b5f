"""The built-in maps: each an arrangement of the sandbox's block and prop templates with its camera
(content/Maps/<Name>.json, in the map file format the map store reads), its own ground and backdrop in
the sandbox scene (switched by the map list), the map store itself, and the map list's pictures, drawn
from each map's own objects, ground and backdrop.

The arrangements are built from the block shapes and prop sizes of blocks.py and props.py, so they stay
in step with the templates: walls are laid in a running bond of bars, each block at its pivot cell.
"""
import math
import random
import re

from . import blocks, lighting, props
from .svg import Svg

GROUND_TOP = -0.5      # the top of every flat ground: blocks of row 0 stand on it
CAMERA_Z = -10
ASPECT = 16 / 9        # the pictures' view
STORE = "MapStore"     # the scene object of the map store
LOOKS = "MapLooks"     # the scene object under which each map's ground and backdrop live
DEPTH = {"front": 0, "middle": 1, "back": 2}


# ---------------------------------------------------------------- arrangements

def rotate(cell, angle):
    x, y = cell
    for _ in range((angle // 90) % 4):
        x, y = -y, x
    return x, y


SHAPE_CELLS = {shape: blocks.bake(matrix) for shape, matrix, _display in blocks.SHAPES}
PROP_SIZES = {p[0]: p[6] for p in props.PROPS}


class Map:
    def __init__(self, name, en, ru, camera, zoom, look):
        self.name, self.en, self.ru = name, en, ru
        self.camera, self.zoom, self.look = camera, zoom, look
        self.ads = None     # (count, "Rewarded" or "Interstitial", kept for good) when the map asks for ads
        self.objects = []   # (template, x, y, angle, depth)
        self.taken = {}     # (x, y, depth) -> template, so that no two blocks of a depth share a cell

    def block(self, material, shape, x, y, depth="middle", angle=0):
        d = DEPTH[depth]
        for c in SHAPE_CELLS[shape]:
            cx, cy = rotate(c, angle)
            key = (x + cx, y + cy, d)
            if key in self.taken:
                raise ValueError(f"{self.name}: {material}_{shape} at {x},{y} overlaps {self.taken[key]}")
            self.taken[key] = f"{material}_{shape}"
        self.objects.append((f"{material}_{shape}", x, y, angle, d))

    def prop(self, name, x, y=None, angle=0):
        """A prop standing on the ground (or at height y, its centre)."""
        if y is None:
            y = GROUND_TOP + PROP_SIZES[name][1] / 2
        self.objects.append((name, x, y, angle, 0))

    def wall(self, material, x0, x1, y0, y1, depth="middle", skip=()):
        """A wall of whole cells x0..x1, y0..y1 in a running bond: bars of two, rows staggered, a cube
        where a bar does not fit. Cells in `skip` (and cells already taken at the depth) stay open."""
        d = DEPTH[depth]
        for y in range(y0, y1 + 1):
            x = x0
            if (y - y0) % 2 == 1 and self.free(x, y, d, skip):
                self.block(material, "Cube", x, y, depth)
                x += 1
            while x <= x1:
                if not self.free(x, y, d, skip):
                    x += 1
                elif x + 1 <= x1 and self.free(x + 1, y, d, skip):
                    self.block(material, "Bar2", x, y, depth)
                    x += 2
                else:
                    self.block(material, "Cube", x, y, depth)
                    x += 1

    def free(self, x, y, d, skip):
        return (x, y) not in skip and (x, y, d) not in self.taken

    def roof(self, material, x0, x1, y, depth="middle"):
        """A stepped roof over x0..x1: each row one cell narrower at both ends, up to the ridge."""
        while x0 <= x1:
            self.wall(material, x0, x1, y, y, depth)
            x0, x1, y = x0 + 1, x1 - 1, y + 1

    def battlements(self, material, x0, x1, y, depth="middle"):
        for x in range(x0, x1 + 1, 2):
            self.block(material, "Cube", x, y, depth)

    def column(self, material, x, y0, height, depth="middle"):
        """A column of Column3 pieces (and cubes for the rest)."""
        y = y0
        while y + 2 < y0 + height:
            self.block(material, "Column3", x, y, depth)
            y += 3
        while y < y0 + height:
            self.block(material, "Cube", x, y, depth)
            y += 1

    def data(self):
        objects = []
        for tmpl, x, y, angle, depth in self.objects:
            h = math.radians(angle) / 2
            objects.append({
                "prefabName": tmpl,
                "position": {"x": x, "y": y, "z": 0},
                "rotation": {"x": 0, "y": 0, "z": round(math.sin(h), 7), "w": round(math.cos(h), 7)},
                "blockDepth": depth,
            })
        cx, cy = self.camera
        return {"objects": objects, "cameraPos": {"x": cx, "y": cy, "z": CAMERA_Z}, "cameraZoom": self.zoom}


def field():
    m = Map("Field", "Green field", "Зелёное поле", (0, 3), 8, "Field")
    m.wall("Wood", -9, -7, 0, 2)          # a low wooden tower with a crate on it
    m.prop("Crate", -8, 3.0)
    m.block("Wood", "Stairs", -3, 0)      # a ramp
    m.prop("Brick", 6)                    # a seesaw: a plank on a brick
    m.prop("Plank", 6, 0.15)
    for x in (9.5, 10.6):
        m.prop("Crate", x)
    m.prop("Crate", 10, 1.0)
    m.prop("Tyre", 2)
    m.prop("Ball", 14)
    m.prop("Watermelon", -13)
    m.prop("Barrel", -15.5)
    return m


def castle():
    m = Map("Castle", "Castle", "Замок", (0, 6), 10, "Castle")
    # The keep behind the curtain wall, at the back depth, with glass windows.
    windows = {(x, y) for x in (-3, 3) for y in (6, 9)}
    door = {(x, y) for x in (-1, 0) for y in (0, 1, 2)}
    m.wall("Stone", -6, 6, 0, 11, "back", skip=windows | door)
    for x, y in windows:
        m.block("Glass", "Cube", x, y, "back")
    m.battlements("Stone", -6, 6, 12, "back")
    # Two towers and the wall between them, with a gate under an iron lintel.
    gate = {(x, y) for x in (-1, 0) for y in (0, 1, 2)}
    m.block("Metal", "Plank4", -1, 3)     # cells -2..1 over the gate
    m.wall("Stone", -10, 10, 0, 5, skip=gate)
    m.battlements("Stone", -10, 10, 6)
    for x0 in (-14, 11):
        m.wall("Stone", x0, x0 + 3, 0, 9)
        m.battlements("Stone", x0, x0 + 3, 10)
    # The wooden gate stands at the back, so the way through stays open.
    m.column("Wood", -1, 0, 3, "back")
    m.column("Wood", 0, 0, 3, "back")
    m.prop("Brick", 16.5)
    m.prop("Brick", 17.6)
    m.prop("Brick", 17, 0.25)
    m.prop("Barrel", -17)
    m.prop("Barrel", -18.1)
    m.prop("Crate", 20)
    return m


def tower_town():
    m = Map("TowerTown", "Tower town", "Город башен", (0, 9), 12, "TowerTown")
    # A stone tower with a glass top, a wooden house with a stair roof, a steel-and-glass high-rise,
    # and a little wooden tower; the far houses at the back depth.
    m.wall("Stone", -18, -15, 0, 13)
    m.wall("Glass", -18, -15, 14, 15)
    m.wall("Wood", -10, -6, 0, 3)
    m.roof("Wood", -10, -6, 4)
    for x in (2, 6):
        m.column("Metal", x, 0, 18)
    glass = {(x, y) for x in range(3, 6) for y in range(0, 18) if y % 3 != 2}
    for x, y in sorted(glass, key=lambda c: (c[1], c[0])):
        m.block("Glass", "Cube", x, y)
    for y in range(2, 18, 3):
        m.block("Metal", "Bar3", 4, y)
    m.block("Metal", "Plank4", 3, 18)
    m.block("Metal", "Cube", 6, 18)
    m.wall("Wood", 12, 14, 0, 7)
    m.block("Wood", "Tee", 13, 8)
    m.wall("Stone", -27, -23, 0, 9, "back")
    m.wall("Stone", 20, 25, 0, 12, "back")
    m.wall("Metal", 27, 29, 0, 16, "back")
    m.prop("TV", -3)
    m.prop("Tyre", 9)
    m.prop("Tyre", 10.3)
    for x in (-12, -12.35):
        m.prop("Bottle", x)
    m.prop("Barrel", 17)
    return m


# The bridge map's gap: the ground ends at x = -6.5 and 6.5, the gap's floor lies 7 cells lower.
GAP_HALF = 6.5
GAP_FLOOR = -7.5


def bridge():
    m = Map("Bridge", "Bridge over the gap", "Мост над пропастью", (0, -1), 9, "Bridge")
    # Three stone piers from the floor of the gap carry the deck of planks; the outer planks rest on
    # the edges.
    for x in (-4, 0, 4):
        for y in (-7, -5):
            m.block("Stone", "Square", x, y)
        m.block("Stone", "Bar2", x, -3)
        m.block("Stone", "Bar2", x, -2)
        m.block("Stone", "Bar2", x, -1)
    for x in (-8, -4, 0, 4, 8):
        m.block("Wood", "Plank4", x, 0)
    # Railing posts and a few things to push over the edge.
    for x in (-9, -5, -1, 3, 7, 10):
        m.block("Wood", "Cube", x, 1)
    m.prop("Barrel", -2.5, 1.05)
    m.prop("Crate", 1.5, 1.0)
    m.prop("Ball", 5.2, 0.95)
    m.prop("Crate", -13)
    m.prop("Crate", -13, 1.0)
    m.prop("Tyre", 14)
    return m


def desert():
    m = Map("Desert", "Desert ruins", "Руины в пустыне", (0, 4), 10, "Desert")
    # What is left of a temple: a broken back wall, a gate of two columns and a lintel, a fallen
    # column, stumps, a few pots.
    broken = {(x, y) for x in range(-12, -4) for y in range(0, 8) if y > 7 - abs(x + 8)}
    m.wall("Stone", -12, -4, 0, 6, "back", skip=broken)
    m.column("Stone", -1, 0, 6)
    m.column("Stone", 1, 0, 6)
    m.block("Stone", "Bar3", 0, 6)
    m.column("Stone", 6, 0, 4)
    m.column("Stone", 9, 0, 2)
    m.block("Stone", "Column3", 12, 0, angle=90)   # fallen: lies on the sand
    m.wall("Stone", 15, 18, 0, 1, "back")
    m.block("Stone", "Stairs", -16, 0)
    for x in (3.2, 4.1):
        m.prop("Vase", x)
    m.prop("Vase", 20)
    m.prop("Barrel", -2.8)
    m.prop("Brick", 14)
    m.prop("Watermelon", -19)
    return m


def night():
    m = Map("Night", "Night village", "Ночная деревня", (0, 4), 9, "Night")
    # Two wooden houses with stair roofs, a street lamp of iron with a glass lamp, a cart of crates.
    for x0, x1 in ((-13, -9), (7, 11)):
        door = {(x0 + 2, 0), (x0 + 2, 1)}
        window = (x0 + 4, 2) if x0 < 0 else (x0, 2)
        m.wall("Wood", x0, x1, 0, 3, "back", skip=door | {window})
        m.block("Glass", "Cube", *window, "back")
        m.roof("Wood", x0 - 1, x1 + 1, 4, "back")
    m.column("Metal", 0, 0, 6)
    m.block("Metal", "Bar3", 0, 6)
    m.block("Glass", "Cube", -1, 7)
    m.block("Glass", "Cube", 1, 7)
    m.prop("Crate", 3.5)
    m.prop("Crate", 4.6)
    m.prop("Crate", 4, 1.0)
    m.prop("Barrel", -4)
    m.prop("Bottle", -5.2)
    m.prop("TV", 14.5)
    m.prop("Tyre", -17)
    # Lanterns on the cart and by the left house's door (the look lights the windows and the lamp).
    m.prop("Lantern", 4, 1.85)
    m.prop("Lantern", -10.3, -0.15)
    return m


MAPS = [field(), castle(), tower_town(), bridge(), desert(), night()]
# The maps that ask for ads first: (how many, the kind, counted for good or for this run only).
AD_GATES = {"TowerTown": (1, "Rewarded", True), "Desert": (3, "Interstitial", False), "Castle": (2, "Rewarded", True)}
for _m in MAPS:
    _m.ads = AD_GATES.get(_m.name, _m.ads)


# ---------------------------------------------------------------- looks: grounds and backdrops

def sky(stops):
    d = Svg((260, 150), 2)
    d.rect(fill=d.linear((0, 0), (0, 150), stops))
    return d


def layered_ground(width, height, layers):
    """A ground sprite: colour bands from the top down (each band's depth in units)."""
    d = Svg((width, height), 8)
    y = height
    for depth, colour in layers:
        top = y
        y = max(0, y - depth)
        d.rect(0, y, width, top - y, fill=colour)
    if y > 0:
        d.rect(0, 0, width, y, fill=layers[-1][1])
    return d


def hills(colours):
    d = Svg((40, 8), 48)  # stretched three times along the horizon
    for (c, radii), colour in zip([((6, 0), (9, 5.5)), ((19, 0), (8, 7)), ((33, 0), (10, 5)), ((12, 0), (7, 3.2)),
                                   ((27, 0), (8, 3.8))], colours):
        d.ellipse(c, radii, fill=colour)
    return d


def cloud():
    d = Svg((6, 2.4), 32)
    for c, radii in [((1.8, 0.9), (1.5, 0.8)), ((3.3, 1.3), (1.8, 1.05)), ((4.6, 0.85), (1.3, 0.7))]:
        d.ellipse(c, radii, fill="#FFFFFFE0")
    return d


def mountains():
    d = Svg((60, 14), 16)
    for x, w, h, colour in [(2, 18, 11, "#8e9fb4"), (16, 22, 13.5, "#7f91a8"), (34, 16, 9, "#93a4b8"),
                            (44, 18, 12, "#8396ad")]:
        d.polygon([(x, 0), (x + w, 0), (x + w / 2, h)], fill=colour)
        d.polygon([(x + w / 2 - w * 0.12, h * 0.76), (x + w / 2 + w * 0.12, h * 0.76), (x + w / 2, h)],
                  fill="#f4f7fb")
    return d


def skyline():
    d = Svg((60, 16), 16)
    rng = random.Random(4)
    x = 0.0
    while x < 60:
        w = rng.uniform(2.5, 5)
        h = rng.uniform(5, 15)
        d.rect(x, 0, min(w, 60 - x), h, fill=rng.choice(["#9fb3c8", "#a9bccf", "#94a9bf"]))
        for wy in range(1, int(h) - 1, 2):
            for wx in range(int(w) - 1):
                if rng.random() < 0.55:
                    d.rect(x + 0.6 + wx, wy + 0.3, 0.5, 0.7, fill="#c9d6e3")
        x += w + rng.uniform(0.3, 1.5)
    return d


def mesas():
    d = Svg((60, 12), 16)
    for x0, x1, h, colour in [(0, 14, 7, "#c98a5a"), (10, 27, 10, "#b8774a"), (30, 40, 6, "#c98a5a"),
                              (38, 58, 9, "#b36f43")]:
        d.polygon([(x0, 0), (x1, 0), (x1 - 1.5, h), (x0 + 1.5, h)], fill=colour)
        d.rect(x0 + 1.5, h - 0.6, x1 - x0 - 3, 0.6, fill="#d9a071")
    return d


def dunes():
    d = Svg((60, 8), 16)
    for c, radii, colour in [((8, 0), (14, 4.5), "#e9c98a"), ((30, 0), (16, 6), "#e2bd78"), ((50, 0), (13, 4),
                                                                                              "#ecd09a")]:
        d.ellipse(c, radii, fill=colour)
    return d


def sun():
    d = Svg((6, 6), 32)
    d.circle(fill=d.radial((3, 3), 3, [(0, "#fff6c8"), (0.6, "#ffe07a"), (1, "#ffd04f00")]))
    d.circle(radius=1.6, fill="#fff3b0")
    return d


def stars():
    d = Svg((120, 50), 8)
    rng = random.Random(11)
    for _ in range(320):
        d.circle((rng.uniform(0, 120), rng.uniform(0, 50)), rng.choice([0.1, 0.13, 0.16, 0.2, 0.26]),
                 fill=rng.choice(["#ffffff", "#fff4d6", "#d8e6ff", "#ffffffa0"]))
    return d


def moon():
    d = Svg((4, 4), 32)
    # A margin inside the picture: drawn larger than its picture, a sprite loses a thin band at its
    # right edge in the software renderer, which would flatten the disc.
    d.circle(radius=1.8, fill="#f3f0d8")
    for c, r in [((1.3, 2.5), 0.45), ((2.6, 1.4), 0.3), ((2.4, 2.8), 0.2)]:
        d.circle(c, r, fill="#dcd8bc")
    return d


def gap_wall():
    d = Svg((2 * GAP_HALF, GROUND_TOP - GAP_FLOOR), 16)
    d.rect(fill=d.linear((0, 0), (0, d.size[1]), [(0, "#5a3823"), (1, "#7a4a2e")]))
    for y, colour in [(1.6, "#6a4129"), (3.8, "#6e442b"), (5.6, "#835236")]:
        d.rect(0, y, d.size[0], 0.35, fill=colour)
    return d


def river():
    d = Svg((13, 0.6), 32)
    d.rect(fill=d.linear((0, 0), (0, 0.6), [(0, "#2f6fa8"), (1, "#5aa8dc")]))
    d.line([(1, 0.4), (3.5, 0.4)], 0.06, "#b8e2ff")
    d.line([(7, 0.3), (10.5, 0.3)], 0.06, "#b8e2ff")
    return d


GRASS = [(0.35, "#6cc24a"), (0.15, "#3e8a34"), (1.2, "#7a5230"), (20, "#4a3320")]

# Per look: its sprites, then its ground and backdrop objects. A sprite instance is
# (sprite name, position, scale, sorting order); the sprites are in the sandbox's BackLayer.
LOOK_SPRITES = {
    "Field": {"ground_field": layered_ground(200, 20, GRASS),
              "hills": hills(["#a7d096", "#9cc98b", "#a7d096", "#8fbe7e", "#8fbe7e"]), "cloud": cloud()},
    "Castle": {"ground_castle": layered_ground(200, 20, [(0.35, "#5fae45"), (0.15, "#357a2e"), (1.2, "#6d4a2c"),
                                                         (20, "#43301f")]),
               "mountains": mountains(), "hills_castle": hills(["#8dbb7f", "#82b275", "#8dbb7f", "#77a86b",
                                                                "#77a86b"])},
    "TowerTown": {"ground_town": layered_ground(200, 20, [(0.12, "#c9c9c4"), (0.3, "#9d9d98"), (0.5, "#4b4f56"),
                                                          (20, "#3b3f45")]),
                  "sky_town": sky([(0, "#e6edf2"), (0.3, "#bcd3e6"), (1, "#6f9fce")]), "skyline": skyline()},
    "Bridge": {"ground_canyon": layered_ground(94, 20, [(0.3, "#d9a071"), (1.0, "#b8774a"), (2.5, "#9a5f3a"),
                                                        (20, "#7a4a2e")]),
               "ground_gap": layered_ground(13, 13, [(0.8, "#6e6a60"), (20, "#5a4030")]),
               "river": river(), "gap_wall": gap_wall(),
               "sky_canyon": sky([(0, "#f6e2c0"), (0.35, "#bcd8ee"), (1, "#5c92c8")]), "mesas": mesas()},
    "Desert": {"ground_desert": layered_ground(200, 20, [(0.3, "#f1d596"), (1.5, "#e2bd78"), (20, "#c9a05c")]),
               "sky_desert": sky([(0, "#ffd9a0"), (0.3, "#ffe9c4"), (1, "#8ec3e6")]), "dunes": dunes(), "sun": sun()},
    "Night": {"ground_night": layered_ground(200, 20, [(0.35, "#2f5a3a"), (0.15, "#1f3d28"), (1.2, "#2b2118"),
                                                       (20, "#1a140e")]),
              "sky_night": sky([(0, "#1d2a4a"), (0.35, "#121c36"), (1, "#070b18")]), "stars": stars(),
              "moon": moon(), "hills_night": hills(["#1e3a2e", "#1b3529", "#1e3a2e", "#162c22", "#162c22"])},
}


def flat_ground(sprite):
    # The ground's top lies on a cell edge (y = -0.5): blocks snapped to the row above it stand on it
    # instead of sinking half a cell into it. Its collider reaches far below the drawn earth, so an
    # object placed or pushed into it is pushed back up instead of out through the bottom.
    return [ground_piece("Ground", sprite, 0, 200, GROUND_TOP, 20)]


def ground_piece(name, sprite, x, width, top, height, body_width=None):
    return {"name": name, "tag": "Ground", "layer": "Ground", "position": [x, top - height / 2, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        {"type": "BoxCollider2D", "size": [body_width or width, 40], "offset": [0, height / 2 - 20]},
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "BackLayer", "sortingOrder": 100}]}


def sprite_object(name, sprite, position, scale=(1, 1), order=-1000, animate=None):
    o = {"name": name, "position": list(position), "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "BackLayer", "sortingOrder": order}]}
    if scale != (1, 1):
        o["scale"] = [scale[0], scale[1], 1]
    if animate is not None:
        o["components"].append({"component": "SimpleAnimator", "type": "Float", "speed": 0.3 + 0.07 * animate,
                                "magnitude": 0.35, "axisX": True, "axisY": False, "phaseOffset": animate})
    return o


CLOUDS = [(-9, 8.5, 1.2), (2, 9.8, 1.0), (12, 8.2, 1.4), (-30, 9, 1.1), (30, 9.5, 0.9)]


def backdrop(look):
    """The backdrop objects of a look, farthest first."""
    if look == "Field":
        return [sprite_object("Hills", "hills", (0, 3.4, 5), (3, 1))] + [
            sprite_object(f"Cloud{i}", "cloud", (x, y, 6), (s, s), -900, animate=i) for i, (x, y, s) in enumerate(CLOUDS)]
    if look == "Castle":
        return [sprite_object("Mountains", "mountains", (0, 6.5, 7), (3, 1), -1100),
                sprite_object("Hills", "hills_castle", (0, 2.8, 5), (3, 1))] + [
            sprite_object(f"Cloud{i}", "cloud", (x, y + 5, 6), (s, s), -900, animate=i)
            for i, (x, y, s) in enumerate(CLOUDS)]
    if look == "TowerTown":
        return [sprite_object("Sky", "sky_town", (0, 40, 12), order=-3000),
                sprite_object("Skyline", "skyline", (0, 7.3, 7), (3, 1), -1100)] + [
            sprite_object(f"Cloud{i}", "cloud", (x, y + 9, 6), (s, s), -900, animate=i)
            for i, (x, y, s) in enumerate(CLOUDS[:3])]
    if look == "Bridge":
        return [sprite_object("Sky", "sky_canyon", (0, 40, 12), order=-3000),
                sprite_object("Mesas", "mesas", (0, 3.1, 7), (3, 0.6), -1100),
                # The far wall of the gap, behind the banks and the floor.
                sprite_object("GapWall", "gap_wall", (0, (GROUND_TOP + GAP_FLOOR) / 2, 1), order=50),
                sprite_object("River", "river", (0, GAP_FLOOR + 0.3, 0), order=110)]
    if look == "Desert":
        return [sprite_object("Sky", "sky_desert", (0, 40, 12), order=-3000),
                sprite_object("Sun", "sun", (16, 13, 8), order=-2000),
                sprite_object("Dunes", "dunes", (0, 3.5, 6), (3, 1), -1000)]
    if look == "Night":
        return [sprite_object("Sky", "sky_night", (0, 40, 12), order=-3000),
                sprite_object("Stars", "stars", (0, 30, 11), order=-2500),
                sprite_object("Moon", "moon", (-11, 10.5, 10), order=-2000),
                sprite_object("Hills", "hills_night", (0, 3.4, 5), (3, 1)),
                lighting.night_look(moon=(-11, 10.5), windows=[(-9, 2), (7, 2)], lamps=[(-1, 7), (1, 7)])]
    raise ValueError(look)


def ground(look):
    sprite = next(n for n in LOOK_SPRITES[look] if n.startswith("ground"))
    if look != "Bridge":
        return flat_ground(sprite)
    # Two banks and the floor of the gap; the banks reach past the walls.
    left_x = (-100 - GAP_HALF) / 2
    return [{"name": "Ground", "tag": "Ground", "layer": "Ground", "children": [
        ground_piece("LeftBank", sprite, left_x, 100 - GAP_HALF, GROUND_TOP, 20),
        ground_piece("RightBank", sprite, -left_x, 100 - GAP_HALF, GROUND_TOP, 20),
        ground_piece("Floor", "ground_gap", 0, 2 * GAP_HALF, GAP_FLOOR, 13)]}]


def look_objects(look, active):
    """A look's ground and backdrop: the map list switches each of them (their parent stays on)."""
    objs = ground(look) + [{"name": "Backdrop", "children": backdrop(look)}]
    if not active:
        for o in objs:
            o["active"] = False
    return {"name": look, "children": objs}


def world_objects():
    """The map store and every map's ground and backdrop; the field's are shown at start."""
    return [{"name": STORE, "components": [{"type": "Manager_saveload"}]},
            {"name": LOOKS, "children": [look_objects(m.look, m.look == "Field") for m in MAPS]}]


def look_paths(m):
    base = f"{LOOKS}/{m.look}"
    return {"tilemapObject": f"{base}/Ground", "miscObject": f"{base}/Backdrop"}


# ---------------------------------------------------------------- pictures for the map list

class Picture:
    """A map drawn as the camera sees it at the map's start, from the same sprite drawings the game
    uses: each sprite's drawing placed with an SVG transform where the scene places it."""

    def __init__(self, m, px=(320, 180)):
        cx, cy = m.camera
        self.k = px[1] / (2 * m.zoom)
        self.x0 = cx - m.zoom * ASPECT
        self.y1 = cy + m.zoom
        self.doc = Svg(px, 100, pixels=True)
        self.items = []
        self.n = 0

    def place(self, doc, pos, rank, order, scale=(1, 1), angle=0, extra="", opacity=1):
        self.n += 1
        tag = f"p{self.n}"
        defs = [re.sub(r'id="(g\d+)"', lambda mm: f'id="{tag}{mm.group(1)}"', x) for x in doc.defs]
        body = [re.sub(r"url\(#(g\d+)\)", lambda mm: f"url(#{tag}{mm.group(1)})", x) for x in doc.body]
        px, py = pos[0], pos[1]
        tx, ty = (px - self.x0) * self.k, (self.y1 - py) * self.k
        w, h = doc.w, doc.h
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        group = (f'<g transform="translate({tx:.2f} {ty:.2f}) rotate({-angle:.2f}) '
                 f'scale({scale[0] * self.k:.4f} {scale[1] * self.k:.4f}) translate({-w / 2:.4f} {-h / 2:.4f})"{op}>'
                 + "".join(body) + extra + "</g>")
        self.items.append((rank, order, self.n, defs, group))

    def svg(self, background):
        self.doc.rect(fill=background)
        for _rank, _order, _n, defs, group in sorted(self.items, key=lambda i: i[:3]):
            self.doc.defs += defs
            self.doc.body.append(group)
        return self.doc


def sprite_docs():
    docs = {}
    for look in LOOK_SPRITES.values():
        docs.update(look)
    for mat, *_ in blocks.MATERIALS:
        d = Svg((1, 1), 64)
        blocks.CELL_SPRITES[mat](d)
        docs[f"cell_{mat.lower()}"] = d
    for name, _display, _ru, _mass, _bf, _col, size, _sound, _debris, draw in props.PROPS:
        d = Svg(size, 64)
        draw(d)
        docs[name] = d
    docs.update(lighting.lamp_drawings())
    return docs


BACK, DEFAULT, FRONT = 0, 1, 3  # sorting layers in drawing order (BackLayer, Default, ..., the front depth's)


def walk(objs, parent=(0, 0), scale=(1, 1)):
    for o in objs:
        pos = o.get("position", [0, 0, 0])
        s = o.get("scale", [1, 1, 1])
        p = (parent[0] + pos[0] * scale[0], parent[1] + pos[1] * scale[1])
        sc = (scale[0] * s[0], scale[1] * s[1])
        for c in o.get("components", []):
            if c.get("type") == "SpriteRenderer":
                yield c["sprite"], p, sc, c.get("sortingOrder", 0)
        yield from walk(o.get("children", []), p, sc)


def picture(m, docs):
    pic = Picture(m)
    look = look_objects(m.look, True)
    for sprite, pos, sc, order in walk([look]):
        pic.place(docs[sprite], pos, BACK, order, sc)
    for tmpl, x, y, angle, depth in m.objects:
        if tmpl in docs:
            pic.place(docs[tmpl], (x, y), DEFAULT, 0, angle=angle)
            continue
        material, shape = tmpl.split("_", 1)
        # The depths' look: the back depth darker and behind the ground, the front depth see-through.
        rank, order, extra, opacity = DEFAULT, 0, "", 1
        if depth == 2:
            rank, order = BACK, -100
            extra = '<rect x="0" y="0" width="1" height="1" fill="#000000" fill-opacity="0.4"/>'
        elif depth == 0:
            rank, opacity = FRONT, 0.5
        for cell in SHAPE_CELLS[shape]:
            cx, cy = rotate(cell, angle)
            pic.place(docs[f"cell_{material.lower()}"], (x + cx, y + cy), rank, order, angle=angle, extra=extra,
                      opacity=opacity)
    return pic.svg("#8CC8F0")


# ---------------------------------------------------------------- output

def generate(out):
    for look in LOOK_SPRITES.values():
        for name, doc in look.items():
            out.sprite("maps", name, doc)
    docs = sprite_docs()
    for m in MAPS:
        out.json(f"Maps/{m.name}.json", m.data())
        out.sprite("maps", f"map_picture_{m.name.lower()}", picture(m, docs))


TEXTS = {f"Maps/{m.name}": (m.en, m.ru) for m in MAPS}
