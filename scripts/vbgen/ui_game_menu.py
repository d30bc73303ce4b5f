"""The game menu: the pause window with resume, clean and close, opened by the top bar's menu button."""
from . import shell_settings
from .ui_common import GM, PRESSED, binding, button, full, gm_call, image, label, node, rect

TEMPLATE = "UI_GameMenu"


def sprites(out):
    pass


def text_toggle():
    """The option to hide the interface's texts; its own label is never hidden, so it can be found again."""
    label_node = node("Label", rect((0, 0), (1, 1), pos=(26, 0), size=(-52, 0)),
                      label("Show texts", 20, align="MiddleLeft", term="Menu/ShowTexts"))
    label_node["tag"] = "TextNoHide"
    # Wide enough for the label in one line in every language ("Показывать надписи").
    return node("TextToggle", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 116), size=(300, 44)), [
        image("ui_button", "#FFFFFF14", sliced=True),  # the whole row takes the tap
        {"type": "Toggle", "graphic": {"ref": "Window/TextToggle/Box/Check"}, "isOn": True, "onValueChanged": [],
         "colors": PRESSED}], [
        node("Box", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(40, 40)),
             [image("ui_button", "#3B4A63", sliced=True)],
             [node("Check", rect((0.5, 0.5), size=(30, 30)), [image("icon_check", raycast=False)])]),
        label_node])


def template():
    return node("GameMenu", full(), [image(None, "#0B0F18A0")], [
        node("Window", rect(size=(520, 330)), [image("ui_panel", "#243049F5", sliced=True)], [
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(0, 50)),
                 label("Paused", 34, term="Menu/Title")),
            node("Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -74), size=(-60, 70)),
                 label("Tap the pause button to freeze time, the slow-motion button to slow it down.", 18,
                       color="#C9D3E6", term="Menu/Hint")),
            text_toggle(),
            node("Resume", rect((0.5, 0), pivot=(0.5, 0), pos=(-120, 34), size=(220, 64)),
                 [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
                 [node("Label", full(), label("Resume", 24, term="Menu/Resume"))]),
            node("Clean", rect((0.5, 0), pivot=(0.5, 0), pos=(120, 34), size=(220, 64)),
                 [image("ui_button", "#B23A48", sliced=True), button([], PRESSED)],
                 [node("Label", full(), label("Clean the map", 22, term="Menu/Clean"))]),
            node("Close", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(48, 48)),
                 [image("ui_button", "#3B4A63", sliced=True), button([], PRESSED)],
                 [node("Icon", rect((0.5, 0.5), size=(30, 30)), [image("icon_close", raycast=False)])]),
        ])
    ])


def overrides(base):
    return [binding("Window/Clean", [gm_call("CleanScene")]),
            {"path": "Window/TextToggle",
             "components": [{"type": "Toggle", "onValueChanged": shell_settings.text_toggle_calls()}]}]


def scene_objects(ui):
    """The menu's controller joins it to the top bar's menu button and the game manager, so it lives in
    the scene (`ui` is the canvas's path)."""
    return [node("MenuController", rect(size=(0, 0)), [
        {"type": "UI_GameMenu", "menuPanel": {"ref": f"{ui}/GameMenu"},
         "openMenuButton": {"ref": f"{ui}/TopLeft/MenuButton"},
         "closeMenuButtons": [{"ref": f"{ui}/GameMenu/Window/Close"}, {"ref": f"{ui}/GameMenu/Window/Resume"}],
         "menuButtonImage": {"ref": f"{ui}/TopLeft/MenuButton/Icon"},
         "gameManager": {"ref": GM}}])]


TEXTS = {
    "Menu/ShowTexts": ("Show texts", "Показывать надписи"),
    "Menu/Title": ("Paused", "Пауза"),
    "Menu/Resume": ("Resume", "Продолжить"),
    "Menu/Clean": ("Clean the map", "Очистить карту"),
    "Menu/Hint": ("Tap the pause button to freeze time, the slow-motion button to slow it down.",
                  "Кнопка паузы останавливает время, кнопка замедления замедляет его."),
}
