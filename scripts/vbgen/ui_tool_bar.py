"""The tool bar: the instruments (drag, hammer, water and cement spray, welder, wind, tape), top centre."""
from . import instruments
from .ui_common import WHITE, binding, call, gm_call, image, full, icon, node, rect, round_button

TEMPLATE = "UI_ToolBar"
# instrument number, name, icon
TOOLS = [(0, "Drag", "tool_hand"), (1, "Hammer", "tool_hammer"), (5, "Spray", "tool_spray"),
         (5, "Cement", "tool_cement"), (6, "Welder", "tool_welder"), (6, "Wind", "tool_wind"), (7, "Tape", "tool_tape")]


def sprites(out):
    out.sprite("ui", "tool_hand", icon(lambda d: (
        d.rect(18, 10, 28, 28, radius=10, fill=WHITE),
        d.rect(18, 30, 6, 22, radius=3, fill=WHITE),
        d.rect(25, 32, 6, 24, radius=3, fill=WHITE),
        d.rect(32, 32, 6, 23, radius=3, fill=WHITE),
        d.rect(39, 30, 6, 20, radius=3, fill=WHITE),
        d.rect(8, 22, 14, 6, radius=3, fill=WHITE))))
    out.sprite("ui", "tool_hammer", icon(lambda d: (
        d.line([(20, 10), (40, 40)], 7, "#E6C08A"),
        d.polygon([(26, 42), (46, 28), (54, 40), (34, 54)], fill=WHITE))))
    out.sprite("ui", "tool_spray", icon(lambda d: (
        d.rect(14, 8, 20, 34, radius=5, fill=WHITE),
        d.rect(20, 42, 8, 8, fill=WHITE),
        d.circle((42, 50), 3, fill="#8FD0F2"),
        d.circle((50, 44), 3, fill="#8FD0F2"),
        d.circle((48, 54), 2.5, fill="#8FD0F2"))))
    out.sprite("ui", "tool_welder", icon(lambda d: (
        d.line([(12, 14), (36, 38)], 8, WHITE),
        d.line([(36, 38), (44, 46)], 3, WHITE),
        d.circle((47, 49), 6, fill="#FFD23F"),
        d.line([(47, 49), (56, 56)], 2, "#FFD23F"),
        d.line([(47, 49), (58, 46)], 2, "#FFD23F"))))
    out.sprite("ui", "tool_cement", icon(lambda d: (
        d.rect(14, 8, 20, 34, radius=5, fill=WHITE),
        d.rect(20, 42, 8, 8, fill=WHITE),
        d.circle((42, 50), 3.5, fill="#A8A49A"),
        d.circle((50, 43), 3.5, fill="#A8A49A"),
        d.circle((48, 55), 3, fill="#A8A49A"))))
    out.sprite("ui", "tool_wind", icon(lambda d: (
        d.line([(8, 40), (40, 40), (46, 44), (46, 50), (40, 54), (34, 50)], 5, WHITE),
        d.line([(8, 28), (50, 28), (56, 24), (56, 18), (50, 14), (44, 18)], 5, WHITE),
        d.line([(14, 34), (30, 34)], 4, "#8FD0F2"))))
    out.sprite("ui", "tool_tape", icon(lambda d: (
        d.circle((32, 32), 20, fill=WHITE),
        d.circle((32, 32), 9, fill="#3B4A63"),
        d.rect(32, 12, 22, 8, fill=WHITE))))


def template():
    children = []
    for n, name, spr in TOOLS:
        b = round_button(name, rect(size=(64, 64)), spr, [],
                         [{"type": "OutlineButton", "buttonOutline": {"ref": name + "/Outline"}, "instrNum": n}])
        b["children"].append(node("Outline", full(), [image("ui_outline", raycast=False, sliced=True)],
                                  active=(n == 0)))
        children.append(b)
    n = len(TOOLS)
    return node("ToolBar", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(n * 64 + (n - 1) * 10 + 20, 76)), [
        image("ui_panel", "#1C2538C0", sliced=True),
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "padding": {"left": 10, "right": 10, "top": 6, "bottom": 6}}], children)


def overrides(base):
    out = []
    for n, name, _ in TOOLS:
        calls = [gm_call("ChooseInstrument", n)]
        # Two buttons share an instrument: each switches on its own tool and off the other one, and takes
        # the other's outline away.
        if name in instruments.SHARED:
            mine, other, other_tool = instruments.SHARED[name]
            calls += [call(mine, None, "SetActive", True), call(other_tool, None, "SetActive", False),
                      call(f"{base}/{other}/Outline", None, "SetActive", False)]
        out.append(binding(name, calls))
    return out


TEXTS = {
    "Tools/Drag": ("Drag", "Рука"),
    "Tools/Hammer": ("Hammer", "Молоток"),
    "Tools/Spray": ("Spray", "Распылитель"),
    "Tools/Welder": ("Welder", "Сварка"),
    "Tools/Cement": ("Cement", "Цемент"),
    "Tools/Wind": ("Wind", "Ветер"),
    "Tools/Tape": ("Tape", "Скотч"),
}
