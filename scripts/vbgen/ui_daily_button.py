"""The daily-reward window's open button, in the top-left corner's second row beside the map list's
button: yellow and pulsing while a reward waits, green once today's is claimed."""
from .ui_common import BTN_BG, PRESSED, WHITE, button, icon, image, node, rect

TEMPLATE = "UI_DailyRewardButton"


def sprites(out):
    out.sprite("ui", "icon_gift", icon(lambda d: (
        d.rect(10, 8, 44, 30, radius=4, fill=WHITE),
        d.rect(6, 36, 52, 12, radius=4, fill=WHITE),
        d.rect(28, 8, 8, 40, fill="#E8403A"),
        d.ellipse((22, 54), (9, 5), fill="#E8403A"),
        d.ellipse((42, 54), (9, 5), fill="#E8403A"))))


def template():
    # The window tints the button's own image, so it is white and the tint gives its colour.
    return node("DailyRewardButton", rect((0, 1), pivot=(0, 1), pos=(84, -84), size=(64, 64)),
                [image("ui_button", WHITE, sliced=True), button([], PRESSED)], [
        node("Icon", rect((0.5, 0.5), size=(44, 44)), [image("icon_gift", "#1F2633", raycast=False)])])


def overrides(base):
    return []


TEXTS = {}
