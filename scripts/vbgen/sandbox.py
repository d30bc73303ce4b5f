"""The sandbox scene: its world and an interface canvas assembled from the interface templates, each
with the scene's bindings to the game manager; and the texts of both languages."""
from . import battle_people, battle_scene, blocks, devices, explosives, instruments, lighting, props, reward_items, \
    sandbox_world, services, shell_settings, ui_ads, ui_advice_panel, ui_common, ui_daily_button, ui_daily_reward, \
    ui_game_menu, ui_inspector, ui_map_list, ui_no_connection, ui_right_bar, ui_scene_panel, ui_spawn_menu, ui_tips, \
    ui_tool_bar, ui_top_bar, weapons

UI = "UI"  # the canvas
# The interface's parts in drawing order (later over earlier). A new part is a module like these.
PARTS = [ui_top_bar, ui_daily_button, ui_tool_bar, ui_right_bar, ui_spawn_menu, ui_scene_panel, ui_inspector,
         ui_advice_panel, ui_game_menu, ui_map_list, ui_tips, ui_no_connection, ui_daily_reward, ui_ads]


def part_entry(part):
    """The scene's copy of a part's template."""
    root = part.template()["name"]
    entry = {"template": part.TEMPLATE}
    bindings = part.overrides(f"{UI}/{root}")
    if bindings:
        entry["overrides"] = bindings
    return entry


def interface():
    return {
        "name": UI, "layer": "UI",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 100},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
             "referenceResolution": [ui_common.REF_W, ui_common.REF_H], "matchWidthOrHeight": 0.5},
            {"type": "GraphicRaycaster"},
        ],
        "children": [part_entry(p) for p in PARTS] +
                    [o for p in PARTS if hasattr(p, "scene_objects") for o in p.scene_objects(UI)],
    }


def generate(out):
    ui_common.shared_sprites(out)
    shell_settings.sprites(out)
    for part in PARTS:
        part.sprites(out)
        out.json(f"templates/ui/{part.TEMPLATE}.json", part.template())
    ui_daily_reward.templates(out)
    out.json("scenes/Sandbox.json", {
        "comment": "The sandbox: the map, the game manager, the spawn menu, the tools and the menus. "
                   "Written by scripts/gen_content.py.",
        "objects": services.objects(UI) + sandbox_world.objects(UI) + instruments.scene_objects() +
        lighting.scene_objects() + shell_settings.scene_objects(UI) + [interface()]})
    texts = {}
    for part in PARTS:
        texts.update(part.TEXTS)
    texts.update(blocks.texts())
    texts.update(props.texts())
    texts.update(lighting.texts())
    texts.update(devices.texts())
    texts.update(weapons.texts())
    texts.update(explosives.texts())
    texts.update(battle_people.texts())
    texts.update(battle_scene.TEXTS)
    texts.update(reward_items.texts())
    texts.update(services.TEXTS)
    out.json("localization/en.json", {k: en for k, (en, _ru) in texts.items()})
    out.json("localization/ru.json", {k: ru for k, (_en, ru) in texts.items()})
