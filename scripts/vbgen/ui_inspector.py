"""The object inspector: the button that opens it (in the left column, under the map list's button)
and its panels under that column. Panel order is the inspector's: 0 the general
panel (freeze, depth, size), 1 the depth chooser, 2 the device panel (activate first), 3 the size
chooser, 4 the unit panel (teams, markers). The depth and size choosers open beside the panel whose
button asked for them. Its buttons call the inspector's own Property (on the root); the scene gives it
the selection pointer of the world."""
import math

from .ui_common import BTN_BG, PRESSED, WHITE, button, call, full, icon, image, label, node, rect
from .ui_right_bar import LIT, depth_icon

TEMPLATE = "UI_Inspector"
PANEL_BG = "#1C2538E6"
ON = "#2E9E4F"
TEAM1 = "#003DFF"  # the team markers' colours
TEAM2 = "#E01100"
PANEL_W = 300
MAIN_H = 128
BTN = 64
OPEN_TOP = -158  # the open button: in the left column, under the map list's
TOP = OPEN_TOP - BTN - 10  # the panels: under the left column, clear of the daily reward's button and the advice
LEFT = 10


def prop(method, arg=None):
    return call(".", "Property", method, arg)


def show(path, active):
    return call(path, None, "SetActive", active)


# ---------------------------------------------------------------- sprites

def power(d, colour):
    """The activate button's power sign."""
    arc = [(32 + 16 * math.cos(math.radians(a)), 30 + 16 * math.sin(math.radians(a))) for a in range(120, 421, 15)]
    d.line(arc, 6, colour)
    d.line([(32, 30), (32, 52)], 6, colour)


def activate(background, colour):
    d = icon(lambda d: None)
    d.rect(0, 0, 64, 64, radius=14, fill=background)
    power(d, colour)
    return d


def snowflake(d):
    for a in (90, 30, 150):
        r = math.radians(a)
        dx, dy = 20 * math.cos(r), 20 * math.sin(r)
        d.line([(32 - dx, 32 - dy), (32 + dx, 32 + dy)], 5, "#CFEFFF")
        for s in (1, -1):  # the ticks near each end
            ex, ey = 32 + s * dx * 0.65, 32 + s * dy * 0.65
            for t in (40, -40):
                rt = math.radians(a + (0 if s > 0 else 180) + 180 + t)
                d.line([(ex, ey), (ex + 8 * math.cos(rt), ey + 8 * math.sin(rt))], 4, "#CFEFFF")


def layers(d):
    for i, y in enumerate((12, 24, 36)):
        lit = i == 1
        d.polygon([(10, y + 8), (32, y), (54, y + 8), (32, y + 16)],
                  fill=LIT if lit else "#FFFFFF40", outline=WHITE, outline_width=2.5)


def resize(d):
    d.rect(14, 14, 36, 36, outline="#FFFFFF80", outline_width=3)
    d.line([(18, 18), (46, 46)], 5, WHITE)
    d.line([(30, 46), (46, 46), (46, 30)], 5, WHITE)
    d.line([(18, 34), (18, 18), (34, 18)], 5, WHITE)


def arrows(d, horizontal, outwards):
    """A double arrow across the box: outwards grows, inwards shrinks."""
    def pt(u, v):
        return (u, v) if horizontal else (v, u)
    d.rect(*((20, 12, 24, 40) if horizontal else (12, 20, 40, 24)), fill="#FFFFFF30")
    d.line([pt(8, 32), pt(56, 32)], 5, WHITE)
    for end, inward in ((8, 1), (56, -1)):
        tip = end if outwards else end + inward * 18
        back = tip + inward * 10 if outwards else tip - inward * 10
        d.line([pt(back, 22), pt(tip, 32), pt(back, 42)], 5, WHITE)


def flag(d):
    d.line([(18, 10), (18, 54)], 5, WHITE)
    d.polygon([(20, 54), (48, 46), (20, 36)], fill=WHITE)


