"""The right bar: slow motion, sound, clean, construct mode, static placing, battle and the depth
button, top-right column. The state buttons flip their icon through an ImageClickChange on the icon."""
import math

from .ui_common import BTN_BG, PRESSED, WHITE, binding, button, call, gm_call, icon, image, label, node, rect, \
    round_button

TEMPLATE = "UI_RightBar"
LIT = "#FFD23F"  # a state that is on
RED = "#FF6B6B"


def snail(d, colour):
    """Slow motion: a snail, the spiral of its shell cut out in the button's colour."""
    d.rect(8, 12, 48, 7, radius=3.5, fill=colour)           # the foot
    d.rect(46, 12, 8, 22, radius=4, fill=colour)            # the neck
    d.line([(48, 32), (44, 45)], 3, colour)                 # the feelers
    d.line([(52, 32), (56, 44)], 3, colour)
    d.circle((44, 46), 3, fill=colour)
    d.circle((56, 45), 3, fill=colour)
    d.circle((27, 35), 14, fill=colour)                     # the shell, clear of the foot
    turns = 2.25
    spiral = []
    for i in range(41):
        t = i / 40 * turns * 2 * math.pi
        r = 1.5 + 8.5 * i / 40
        spiral.append((27 + r * math.cos(t), 35 + r * math.sin(t)))
    d.line(spiral, 3, BTN_BG[:7])


def crossed_swords(d, colour):
    d.line([(14, 14), (48, 48)], 5, colour)
    d.line([(50, 14), (16, 48)], 5, colour)
    d.line([(12, 24), (24, 12)], 5, colour)
    d.line([(40, 12), (52, 24)], 5, colour)


def depth_icon(d, lit):
    """Three stacked squares (front at the bottom-left) with the chosen one lit."""
    for i, xy in enumerate((26, 19, 12)):  # back, middle, front
        if i == lit:
            d.rect(xy, xy, 26, 26, fill=LIT)
        else:
            d.rect(xy, xy, 26, 26, fill="#FFFFFF40", outline=WHITE, outline_width=2)


def sprites(out):
    out.sprite("ui", "icon_slow", icon(lambda d: snail(d, WHITE)))
    out.sprite("ui", "icon_slow_on", icon(lambda d: snail(d, LIT)))
    speaker = [(10, 24), (20, 24), (32, 12), (32, 52), (20, 40), (10, 40)]
    out.sprite("ui", "icon_sound_on", icon(lambda d: (
        d.polygon(speaker, fill=WHITE),
        d.line([(40, 22), (44, 32), (40, 42)], 4, WHITE),
        d.line([(47, 16), (53, 32), (47, 48)], 4, WHITE))))
    out.sprite("ui", "icon_sound_off", icon(lambda d: (
        d.polygon(speaker, fill=WHITE),
        d.line([(40, 24), (54, 40)], 5, RED),
        d.line([(40, 40), (54, 24)], 5, RED))))
    out.sprite("ui", "icon_clean", icon(lambda d: (
        d.polygon([(18, 14), (46, 14), (50, 46), (14, 46)], fill=WHITE),
        d.rect(10, 46, 44, 6, radius=3, fill=WHITE),
        d.rect(26, 52, 12, 5, fill=WHITE),
        d.line([(26, 20), (26, 40)], 3, "#3B4A63"),
        d.line([(38, 20), (38, 40)], 3, "#3B4A63"))))
    squares = [(10, 10), (34, 10), (22, 34)]
    out.sprite("ui", "icon_construct_off", icon(lambda d: [
        d.rect(x, y, 20, 20, outline=WHITE, outline_width=4) for x, y in squares]))
    out.sprite("ui", "icon_construct_on", icon(lambda d: [d.rect(x, y, 20, 20, fill=LIT) for x, y in squares]))
    out.sprite("ui", "icon_battle_off", icon(lambda d: crossed_swords(d, WHITE)))
    out.sprite("ui", "icon_battle_on", icon(lambda d: crossed_swords(d, RED)))
    out.sprite("ui", "icon_static_on", icon(lambda d: (
        d.rect(16, 10, 32, 26, radius=4, fill=WHITE),
        d.line([(22, 36), (22, 46), (32, 54), (42, 46), (42, 36)], 5, WHITE))))
    out.sprite("ui", "icon_static_off", icon(lambda d: (
        d.rect(16, 10, 32, 26, radius=4, fill=WHITE),
        d.line([(22, 36), (22, 46), (32, 54), (40, 50)], 5, WHITE))))
    for name, lit in (("depth_front", 2), ("depth_middle", 1), ("depth_back", 0)):
        out.sprite("ui", name, icon(lambda d, lit=lit: depth_icon(d, lit)))


# name, off icon, on icon, what the button calls on the game manager
STATE_BUTTONS = [
    ("Speed", "icon_slow", "icon_slow_on", "ChangeGameSpeed"),
    ("Sound", "icon_sound_on", "icon_sound_off", "SwitchSound"),
    ("Construct", "icon_construct_off", "icon_construct_on", "ActivateConstructRegime"),
    ("Static", "icon_static_on", "icon_static_off", "TogglePlaceStatic"),
]


def flip(path):
    return call(path + "/Icon", "ImageClickChange", "ChangeImage")


def state_button(name, off, on):
    return node(name, rect(size=(64, 64)), [image("ui_button", BTN_BG, sliced=True), button([flip(name)], PRESSED)], [
        node("Icon", rect((0.5, 0.5), size=(44, 44)), [
            image(off, raycast=False), {"type": "ImageClickChange", "image1": off, "image2": on}])])


def template():
    states = {name: state_button(name, off, on) for name, off, on, _ in STATE_BUTTONS}
    clean = round_button("Clean", rect(size=(64, 64)), "icon_clean", [])
    # The battle button's icon follows the battle state: its ImageClickChange sits on the icon object,
    # which carries the name the component looks for.
    battle = node("Battle", rect(size=(64, 64)), [image("ui_button", BTN_BG, sliced=True), button([], PRESSED)], [
        node("Battle_btn", rect((0.5, 0.5), size=(44, 44)), [
            image("icon_battle_off", raycast=False),
            {"type": "ImageClickChange", "image1": "icon_battle_off", "image2": "icon_battle_on"}])])
    depth = node("DepthButton", rect(size=(64, 86)), [image("ui_button", "#4A3B63E6", sliced=True),
                                                      button([], PRESSED)], [
        node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(46, 46)),
             [image("depth_middle", raycast=False)]),
        node("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 4), size=(0, 28)),
             label("Middle", 12, term="Depth/Middle")),
    ], active=False)
    kids = [states["Speed"], states["Sound"], clean, states["Construct"], states["Static"], battle, depth]
    return node("RightBar", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(84, 560)), [
        {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandHeight": False,
         "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0}}], kids)


def overrides(base):
    out = [binding(name, [gm_call(method), flip(f"{base}/{name}")]) for name, _off, _on, method in STATE_BUTTONS]
    out += [binding("Clean", [gm_call("CleanScene")]),
            binding("Battle", [gm_call("StartBattle")]),
            binding("DepthButton", [gm_call("ToggleBlockLayer")])]
    return out


TEXTS = {
    "Depth/Front": ("Front", "Передний"),
    "Depth/Middle": ("Middle", "Средний"),
    "Depth/Back": ("Back", "Задний"),
    "Depth/Label": ("Depth", "Глубина"),
}
