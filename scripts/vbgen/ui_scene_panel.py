"""The scene panel: a button beside the top bar opens it (Menu.ScenePanel of the spawn menu), and each of
its buttons loads a scene by its build index (Menu.LoadScene); the cross closes it."""
from .ui_common import BTN_BG, PRESSED, WHITE, binding, button, call, full, icon, image, label, node, rect

TEMPLATE = "UI_ScenePanel"
MENU = "SpawnMenu"  # the spawn menu's root carries the Menu that opens and loads
# The scenes offered, by build index: (button, term, English, Russian).
SCENES = [(0, "SandboxScene", "Scenes/Sandbox", "Sandbox", "Песочница"),
          (1, "BattleScene", "Scenes/Battle", "Two-team battle", "Битва двух команд")]


def sprites(out):
    # Two framed pictures, one behind the other: the places to go.
    out.sprite("ui", "icon_scenes", icon(lambda d: (
        d.rect(20, 22, 34, 26, radius=3, fill="#FFFFFF80"),
        d.rect(10, 12, 34, 26, radius=3, fill=WHITE),
        d.polygon([(14, 16), (24, 28), (30, 21), (40, 16)], fill="#3B4A63"))))


def template():
    buttons = [node(name, rect(size=(360, 64)), [image("ui_button", "#2E6FB0F0", sliced=True), button([], PRESSED)],
                    [node("Label", full(), label(en, 24, term=term))]) for _i, name, term, en, _ru in SCENES]
    panel = node("Panel", rect(size=(440, 120 + 80 * len(SCENES))), [image("ui_panel", "#243049F5", sliced=True)], [
        node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -16), size=(0, 44)),
             label("Scenes", 30, term="Scenes/Title")),
        node("List", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(360, 80 * len(SCENES))), [
            {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandHeight": False}], buttons),
        node("Close", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(48, 48)),
             [image("ui_button", "#3B4A63", sliced=True), button([call("Panel", None, "SetActive", False)], PRESSED)],
             [node("Icon", rect((0.5, 0.5), size=(30, 30)), [image("icon_close", raycast=False)])]),
    ], active=False)
    opener = node("ScenesButton", rect((0, 1), pivot=(0, 1), pos=(170, -10), size=(64, 64)),
                  [image("ui_button", BTN_BG, sliced=True), button([], PRESSED)],
                  [node("Icon", rect((0.5, 0.5), size=(44, 44)), [image("icon_scenes", raycast=False)])])
    return node("ScenePanel", full(), [], [opener, panel])


def overrides(base):
    ui = base.rsplit("/", 1)[0]
    menu = f"{ui}/{MENU}"
    out = [binding("ScenesButton", [call(menu, "Menu", "ScenePanel")])]
    out += [binding(f"Panel/List/{name}", [call(menu, "Menu", "LoadScene", index)]) for index, name, *_r in SCENES]
    return out


def menu_override(ui):
    """The spawn menu's Menu learns where the panel is (an override of the spawn menu's entry)."""
    return {"path": ".", "components": [{"type": "Menu", "scenePanel": {"ref": f"{ui}/ScenePanel/Panel"}}]}


TEXTS = {"Scenes/Title": ("Scenes", "Сцены")}
TEXTS.update({term: (en, ru) for _i, _n, term, en, ru in SCENES})
