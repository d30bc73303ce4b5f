"""The spawn menu's gated items: props that a player earns, on two tabs of their own. "Rewards" holds
items behind a rewarded ad or an interstitial, and the six rewarded slots of the game manager;
"Daily" holds one item per day of the daily rewards (the fourth needs an ad as well). Their templates,
sprites, the badges and the texts."""
from . import props
from .svg import Svg
from .ui_common import PRESSED, WHITE, button, call, full, icon, image, label, node, rect

PATH = "Panels"  # the spawn menu's panel folder, from the menu's root


# ---------------------------------------------------------------- drawings (1 unit = 64 px)

def gold_crate(d):
    d.rect(fill=d.linear((0, 0), (1, 1), [(0, "#c9931e"), (0.5, "#ffd75e"), (1, "#b8800f")]),
           outline="#7a520a", outline_width=0.08)
    d.line([(0.12, 0.12), (0.88, 0.88)], 0.08, "#a8740c")
    d.line([(0.12, 0.88), (0.88, 0.12)], 0.08, "#a8740c")
    d.circle((0.5, 0.5), 0.12, fill="#fff3b0")


def beach_ball(d):
    d.circle(fill="#ffffff", outline="#2b3a55", outline_width=0.04)
    d.polygon([(0.45, 0.45), (0.1, 0.72), (0.3, 0.86)], fill="#e8403a")
    d.polygon([(0.45, 0.45), (0.72, 0.86), (0.86, 0.6)], fill="#2f7de1")
    d.polygon([(0.45, 0.45), (0.62, 0.06), (0.3, 0.06)], fill="#ffd23f")
    d.circle((0.45, 0.45), 0.08, fill="#ffffff")


def gift_box(d):
    d.rect(0, 0, 0.9, 0.7, fill="#d9364a", outline="#7d1424", outline_width=0.05)
    d.rect(0, 0.6, 0.9, 0.2, fill="#e94a5e", outline="#7d1424", outline_width=0.04)
    d.rect(0.38, 0, 0.14, 0.8, fill="#ffd23f")
    d.ellipse((0.3, 0.86), (0.16, 0.08), fill="#ffd23f")
    d.ellipse((0.6, 0.86), (0.16, 0.08), fill="#ffd23f")


def anvil(d):
    d.polygon([(0.15, 0), (0.95, 0), (0.8, 0.2), (0.65, 0.25), (0.65, 0.45), (1.1, 0.45), (1.2, 0.6),
               (0.2, 0.6), (0, 0.5), (0.3, 0.45), (0.3, 0.25), (0.15, 0.2)], fill="#4d5560", outline="#262b31",
              outline_width=0.04)
    d.line([(0.35, 0.55), (1.05, 0.55)], 0.03, "#8d97a3")


def safe(d):
    d.rect(fill="#5d6770", outline="#2e3338", outline_width=0.06, radius=0.06)
    d.circle((0.5, 0.5), 0.2, fill="#c9ced3", outline="#2e3338", outline_width=0.04)
    d.line([(0.5, 0.5), (0.62, 0.62)], 0.05, "#2e3338")
    d.rect(0.82, 0.3, 0.08, 0.4, fill="#2e3338")


def chest(d):
    d.rect(0, 0, 1.1, 0.55, fill="#8c5c2a", outline="#4b2e12", outline_width=0.05)
    d.rect(0, 0.5, 1.1, 0.3, radius=0.14, fill="#a66d33", outline="#4b2e12", outline_width=0.05)
    d.rect(0.48, 0.35, 0.14, 0.22, fill="#ffd23f", outline="#7a520a", outline_width=0.03)
    d.rect(0.1, 0, 0.08, 0.8, fill="#c9a86a")
    d.rect(0.92, 0, 0.08, 0.8, fill="#c9a86a")


def football(d):
    d.circle(fill="#f4f4f4", outline="#1a1a1a", outline_width=0.04)
    d.polygon([(0.4, 0.52), (0.5, 0.6), (0.6, 0.52), (0.56, 0.4), (0.44, 0.4)], fill="#1a1a1a")
    for p in [(0.5, 0.88), (0.18, 0.62), (0.82, 0.62), (0.3, 0.2), (0.7, 0.2)]:
        d.circle(p, 0.07, fill="#1a1a1a")


