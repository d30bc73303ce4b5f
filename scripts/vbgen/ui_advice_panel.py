"""The advice panel: a first hint under the tool bar, closed with its button."""
from .ui_common import button, call, full, image, label, node, rect, PRESSED

TEMPLATE = "UI_AdvicePanel"


def sprites(out):
    pass


def template():
    return node("AdvicePanel", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(640, 96)),
                [image("ui_panel", "#243049E8", sliced=True)], [
        node("Text", rect((0, 0), (1, 1), pos=(-60, 0), size=(-150, -16)),
             label("Pick something below, then tap the map to place it.", 18, align="MiddleLeft",
                   term="Advice/Text")),
        node("Ok", rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(110, 52)),
             [image("ui_button", "#2E9E4F", sliced=True), button([call(".", None, "SetActive", False)], PRESSED)],
             [node("Label", full(), label("Got it", 20, term="Advice/Ok"))]),
    ])


def overrides(base):
    return []


TEXTS = {
    "Advice/Text": ("Pick something below, then tap the map to place it. Drag objects with one finger, "
                    "turn them with two.",
                    "Выберите предмет внизу и коснитесь карты, чтобы поставить его. Перетаскивайте предметы "
                    "одним пальцем, поворачивайте двумя."),
    "Advice/Ok": ("Got it", "Понятно"),
}