def marker(d):
    """A head and shoulders with the team marker above it, half blue, half red."""
    d.circle((32, 30), 11, fill=WHITE)
    d.rect(12, 4, 40, 18, radius=9, fill=WHITE)
    d.polygon([(16, 60), (32, 60), (32, 44)], fill=TEAM1)
    d.polygon([(32, 60), (48, 60), (32, 44)], fill=TEAM2)


def magnifier(d):
    d.circle((28, 36), 16, outline=WHITE, outline_width=6)
    d.line([(40, 24), (54, 10)], 8, WHITE)


def check(d):
    d.line([(14, 32), (27, 19), (50, 46)], 7, WHITE)


def sprites(out):
    out.sprite("ui", "inspector_open", icon(magnifier))
    out.sprite("ui", "inspector_activate_off", activate(BTN_BG, WHITE))
    out.sprite("ui", "inspector_activate_on", activate(ON, WHITE))
    out.sprite("ui", "inspector_activate_locked", activate("#4A4F5AE6", "#8D939E"))
    out.sprite("ui", "inspector_freeze", icon(snowflake))
    out.sprite("ui", "inspector_layer", icon(layers))
    out.sprite("ui", "inspector_resize", icon(resize))
    for name, lit in (("front", 2), ("middle", 1), ("back", 0)):
        out.sprite("ui", f"inspector_depth_{name}", icon(lambda d, lit=lit: depth_icon(d, lit)))
    for name, horizontal, outwards in (("narrower", True, False), ("wider", True, True),
                                       ("lower", False, False), ("taller", False, True)):
        out.sprite("ui", f"inspector_{name}", icon(lambda d, h=horizontal, o=outwards: arrows(d, h, o)))
    out.sprite("ui", "inspector_done", icon(check))
    out.sprite("ui", "inspector_team", icon(flag))
    out.sprite("ui", "inspector_marker", icon(marker))


# ---------------------------------------------------------------- objects

def icon_button(name, sprite, calls, size=(BTN, BTN), color=BTN_BG, caption=None):
    kids = [node("Icon", rect((0.5, 1 if caption else 0.5), pivot=(0.5, 1 if caption else 0.5),
                              pos=(0, -6) if caption else (0, 0), size=(40, 40) if caption else (44, 44)),
                 [image(sprite, raycast=False)])]
    if caption:
        text, term = caption
        kids.append(node("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 3), size=(0, 20)),
                         label(text, 14, term=term)))
    return node(name, rect(size=size), [image("ui_button", color, sliced=True), button(calls, PRESSED)], kids)


def row(name, children, height=BTN, spacing=8, top=-52):
    return node(name, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, top), size=(-20, height)), [
        {"type": "HorizontalLayoutGroup", "spacing": spacing, "childAlignment": "MiddleLeft",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False}], children)


def header(title):
    """The panel's head: the selected object's name (or a fixed title) and the button that closes it."""
    if title is None:
        name = node("Name", rect((0, 1), (1, 1), pivot=(0, 1), pos=(14, -8), size=(-70, 36)),
                    label("", 20, align="MiddleLeft") + [{"type": "ObjectNameText"}])
    else:
        text, term = title
        name = node("Title", rect((0, 1), (1, 1), pivot=(0, 1), pos=(14, -8), size=(-70, 36)),
                    label(text, 20, align="MiddleLeft", term=term))
    close = node("Close", rect((1, 1), pivot=(1, 1), pos=(-8, -8), size=(36, 36)),
                 [image("ui_button", "#3B4A63", sliced=True), button([prop("CloseMenu")], PRESSED)],
                 [node("Icon", rect((0.5, 0.5), size=(22, 22)), [image("icon_close", raycast=False)])])
    return [name, close]


def main_panel(name, title, buttons):
    return node(name, rect((0, 1), pivot=(0, 1), pos=(LEFT, TOP), size=(PANEL_W, MAIN_H)),
                [image("ui_panel", PANEL_BG, sliced=True)], header(title) + [row("Buttons", buttons)], active=False)


