"""The top bar: the pause button and the button that opens the game menu (top-left corner)."""
from .ui_common import WHITE, binding, gm_call, node, rect, round_button, icon

TEMPLATE = "UI_TopBar"


def sprites(out):
    out.sprite("ui", "icon_pause", icon(lambda d: (
        d.rect(18, 14, 10, 36, radius=3, fill=WHITE),
        d.rect(36, 14, 10, 36, radius=3, fill=WHITE))))
    out.sprite("ui", "icon_play", icon(lambda d: d.polygon([(22, 14), (22, 50), (50, 32)], fill=WHITE)))
    out.sprite("ui", "icon_menu", icon(lambda d: [d.rect(14, y, 36, 6, radius=3, fill=WHITE) for y in (16, 29, 42)]))


def template():
    pause = round_button("PauseButton", rect(size=(64, 64)), "icon_pause", [])
    pause["children"][0]["components"] += [
        {"type": "PauseButtonView", "pauseSprite": "icon_pause", "playSprite": "icon_play"},
        {"type": "PauseButtonPulse"}]
    # The game menu (ui_game_menu) listens to this button and flips its icon.
    menu_btn = round_button("MenuButton", rect(size=(64, 64)), "icon_menu", [])
    menu_btn["children"][0]["components"].append(
        {"type": "ImageClickChange", "image1": "icon_menu", "image2": "icon_close"})
    return node("TopLeft", rect((0, 1), pivot=(0, 1), pos=(10, -10), size=(150, 64)), [
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False}], [pause, menu_btn])


def overrides(base):
    return [binding("PauseButton", [gm_call("PauseGameProcess")])]


TEXTS = {}
