"""The map list: its button under the pause button, the list window with one card per built-in map
(picture, name, ad mark and count), the buttons that save and load the player's own map, and the
loading panel with its spinner. The list's controller (in the scene) joins the cards to the maps and to
each map's ground and backdrop."""
import math

from . import maps
from .svg import Svg
from .ui_common import PRESSED, WHITE, button, call, icon, image, label, node, rect, round_button, full

TEMPLATE = "UI_MapList"
ROOT = "MapList"
CONTROLLER = "MapController"
CARD = (320, 200)
PICTURE = (304, 171)  # 16:9, as the pictures are drawn


def map_icon(d):
    """A folded map with a pin."""
    d.polygon([(8, 14), (22, 20), (36, 14), (56, 20), (56, 52), (36, 46), (22, 52), (8, 46)], fill=WHITE)
    d.line([(22, 21), (22, 51)], 3, "#2B3A55")
    d.line([(36, 15), (36, 45)], 3, "#2B3A55")
    d.circle((44, 36), 6, fill="#E84A3C")
    d.polygon([(39, 34), (49, 34), (44, 24)], fill="#E84A3C")
    d.circle((44, 36), 2.4, fill=WHITE)


def ad_badge(d):
    """The ad mark of a card: a screen with a play sign."""
    d.rect(4, 10, 56, 44, radius=9, fill="#FFD23F", outline="#7A5A00", outline_width=3)
    d.polygon([(25, 20), (25, 44), (44, 32)], fill="#2B3A55")


def spinner(d):
    """Three quarters of a ring, its head brighter."""
    c, r = (48, 48), 36
    pts = [(c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a))) for a in range(90, 361, 6)]
    d.line(pts, 10, "#FFFFFF90")
    d.line(pts[-10:], 10, WHITE)


def sprites(out):
    out.sprite("ui", "icon_maps", icon(map_icon))
    out.sprite("ui", "icon_ad", icon(ad_badge))
    s = Svg((96, 96), 100, pixels=True)
    spinner(s)
    out.sprite("ui", "ui_spinner", s)


def card(m):
    return node(m.name, rect(size=CARD), [image("ui_button", "#3B4A63", sliced=True), button([], PRESSED)], [
        node("Picture", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=PICTURE),
             [image(f"map_picture_{m.name.lower()}", raycast=False)]),
        node("Name", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 2), size=(0, 24)),
             label(m.en, 19, term=f"Maps/{m.name}")),
        node("AdIcon", rect((1, 1), pivot=(1, 1), pos=(-12, -12), size=(48, 48)), [image("icon_ad", raycast=False)],
             active=False),
        node("Progress", rect((0, 1), pivot=(0, 1), pos=(12, -12), size=(64, 32)),
             label("0/1", 22, color="#FFD23F"), active=False),
    ])


def template():
    grid = node("Grid", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -84), size=(1000, 420)), [
        {"type": "GridLayoutGroup", "cellSize": list(CARD), "spacing": [20, 20], "constraint": "FixedColumnCount",
         "constraintCount": 3}], [card(m) for m in maps.MAPS])
    window = node("Window", rect(size=(1060, 640)), [image("ui_panel", "#243049F5", sliced=True)], [
        node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(0, 50)), label("Maps", 34, term="Maps/Title")),
        node("Close", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(48, 48)),
             [image("ui_button", "#3B4A63", sliced=True), button([], PRESSED)],
             [node("Icon", rect((0.5, 0.5), size=(30, 30)), [image("icon_close", raycast=False)])]),
        grid,
        node("Save", rect((0.5, 0), pivot=(0.5, 0), pos=(-160, 28), size=(280, 64)),
             [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
             [node("Label", full(), label("Save my map", 22, term="Maps/Save"))]),
        node("Load", rect((0.5, 0), pivot=(0.5, 0), pos=(160, 28), size=(280, 64)),
             [image("ui_button", "#2F6FB0", sliced=True), button([], PRESSED)],
             [node("Label", full(), label("Load my map", 22, term="Maps/Load"))]),
    ])
    # The list draws over the spawn menu's panels and under the loading panel (which the list's
    # controller puts on its own canvas).
    panel = node("Panel", full(), [image(None, "#0B0F18B0"),
                                   {"type": "UISortingPriority", "sortingOrder": 23000}], [window], active=False)
    loading = node("Loading", full(), [image(None, "#0B0F18F2")], [
        node("Spinner", rect(size=(96, 96)), [image("ui_spinner", raycast=False)]),
        node("Label", rect((0.5, 0.5), pivot=(0.5, 1), pos=(0, -70), size=(400, 40)),
             label("Loading…", 26, term="Maps/Loading")),
    ])
    open_button = round_button("MapsButton", rect((0, 1), pivot=(0, 1), pos=(10, -84), size=(64, 64)), "icon_maps", [])
    return node(ROOT, full(), [], [open_button, panel, loading])


def overrides(base):
    """The save and load buttons of the player's own map go to the map store, and close the list."""
    ui = base.split("/")[0]
    close = call(f"{ui}/{CONTROLLER}", "MapSelectionController", "CloseMenu")
    store = maps.STORE
    return [{"path": "Panel/Window/Save", "components": [
                {"type": "Button", "onClick": [call(store, "Manager_saveload", "SaveGame"), close]}]},
            {"path": "Panel/Window/Load", "components": [
                {"type": "Button", "onClick": [call(store, "Manager_saveload", "LoadGame"), close]}]}]


def entry(ui, m):
    cardpath = f"{ui}/{ROOT}/Panel/Window/Grid/{m.name}"
    e = {"button": {"ref": cardpath}, "mapName": m.name, "progressText": {"ref": cardpath + "/Progress"},
         "adIcon": {"ref": cardpath + "/AdIcon"}}
    if m.ads:
        count, kind, forever = m.ads
        e.update({"isAdRequired": True, "adType": kind, "requiredAdCount": count, "saveForever": forever})
    for field, path in maps.look_paths(m).items():
        e[field] = {"ref": path}
    return e


def scene_objects(ui):
    """The list's controller joins the cards to the maps and to the maps' grounds and backdrops, which
    live in the scene (`ui` is the canvas's path)."""
    base = f"{ui}/{ROOT}"
    return [node(CONTROLLER, rect(size=(0, 0)), [
        {"type": "MapSelectionController", "selectionPanel": {"ref": f"{base}/Panel"},
         "loadingPanel": {"ref": f"{base}/Loading"}, "openButton": {"ref": f"{base}/MapsButton"},
         "closeButton": {"ref": f"{base}/Panel/Window/Close"}, "loaderImage": {"ref": f"{base}/Loading/Spinner"},
         "mapEntries": [entry(ui, m) for m in maps.MAPS]}])]


TEXTS = {
    "Maps/Title": ("Maps", "Карты"),
    "Maps/Save": ("Save my map", "Сохранить мою карту"),
    "Maps/Load": ("Load my map", "Загрузить мою карту"),
    "Maps/Loading": ("Loading…", "Загрузка…"),
    **maps.TEXTS,
}
