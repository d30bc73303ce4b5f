"""The player's settings that outlive a scene: the switch that hides the interface's texts (its toggle is
in the game menu) and the graphics preset chosen for the device. Both persist; the sandbox, the start
scene, carries them."""
from .svg import Svg
from .ui_common import WHITE, call

TEXT_SWITCH = "TextSwitch"


def sprites(out):
    d = Svg((64, 64), 100, pixels=True)
    d.line([(14, 33), (27, 20), (50, 45)], 8, WHITE)
    out.sprite("ui", "icon_check", d)


def text_toggle_calls():
    """The game menu's text toggle flips the switch."""
    return [call(TEXT_SWITCH, "UI_TextUIHide", "ToggleTexts")]


def scene_objects(ui):
    """`ui` is the interface canvas's path."""
    return [
        {"name": TEXT_SWITCH, "components": [
            {"type": "UI_TextUIHide", "visibilityToggle": {"ref": f"{ui}/GameMenu/Window/TextToggle", "type": "Toggle"}}]},
        {"name": "QualityController", "components": [{"type": "QualityController"}]},
    ]