def amphora(d):
    d.polygon([(0.22, 0), (0.38, 0), (0.55, 0.3), (0.45, 0.7), (0.5, 0.9), (0.1, 0.9), (0.15, 0.7),
               (0.05, 0.3)], fill="#c8693a", outline="#6e3418", outline_width=0.03)
    d.line([(0.12, 0.45), (0.48, 0.45)], 0.05, "#1f1a16")
    d.line([(0.1, 0.8), (0.02, 0.6)], 0.04, "#6e3418")
    d.line([(0.5, 0.8), (0.58, 0.6)], 0.04, "#6e3418")


def cheese(d):
    d.polygon([(0, 0), (1.1, 0), (1.1, 0.5), (0, 0.25)], fill="#ffc93c", outline="#c4901a", outline_width=0.04)
    for p, r in [((0.3, 0.12), 0.06), ((0.7, 0.22), 0.08), ((0.95, 0.1), 0.05)]:
        d.circle(p, r, fill="#e0a722")


def piano(d):
    d.rect(0, 0, 1.4, 1, radius=0.05, fill="#1f1f24", outline="#000000", outline_width=0.04)
    d.rect(0.08, 0.4, 1.24, 0.22, fill="#f4f4f4")
    for i in range(1, 9):
        d.line([(0.08 + i * 0.14, 0.4), (0.08 + i * 0.14, 0.62)], 0.015, "#1f1f24")
    for i in (0, 1, 3, 4, 5, 7):
        d.rect(0.16 + i * 0.14, 0.5, 0.06, 0.12, fill="#1f1f24")


def pumpkin(d):
    for cx, rx in ((0.28, 0.26), (0.72, 0.26), (0.5, 0.3)):
        d.ellipse((cx, 0.4), (rx, 0.38), fill="#f28c28", outline="#b35a0c", outline_width=0.03)
    d.rect(0.45, 0.74, 0.1, 0.16, fill="#3e7a2a")


def dice(d):
    d.rect(fill="#fbfbfb", outline="#2b3a55", outline_width=0.05, radius=0.14)
    for p in [(0.27, 0.27), (0.73, 0.73), (0.5, 0.5), (0.27, 0.73), (0.73, 0.27)]:
        d.circle(p, 0.08, fill="#d9364a")


def drum(d):
    d.rect(0, 0.05, 0.9, 0.7, fill="#2f7de1", outline="#173f73", outline_width=0.04)
    d.ellipse((0.45, 0.75), (0.45, 0.1), fill="#f2efe6", outline="#8c8573", outline_width=0.03)
    for i in range(4):
        x = 0.05 + i * 0.27
        d.line([(x, 0.1), (x + 0.22, 0.7)], 0.03, "#ffd23f")


def lantern(d):
    d.rect(0.1, 0, 0.5, 0.1, fill="#3a3a3a")
    d.rect(0.15, 0.1, 0.4, 0.55, fill=d.radial((0.35, 0.38), 0.3, [(0, "#fff3b0"), (1, "#ffb02e")]),
           outline="#3a3a3a", outline_width=0.04)
    d.rect(0.1, 0.65, 0.5, 0.1, fill="#3a3a3a")
    d.line([(0.2, 0.8), (0.35, 0.88), (0.5, 0.8)], 0.04, "#3a3a3a")


def hay_bale(d):
    d.rect(fill="#e3c35a", outline="#a88a2c", outline_width=0.04, radius=0.05)
    for y in (0.25, 0.5, 0.75):
        d.line([(0.06, y), (1.14, y)], 0.02, "#c4a440")
    d.rect(0.3, 0, 0.05, 0.7, fill="#8c5c2a")
    d.rect(0.85, 0, 0.05, 0.7, fill="#8c5c2a")


def ice_block(d):
    d.rect(fill="#bfe8ffcc", outline="#6fb7e0", outline_width=0.05, radius=0.06)
    d.line([(0.15, 0.8), (0.4, 0.55)], 0.04, "#ffffffd0")
    d.line([(0.55, 0.3), (0.8, 0.15)], 0.03, "#ffffffa0")


