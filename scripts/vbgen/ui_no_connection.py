"""The no-connection wall: shown when an item that needs an ad is chosen without a network; it pauses
the game until the player closes it."""
from .ui_common import PRESSED, WHITE, button, full, icon, image, label, node, rect

TEMPLATE = "UI_NoConnection"


def sprites(out):
    out.sprite("ui", "icon_no_wifi", icon(lambda d: (
        d.circle((32, 14), 5, fill=WHITE),
        d.line([(20, 26), (32, 34), (44, 26)], 5, WHITE),
        d.line([(12, 36), (32, 48), (52, 36)], 5, WHITE),
        d.line([(10, 56), (54, 8)], 6, "#E8403A"))))


def template():
    return node("NoConnection", full(), [image(None, "#0B0F18E6")], [
        node("Card", rect(size=(560, 330)), [image("ui_panel", "#243049F5", sliced=True)], [
            node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(80, 80)),
                 [image("icon_no_wifi", raycast=False)]),
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -110), size=(0, 44)),
                 label("No internet connection", 30, term="NoConnection/Title")),
            node("Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -156), size=(-60, 60)),
                 label("This item is unlocked with a short ad. Connect to the internet and try again.", 19,
                       color="#C9D3E6", term="NoConnection/Text")),
            node("Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(200, 60)),
                 [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
                 [node("Label", full(), label("OK", 24, term="NoConnection/Ok"))]),
        ])])


def overrides(base):
    return []


def scene_objects(ui):
    """The wall's controller stays active while the wall is hidden, so it lives beside it."""
    return [node("NoConnectionController", rect(size=(0, 0)), [
        {"type": "UI_NoConnection", "noConnectionPanel": {"ref": f"{ui}/NoConnection"},
         "closeButton": {"ref": f"{ui}/NoConnection/Card/Close"}}])]


TEXTS = {
    "NoConnection/Title": ("No internet connection", "Нет подключения к интернету"),
    "NoConnection/Text": ("This item is unlocked with a short ad. Connect to the internet and try again.",
                          "Этот предмет открывается за короткую рекламу. Подключитесь к интернету и попробуйте снова."),
    "NoConnection/Ok": ("OK", "ОК"),
}