def chooser(name, buttons, height):
    """A chooser beside the main panels (under them it would meet the spawn menu's tabs on wide screens)."""
    return node(name, rect((0, 1), pivot=(0, 1), pos=(LEFT + PANEL_W + 8, TOP), size=(PANEL_W, height)),
                [image("ui_panel", PANEL_BG, sliced=True)], [row("Buttons", buttons, height - 16, 6, -8)],
                active=False)


def object_buttons():
    """Freeze, depth and size: what every inspected object offers."""
    return [
        icon_button("Freeze", "inspector_freeze", [prop("PressButton", 4)]),
        icon_button("Layer", "inspector_layer", [show("ResizePanel", False), show("LayerPanel", True)]),
        icon_button("Resize", "inspector_resize", [show("LayerPanel", False), show("ResizePanel", True)]),
    ]


def template():
    activate_btn = node("Activate", rect(size=(BTN, BTN)), [
        image("inspector_activate_off"),
        button([prop("PressButton", 0)], PRESSED),
        {"type": "ImageClickChange", "image1": "inspector_activate_off", "image2": "inspector_activate_on",
         "image3": "inspector_activate_locked", "useActivationLogic": True}])
    general = main_panel("General", None, object_buttons())
    device = main_panel("Device", None, [activate_btn] + object_buttons())
    team = [icon_button(f"Team{n}", "inspector_team", [prop("PressButton", n - 1)], color=c) for n, c in
            ((1, TEAM1), (2, TEAM2))]
    for n, b in enumerate(team, 1):
        b["children"].append(node("Number", rect((1, 0), pivot=(1, 0), pos=(-4, 2), size=(28, 30)),
                                  label(str(n), 24, align="LowerRight")))
    unit = main_panel("Unit", ("Fighter", "Inspector/Unit"),
                      team + [icon_button("Markers", "inspector_marker", [prop("ToggleTeamMarker")])])
    depths = chooser("LayerPanel", [
        icon_button(name, f"inspector_depth_{name.lower()}", [prop("SetLayer", num), show("LayerPanel", False)],
                    size=(90, 68), caption=(name, f"Inspector/{name}"))
        for name, num in (("Back", 1), ("Middle", 2), ("Front", 3))], 84)
    sizes = chooser("ResizePanel", [
        icon_button(name.capitalize(), f"inspector_{name}", [prop("ResizeObject", num)], size=(52, 52))
        for name, num in (("narrower", 0), ("wider", 1), ("lower", 2), ("taller", 3))] + [
        icon_button("Done", "inspector_done", [show("ResizePanel", False)], size=(52, 52), color=ON)], 68)
    open_btn = node("OpenButton", rect((0, 1), pivot=(0, 1), pos=(10, OPEN_TOP), size=(BTN, BTN)),
                    [image("ui_button", BTN_BG, sliced=True), button([prop("OpenMenu")], PRESSED)],
                    [node("Icon", rect((0.5, 0.5), size=(44, 44)), [image("inspector_open", raycast=False)])])
    return node("Inspector", full(), [
        {"type": "Property",
         "panels": [{"ref": p} for p in ("General", "LayerPanel", "Device", "ResizePanel", "Unit")],
         "openBtn": {"ref": "OpenButton"}, "isActive": False}],
        [open_btn, general, depths, device, sizes, unit])


ARROW = "SelectionArrow"  # the scene's selection pointer (instruments.scene_objects)


def overrides(base):
    return [{"path": ".", "components": [{"type": "Property", "arrow": {"ref": ARROW, "type": "Arrow"}}]}]


TEXTS = {
    "Inspector/Unit": ("Fighter", "Боец"),
    "Inspector/Back": ("Back", "Задний"),
    "Inspector/Middle": ("Middle", "Средний"),
    "Inspector/Front": ("Front", "Передний"),
}