def trophy(d):
    d.rect(0.25, 0, 0.5, 0.12, fill="#7a520a")
    d.rect(0.42, 0.12, 0.16, 0.2, fill="#d9a520")
    d.polygon([(0.18, 0.9), (0.82, 0.9), (0.7, 0.45), (0.5, 0.32), (0.3, 0.45)], fill="#ffd23f",
              outline="#b8800f", outline_width=0.03)
    d.line([(0.2, 0.82), (0.04, 0.72), (0.24, 0.55)], 0.05, "#ffd23f")
    d.line([(0.8, 0.82), (0.96, 0.72), (0.76, 0.55)], 0.05, "#ffd23f")


# name, display, Russian, mass, break force, collider, sprite size, sound, debris colours, drawing
REWARDS = [
    ("GoldCrate", "Golden crate", "Золотой ящик", 4.0, 200, ("box", [1, 1]), [1, 1], "metal_clank",
     ["#ffd75e", "#b8800f"], gold_crate),
    ("BeachBall", "Beach ball", "Пляжный мяч", 0.3, 1000, ("circle", 0.45), [0.9, 0.9], "wood_break",
     ["#e8403a", "#2f7de1", "#ffd23f"], beach_ball),
    ("GiftBox", "Gift box", "Подарок", 1.5, 40, ("box", [0.9, 0.8]), [0.9, 0.8], "wood_break",
     ["#d9364a", "#ffd23f"], gift_box),
    ("Anvil", "Anvil", "Наковальня", 20.0, 5000, ("box", [1.2, 0.6]), [1.2, 0.6], "metal_clank",
     ["#4d5560", "#262b31"], anvil),
    ("Safe", "Safe", "Сейф", 12.0, 3000, ("box", [1, 1]), [1, 1], "metal_clank", ["#5d6770", "#c9ced3"], safe),
    ("Chest", "Treasure chest", "Сундук", 5.0, 120, ("box", [1.1, 0.8]), [1.1, 0.8], "wood_break",
     ["#8c5c2a", "#ffd23f"], chest),
    ("Football", "Football", "Футбольный мяч", 0.45, 1000, ("circle", 0.45), [0.9, 0.9], "wood_break",
     ["#f4f4f4", "#1a1a1a"], football),
    ("Amphora", "Amphora", "Амфора", 1.5, 14, ("box", [0.6, 0.9]), [0.6, 0.9], "stone_break",
     ["#c8693a", "#6e3418"], amphora),
    ("Cheese", "Cheese", "Сыр", 1.2, 60, ("box", [1.1, 0.5]), [1.1, 0.5], "wood_break", ["#ffc93c", "#e0a722"], cheese),
    ("Piano", "Piano", "Пианино", 15.0, 300, ("box", [1.4, 1]), [1.4, 1], "wood_break", ["#1f1f24", "#f4f4f4"],
     piano),
    ("Pumpkin", "Pumpkin", "Тыква", 2.5, 30, ("circle", 0.42), [1, 0.9], "wood_break", ["#f28c28", "#3e7a2a"],
     pumpkin),
    ("Dice", "Dice", "Кубик", 1.0, 200, ("box", [1, 1]), [1, 1], "wood_break", ["#fbfbfb", "#d9364a"],
     dice),
    ("Drum", "Drum", "Барабан", 2.0, 80, ("box", [0.9, 0.85]), [0.9, 0.85], "wood_break", ["#2f7de1", "#f2efe6"],
     drum),
    ("Lantern", "Lantern", "Фонарь", 1.0, 15, ("box", [0.7, 0.9]), [0.7, 0.9], "glass_shatter",
     ["#ffb02e", "#3a3a3a"], lantern),
    ("HayBale", "Hay bale", "Тюк сена", 3.0, 60, ("box", [1.2, 0.7]), [1.2, 0.7], "wood_break",
     ["#e3c35a", "#c4a440"], hay_bale),
    ("IceBlock", "Ice block", "Ледяной блок", 4.0, 40, ("box", [1, 1]), [1, 1], "glass_shatter",
     ["#bfe8ff", "#ffffff"], ice_block),
    ("Trophy", "Trophy", "Кубок", 2.0, 400, ("box", [1, 0.9]), [1, 0.9], "metal_clank", ["#ffd23f", "#7a520a"],
     trophy),
]
BOUNCINESS = {"BeachBall": 0.8, "Football": 0.6}

# The Rewards tab: items behind an ad ("rewarded" or "interstitial"), then the rewarded slots.
AD_ITEMS = [("GoldCrate", "rewarded"), ("BeachBall", "rewarded"), ("GiftBox", "interstitial"),
            ("Anvil", "interstitial")]
# slot number, the one or two templates it arms
SLOTS = [(1, ["Safe"]), (2, ["Chest"]), (3, ["Football", "BeachBall"]), (4, ["Amphora"]), (5, ["Cheese"]),
         (6, ["Piano"])]
# The Daily tab: the day that unlocks each item; the fourth also asks for a rewarded ad.
DAILY = [(1, "Pumpkin", False), (2, "Dice", False), (3, "Drum", False), (4, "Lantern", True), (5, "HayBale", False),
         (6, "IceBlock", False), (7, "Trophy", False)]


# ---------------------------------------------------------------- sprites

def sprites(out):
    out.sprite("ui", "badge_ad", icon(lambda d: (
        d.circle((32, 32), 30, fill="#FFD23F", outline="#7A520A", outline_width=3),
        d.polygon([(25, 18), (25, 46), (47, 32)], fill="#1F2633"))))
    out.sprite("ui", "badge_video", icon(lambda d: (
        d.circle((32, 32), 30, fill="#FFD23F", outline="#7A520A", outline_width=3),
        d.rect(12, 20, 28, 24, radius=5, fill="#1F2633"),
        d.polygon([(40, 28), (52, 20), (52, 44), (40, 36)], fill="#1F2633"))))
    out.sprite("ui", "badge_daily", icon(lambda d: (
        d.rect(6, 6, 52, 48, radius=8, fill="#7B5CD6", outline="#3A2A73", outline_width=3),
        d.rect(6, 40, 52, 14, radius=6, fill="#3A2A73"),
        d.rect(16, 48, 6, 12, radius=3, fill=WHITE),
        d.rect(42, 48, 6, 12, radius=3, fill=WHITE),
        d.rect(22, 12, 20, 16, radius=3, fill="#FFD23F"),
        d.line([(26, 28), (26, 33), (38, 33), (38, 28)], 4, "#FFD23F"))))
    out.sprite("ui", "badge_loading", icon(lambda d: [
        d.circle((32 + 20 * c, 32 + 20 * s), r, fill=WHITE)
        for (c, s), r in zip([(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)],
                             [6, 5.5, 5, 4.5, 4, 3.5, 3, 2.5])]))
    for name, _display, _ru, *_rest, draw in REWARDS:
        size = _rest[3]
        d = Svg(size, 64)
        draw(d)
        out.sprite("rewards", name.lower(), d)


# ---------------------------------------------------------------- templates

def generate(out):
    sprites(out)
    for name, _display, _ru, mass, bforce, collider, _size, sound, debris, _draw in REWARDS:
        out.json(f"templates/rewards/{name}.json",
                 props.prop_template(name.lower(), f"Items/{name}", mass, bforce, collider, sound, debris,
                                     BOUNCINESS.get(name)))


def texts():
    t = {f"Items/{r[0]}": (r[1], r[2]) for r in REWARDS}
    t.update({"Tabs/Rewards": ("Rewards", "Награды"), "Tabs/Daily": ("Daily", "Подарки"),
              "Items/DayShort": ("Day {0}", "День {0}")})
    return t


# ---------------------------------------------------------------- the spawn menu's panels

def _item(path, name, calls, comps, badge_sprite, extra_children=()):
    return node(name, rect(size=(86, 86)), [image("ui_button", "#3B4A63F0", sliced=True), button(calls, PRESSED)] +
                comps + [{"type": "OutlineButtonB", "buttonOutline": {"ref": path + "/Outline"}, "instrNum": 0}], [
        node("Icon", rect((0.5, 0.5), size=(66, 66)), [image(name.lower(), raycast=False, aspect=True)]),
        node("Outline", full(), [image("ui_outline", raycast=False, sliced=True)], active=False),
        node("Badge", rect((1, 1), pivot=(1, 1), pos=(4, 4), size=(34, 34)), [image(badge_sprite, raycast=False)]),
    ] + list(extra_children))


def _loading(path):
    return node("Loading", rect((0.5, 0.5), size=(46, 46)), [image("badge_loading", raycast=False)], active=False)


def gated_item(path, tmpl, gate=None, day=0):
    """A spawn item behind an ad (`gate` "rewarded" or "interstitial") and/or a daily-reward day."""
    sel = {"type": "SelectToSpawn", "objectsToSpawn": [{"template": tmpl}], "adsIcon": {"ref": path + "/Badge"},
           "adsLoadIcon": {"ref": path + "/Loading"}}
    if gate:
        sel["requireAd"] = True
        sel["useInterstitial"] = gate == "interstitial"
    extra = [_loading(path)]
    if day:
        sel.update({"requireDailyDay": day, "rewardIcon": tmpl.lower(), "i2RewardTextKey": f"Items/{tmpl}"})
        extra.append(node("Day", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 2), size=(0, 20)),
                          label(str(day), 15, color="#FFD23F")))
    badge = "badge_ad" if gate else "badge_daily"
    return _item(path, tmpl, [call(path, "SelectToSpawn", "SelectNextObject"),
                              call(path, "OutlineButtonB", "SetOutlineButton")], [sel], badge, extra)


def slot_item(path, slot, templates):
    """A rewarded slot of the game manager: locked behind a rewarded ad until the slot opens."""
    name = f"Slot{slot}"
    item = {"type": "RewardedAdItem", "objects": [{"template": t} for t in templates], "itemNum": slot,
            "adImage": {"ref": path + "/Badge"}}
    node_ = _item(path, name, [call(path, "RewardedAdItem", "PlaceObjects"), call(path, "OutlineButtonB", "SetOutlineButton")],
                  [item], "badge_video",
                  [node("Number", rect((0, 0), (0, 0), pivot=(0, 0), pos=(6, 2), size=(24, 22)),
                        label(str(slot), 16, color="#FFD23F"))])
    # The icon shows the slot's first object.
    node_["children"][0]["components"][1]["sprite"] = templates[0].lower()
    return node_


def _grid(name, children):
    return node(name, rect((0, 0), (1, 1), size=(-20, -16), pos=(0, -4)), [
        {"type": "GridLayoutGroup", "cellSize": [86, 86], "spacing": [8, 8], "childAlignment": "MiddleCenter",
         "constraint": "FixedRowCount", "constraintCount": 1}], children)


def panels():
    """The Rewards and Daily panels, for the spawn menu's panel folder."""
    base = f"{PATH}/Rewards/Items"
    rewards = [gated_item(f"{base}/{t}", t, gate) for t, gate in AD_ITEMS]
    rewards += [slot_item(f"{base}/Slot{n}", n, ts) for n, ts in SLOTS]
    dbase = f"{PATH}/Daily/Items"
    daily = [gated_item(f"{dbase}/{t}", t, "rewarded" if ad else None, day) for day, t, ad in DAILY]
    return [node(name, rect((0, 0), (1, 1), size=(0, 0)), [image("ui_panel", "#1C2538E0", sliced=True)],
                 [_grid("Items", items)])
            for name, items in (("Rewards", rewards), ("Daily", daily))]


def rewards_panel():
    """The spawn menu's Rewards panel (its tab in ui_spawn_menu.TABS)."""
    return panels()[0]


def daily_panel():
    """The spawn menu's Daily panel (its tab in ui_spawn_menu.TABS)."""
    return panels()[1]


def overrides(gm):
    """The scene joins the rewarded slots to the game manager (`gm`, its scene path)."""
    return [{"path": f"{PATH}/Rewards/Items/Slot{n}", "components": [{"type": "RewardedAdItem", "gm": {"ref": gm}}]}
            for n, _ts in SLOTS]
