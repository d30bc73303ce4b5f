#!/usr/bin/env python3
"""Writes the sandbox scene (content/scenes/Sandbox.json), its interface sprites and its texts.

The scene is laid out in code so that the many item buttons and tool buttons stay consistent; run
scripts/gen_content.py first (it writes the templates the spawn menu offers). Run from the repository
root: scripts/gen_sandbox.py
"""
import json
import os

import gen_content as gc

ROOT = gc.ROOT
REF_W, REF_H = 1280, 720

# ---------------------------------------------------------------- sprites of the interface

WHITE = "#FFFFFF"
INK = "#1F2633"


def icon(shapes, size=64):
    return {"size": [size, size], "coordinates": "pixels", "pixelsPerUnit": 100, "shapes": shapes}


UI_SPRITES = {
    # 9-sliced backgrounds
    "ui_button": {"size": [48, 48], "coordinates": "pixels", "pixelsPerUnit": 100, "border": [14, 14, 14, 14],
                  "shapes": [{"type": "roundedRect", "rect": [0, 0, 48, 48], "radius": 12, "fill": WHITE}]},
    "ui_panel": {"size": [48, 48], "coordinates": "pixels", "pixelsPerUnit": 100, "border": [16, 16, 16, 16],
                 "shapes": [{"type": "roundedRect", "rect": [0, 0, 48, 48], "radius": 14, "fill": WHITE}]},
    "ui_outline": {"size": [48, 48], "coordinates": "pixels", "pixelsPerUnit": 100, "border": [16, 16, 16, 16],
                   "shapes": [{"type": "roundedRect", "rect": [0, 0, 48, 48], "radius": 14, "fill": "#00000000",
                               "outline": "#FFD23F", "outlineWidth": 5}]},
    # pause button
    "icon_pause": icon([{"type": "roundedRect", "rect": [18, 14, 10, 36], "radius": 3, "fill": WHITE},
                        {"type": "roundedRect", "rect": [36, 14, 10, 36], "radius": 3, "fill": WHITE}]),
    "icon_play": icon([{"type": "polygon", "points": [[22, 14], [22, 50], [50, 32]], "fill": WHITE}]),
    "icon_menu": icon([{"type": "roundedRect", "rect": [14, 16, 36, 6], "radius": 3, "fill": WHITE},
                       {"type": "roundedRect", "rect": [14, 29, 36, 6], "radius": 3, "fill": WHITE},
                       {"type": "roundedRect", "rect": [14, 42, 36, 6], "radius": 3, "fill": WHITE}]),
    "icon_close": icon([{"type": "line", "points": [[18, 18], [46, 46]], "width": 7, "color": WHITE},
                        {"type": "line", "points": [[18, 46], [46, 18]], "width": 7, "color": WHITE}]),
    # tools
    "tool_hand": icon([{"type": "roundedRect", "rect": [18, 10, 28, 28], "radius": 10, "fill": WHITE},
                       {"type": "roundedRect", "rect": [18, 30, 6, 22], "radius": 3, "fill": WHITE},
                       {"type": "roundedRect", "rect": [25, 32, 6, 24], "radius": 3, "fill": WHITE},
                       {"type": "roundedRect", "rect": [32, 32, 6, 23], "radius": 3, "fill": WHITE},
                       {"type": "roundedRect", "rect": [39, 30, 6, 20], "radius": 3, "fill": WHITE},
                       {"type": "roundedRect", "rect": [8, 22, 14, 6], "radius": 3, "fill": WHITE}]),
    "tool_hammer": icon([{"type": "line", "points": [[20, 10], [40, 40]], "width": 7, "color": "#E6C08A"},
                         {"type": "polygon", "points": [[26, 42], [46, 28], [54, 40], [34, 54]], "fill": WHITE}]),
    "tool_spray": icon([{"type": "roundedRect", "rect": [14, 8, 20, 34], "radius": 5, "fill": WHITE},
                        {"type": "rect", "rect": [20, 42, 8, 8], "fill": WHITE},
                        {"type": "circle", "center": [42, 50], "radius": 3, "fill": "#8FD0F2"},
                        {"type": "circle", "center": [50, 44], "radius": 3, "fill": "#8FD0F2"},
                        {"type": "circle", "center": [48, 54], "radius": 2.5, "fill": "#8FD0F2"}]),
    "tool_welder": icon([{"type": "line", "points": [[12, 14], [36, 38]], "width": 8, "color": WHITE},
                         {"type": "line", "points": [[36, 38], [44, 46]], "width": 3, "color": WHITE},
                         {"type": "circle", "center": [47, 49], "radius": 6, "fill": "#FFD23F"},
                         {"type": "line", "points": [[47, 49], [56, 56]], "width": 2, "color": "#FFD23F"},
                         {"type": "line", "points": [[47, 49], [58, 46]], "width": 2, "color": "#FFD23F"}]),
    "tool_tape": icon([{"type": "circle", "center": [32, 32], "radius": 20, "fill": WHITE},
                       {"type": "circle", "center": [32, 32], "radius": 9, "fill": "#3B4A63"},
                       {"type": "rect", "rect": [32, 12, 22, 8], "fill": WHITE}]),
    # right column
    "icon_speed": icon([{"type": "polygon", "points": [[10, 16], [10, 48], [32, 32]], "fill": WHITE},
                        {"type": "polygon", "points": [[32, 16], [32, 48], [54, 32]], "fill": WHITE}]),
    "icon_slow": icon([{"type": "circle", "center": [32, 32], "radius": 20, "fill": "#00000000", "outline": WHITE,
                        "outlineWidth": 5},
                       {"type": "line", "points": [[32, 32], [32, 46]], "width": 5, "color": WHITE},
                       {"type": "line", "points": [[32, 32], [42, 26]], "width": 5, "color": WHITE}]),
    "icon_sound_on": icon([{"type": "polygon", "points": [[10, 24], [20, 24], [32, 12], [32, 52], [20, 40],
                                                          [10, 40]], "fill": WHITE},
                           {"type": "line", "points": [[40, 22], [44, 32], [40, 42]], "width": 4, "color": WHITE},
                           {"type": "line", "points": [[47, 16], [53, 32], [47, 48]], "width": 4, "color": WHITE}]),
    "icon_sound_off": icon([{"type": "polygon", "points": [[10, 24], [20, 24], [32, 12], [32, 52], [20, 40],
                                                           [10, 40]], "fill": WHITE},
                            {"type": "line", "points": [[40, 24], [54, 40]], "width": 5, "color": "#FF6B6B"},
                            {"type": "line", "points": [[40, 40], [54, 24]], "width": 5, "color": "#FF6B6B"}]),
    "icon_clean": icon([{"type": "polygon", "points": [[18, 14], [46, 14], [50, 46], [14, 46]], "fill": WHITE},
                        {"type": "roundedRect", "rect": [10, 46, 44, 6], "radius": 3, "fill": WHITE},
                        {"type": "rect", "rect": [26, 52, 12, 5], "fill": WHITE},
                        {"type": "line", "points": [[26, 20], [26, 40]], "width": 3, "color": "#3B4A63"},
                        {"type": "line", "points": [[38, 20], [38, 40]], "width": 3, "color": "#3B4A63"}]),
    "icon_construct_off": icon([{"type": "rect", "rect": [10, 10, 20, 20], "fill": "#00000000", "outline": WHITE,
                                 "outlineWidth": 4},
                                {"type": "rect", "rect": [34, 10, 20, 20], "fill": "#00000000", "outline": WHITE,
                                 "outlineWidth": 4},
                                {"type": "rect", "rect": [22, 34, 20, 20], "fill": "#00000000", "outline": WHITE,
                                 "outlineWidth": 4}]),
    "icon_construct_on": icon([{"type": "rect", "rect": [10, 10, 20, 20], "fill": "#FFD23F"},
                               {"type": "rect", "rect": [34, 10, 20, 20], "fill": "#FFD23F"},
                               {"type": "rect", "rect": [22, 34, 20, 20], "fill": "#FFD23F"}]),
    "icon_battle_off": icon([{"type": "line", "points": [[14, 14], [48, 48]], "width": 5, "color": WHITE},
                             {"type": "line", "points": [[50, 14], [16, 48]], "width": 5, "color": WHITE},
                             {"type": "line", "points": [[12, 24], [24, 12]], "width": 5, "color": WHITE},
                             {"type": "line", "points": [[40, 12], [52, 24]], "width": 5, "color": WHITE}]),
    "icon_battle_on": icon([{"type": "line", "points": [[14, 14], [48, 48]], "width": 5, "color": "#FF6B6B"},
                            {"type": "line", "points": [[50, 14], [16, 48]], "width": 5, "color": "#FF6B6B"},
                            {"type": "line", "points": [[12, 24], [24, 12]], "width": 5, "color": "#FF6B6B"},
                            {"type": "line", "points": [[40, 12], [52, 24]], "width": 5, "color": "#FF6B6B"}]),
    "icon_static_on": icon([{"type": "roundedRect", "rect": [16, 10, 32, 26], "radius": 4, "fill": WHITE},
                            {"type": "line", "points": [[22, 36], [22, 46], [32, 54], [42, 46], [42, 36]],
                             "width": 5, "color": WHITE}]),
    "icon_static_off": icon([{"type": "roundedRect", "rect": [16, 10, 32, 26], "radius": 4, "fill": WHITE},
                             {"type": "line", "points": [[22, 36], [22, 46], [32, 54], [40, 50]], "width": 5,
                              "color": WHITE}]),
    # depths: three stacked squares with the chosen one lit
    "depth_front": icon([{"type": "rect", "rect": [26, 26, 26, 26], "fill": "#FFFFFF40", "outline": WHITE,
                          "outlineWidth": 2},
                         {"type": "rect", "rect": [19, 19, 26, 26], "fill": "#FFFFFF40", "outline": WHITE,
                          "outlineWidth": 2},
                         {"type": "rect", "rect": [12, 12, 26, 26], "fill": "#FFD23F"}]),
    "depth_middle": icon([{"type": "rect", "rect": [26, 26, 26, 26], "fill": "#FFFFFF40", "outline": WHITE,
                           "outlineWidth": 2},
                          {"type": "rect", "rect": [19, 19, 26, 26], "fill": "#FFD23F"},
                          {"type": "rect", "rect": [12, 12, 26, 26], "fill": "#FFFFFF40", "outline": WHITE,
                           "outlineWidth": 2}]),
    "depth_back": icon([{"type": "rect", "rect": [26, 26, 26, 26], "fill": "#FFD23F"},
                        {"type": "rect", "rect": [19, 19, 26, 26], "fill": "#FFFFFF40", "outline": WHITE,
                         "outlineWidth": 2},
                        {"type": "rect", "rect": [12, 12, 26, 26], "fill": "#FFFFFF40", "outline": WHITE,
                         "outlineWidth": 2}]),
}

WORLD_SPRITES = {
    "ground": {"size": [120, 2], "pixelsPerUnit": 16, "shapes": [
        {"type": "rect", "fill": {"gradient": "linear", "from": [0, 0], "to": [0, 2],
                                  "stops": [[0, "#4a3320"], [0.75, "#7a5230"], [0.8, "#3e8a34"], [1, "#6cc24a"]]}}]},
    "hills": {"size": [40, 8], "pixelsPerUnit": 16, "shapes": [
        {"type": "ellipse", "center": [6, 0], "radii": [9, 5.5], "fill": "#a7d096"},
        {"type": "ellipse", "center": [19, 0], "radii": [8, 7], "fill": "#9cc98b"},
        {"type": "ellipse", "center": [33, 0], "radii": [10, 5], "fill": "#a7d096"},
        {"type": "ellipse", "center": [12, 0], "radii": [7, 3.2], "fill": "#8fbe7e"},
        {"type": "ellipse", "center": [27, 0], "radii": [8, 3.8], "fill": "#8fbe7e"}]},
    "cloud": {"size": [6, 2.4], "pixelsPerUnit": 32, "shapes": [
        {"type": "ellipse", "center": [1.8, 0.9], "radii": [1.5, 0.8], "fill": "#FFFFFFE0"},
        {"type": "ellipse", "center": [3.3, 1.3], "radii": [1.8, 1.05], "fill": "#FFFFFFE0"},
        {"type": "ellipse", "center": [4.6, 0.85], "radii": [1.3, 0.7], "fill": "#FFFFFFE0"}]},
}

# ---------------------------------------------------------------- texts

TEXTS = {
    "Depth/Front": ("Front", "Передний"),
    "Depth/Middle": ("Middle", "Средний"),
    "Depth/Back": ("Back", "Задний"),
    "Menu/Title": ("Paused", "Пауза"),
    "Menu/Resume": ("Resume", "Продолжить"),
    "Menu/Clean": ("Clean the map", "Очистить карту"),
    "Menu/Hint": ("Tap the pause button to freeze time, the slow-motion button to slow it down.",
                  "Кнопка паузы останавливает время, кнопка замедления замедляет его."),
    "Tabs/Blocks": ("Blocks", "Блоки"),
    "Tabs/Props": ("Props", "Предметы"),
    "Tabs/Wood": ("Wood", "Дерево"),
    "Tabs/Stone": ("Stone", "Камень"),
    "Tabs/Metal": ("Metal", "Металл"),
    "Tabs/Glass": ("Glass", "Стекло"),
    "Advice/Text": ("Pick something below, then tap the map to place it. Drag objects with one finger, "
                    "turn them with two.",
                    "Выберите предмет внизу и коснитесь карты, чтобы поставить его. Перетаскивайте предметы "
                    "одним пальцем, поворачивайте двумя."),
    "Advice/Ok": ("Got it", "Понятно"),
    "Tools/Drag": ("Drag", "Рука"),
    "Tools/Hammer": ("Hammer", "Молоток"),
    "Tools/Spray": ("Spray", "Распылитель"),
    "Tools/Welder": ("Welder", "Сварка"),
    "Tools/Tape": ("Tape", "Скотч"),
    "Depth/Label": ("Depth", "Глубина"),
}
MATERIAL_RU = {"Wooden": "Деревянный", "Stone": "Каменный", "Metal": "Металлический", "Glass": "Стеклянный"}
SHAPE_RU = {"cube": "куб", "short bar": "брусок", "bar": "балка", "long bar": "длинная балка", "column": "столб",
            "corner": "уголок", "T-piece": "тавр", "square": "квадрат", "stairs": "ступени"}
PROP_RU = {"Crate": "Ящик", "Barrel": "Бочка", "Ball": "Мяч", "Plank": "Доска", "Tyre": "Шина", "Bottle": "Бутылка",
           "Vase": "Ваза", "Watermelon": "Арбуз", "Brick": "Кирпич", "Old TV": "Старый телевизор"}


# ---------------------------------------------------------------- interface building

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, rt, comps=(), children=(), active=True):
    o = {"name": name, "layer": "UI", "components": [rt] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite=None, color=WHITE, sliced=False, raycast=True, aspect=False):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type_"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    if aspect:
        c["preserveAspect"] = True
    return fix_image(c)


def fix_image(c):
    if "type_" in c:
        c.pop("type_")
        c.pop("type")
        c = {"component": "Image", "type": "Sliced", **c}
    return c


def label(text, size=20, align="MiddleCenter", color=WHITE, term=None, rich=False):
    comps = [{"type": "RichText" if rich else "Text", "text": text, "fontSize": size, "alignment": align,
              "color": color, "raycastTarget": False}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return comps


def full():
    return rect((0, 0), (1, 1), size=(0, 0))


def call(path, ctype, method, arg=None):
    c = {"target": {"ref": path, "type": ctype} if ctype else {"ref": path}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(calls, colors=None):
    b = {"type": "Button", "onClick": calls}
    if colors:
        b["colors"] = colors
    return b


GM = "GameManager"
BTN_BG = "#2B3A55E6"
BTN_ON = "#3D5A8A"
PRESSED = {"normalColor": [1, 1, 1, 1], "highlightedColor": [0.92, 0.96, 1, 1], "pressedColor": [0.7, 0.78, 0.9, 1],
           "disabledColor": [0.6, 0.6, 0.6, 0.5]}
TAB_COLORS = {"normalColor": [0.55, 0.6, 0.7, 1], "highlightedColor": [0.65, 0.7, 0.8, 1],
              "pressedColor": [1, 0.82, 0.25, 1], "disabledColor": [0.5, 0.5, 0.5, 0.5]}


def round_button(name, rt, icon_sprite, calls, extra=(), icon_extra=(), color=BTN_BG):
    return node(name, rt, [image("ui_button", color, sliced=True), button(calls, PRESSED)] + list(extra), [
        node("Icon", rect((0.5, 0.5), size=(44, 44)), [image(icon_sprite, raycast=False)] + list(icon_extra))])


def item_button(path, name, tmpl, icon_sprite):
    """A spawn-menu item: its icon, its outline and the two bindings, in this order."""
    return node(name, rect(size=(86, 86)), [
        image("ui_button", "#3B4A63F0", sliced=True),
        button([call(path, "SelectToSpawn", "SelectNextObject"), call(path, "OutlineButtonB", "SetOutlineButton")],
               PRESSED),
        {"type": "SelectToSpawn", "objectsToSpawn": [{"template": tmpl}]},
        {"type": "OutlineButtonB", "buttonOutline": {"ref": path + "/Outline"}, "instrNum": 0},
    ], [
        node("Icon", rect((0.5, 0.5), size=(66, 66)), [image(icon_sprite, raycast=False, aspect=True)]),
        node("Outline", full(), [image("ui_outline", raycast=False, sliced=True)], active=False),
    ])


def grid_panel(path, name, items, active=True):
    children = [item_button(f"{path}/{n}", n, t, s) for n, t, s in items]
    return node(name, rect((0, 0), (1, 1), size=(-20, -16), pos=(0, -4)), [
        {"type": "GridLayoutGroup", "cellSize": [86, 86], "spacing": [8, 8], "childAlignment": "MiddleCenter",
         "constraint": "FixedRowCount", "constraintCount": 1}
    ], children, active)


def tab(path, name, term, text, calls):
    return node(name, rect(size=(120, 36)), [image("ui_button", WHITE, sliced=True), button(calls, TAB_COLORS)], [
        node("Label", full(), label(text, 18, color=INK, term=term))])


def spawn_menu():
    base = "UI/SpawnMenu"
    blocks_subs = []
    for mat, display, *_ in gc.MATERIALS:
        items = []
        for shape, _m, _d in gc.SHAPES:
            n = f"{mat}_{shape}"
            items.append((n, n, f"icon_{n.lower()}"))
        blocks_subs.append(grid_panel(f"{base}/Panels/Blocks/{mat}", mat, items))
    sub_tabs = []
    for i, (mat, *_r) in enumerate(gc.MATERIALS):
        sub_tabs.append(tab(f"{base}/Panels/Blocks/SubTabs/{mat}Tab", f"{mat}Tab", f"Tabs/{mat}", mat,
                            [call(base, "Menu", "ShowPanelNpc", i)]))
    blocks = node("Blocks", rect((0, 0), (1, 1), size=(0, 0)), [image("ui_panel", "#1C2538E0", sliced=True)], [
        node("SubTabs", rect((0, 1), (1, 1), pivot=(0.5, 0), pos=(0, 4), size=(0, 36)), [
            {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleLeft",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
             "padding": {"left": 12, "right": 0, "top": 0, "bottom": 0}}], sub_tabs),
    ] + blocks_subs)
    props_items = [(p[0], p[0], p[0].lower()) for p in gc.PROPS]
    props = node("Props", rect((0, 0), (1, 1), size=(0, 0)), [image("ui_panel", "#1C2538E0", sliced=True)],
                 [grid_panel(f"{base}/Panels/Props/Items", "Items", props_items)])
    tabs = node("Tabs", rect((0, 1), (0, 1), pivot=(0, 0), pos=(12, 48), size=(260, 36)), [
        {"type": "HorizontalLayoutGroup", "spacing": 8, "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False}], [
        tab(f"{base}/Tabs/BlocksTab", "BlocksTab", "Tabs/Blocks", "Blocks", [call(base, "Menu", "ShowPanel", 0)]),
        tab(f"{base}/Tabs/PropsTab", "PropsTab", "Tabs/Props", "Props", [call(base, "Menu", "ShowPanel", 1)]),
    ])
    menu = {"type": "Menu",
            "panels": [{"ref": f"{base}/Panels/Blocks"}, {"ref": f"{base}/Panels/Props"}],
            "NpcPanels": [{"ref": f"{base}/Panels/Blocks/{m[0]}"} for m in gc.MATERIALS],
            "panelButtons": [{"ref": f"{base}/Tabs/BlocksTab"}, {"ref": f"{base}/Tabs/PropsTab"}],
            "npcPanelButtons": [{"ref": f"{base}/Panels/Blocks/SubTabs/{m[0]}Tab"} for m in gc.MATERIALS]}
    # From the left edge to the right column (12 units from the left, 104 from the right, clear of the
    # right column on wide screens), so that the ten props in one row still fit on 4:3 and 5:4 screens.
    return node("SpawnMenu", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(-46, 8), size=(-116, 110)), [menu], [
        tabs, node("Panels", full(), [], [blocks, props])])


def tool_bar():
    tools = [(0, "Drag", "tool_hand"), (1, "Hammer", "tool_hammer"), (5, "Spray", "tool_spray"),
             (6, "Welder", "tool_welder"), (7, "Tape", "tool_tape")]
    children = []
    for n, name, spr in tools:
        path = f"UI/ToolBar/{name}"
        b = round_button(name, rect(size=(64, 64)), spr, [call(GM, "GameManager", "ChooseInstrument", n)],
                         [{"type": "OutlineButton", "buttonOutline": {"ref": path + "/Outline"}, "instrNum": n}])
        b["children"].append(node("Outline", full(), [image("ui_outline", raycast=False, sliced=True)],
                                  active=(n == 0)))
        children.append(b)
    return node("ToolBar", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(5 * 64 + 4 * 10 + 20, 76)), [
        image("ui_panel", "#1C2538C0", sliced=True),
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "padding": {"left": 10, "right": 10, "top": 6, "bottom": 6}}], children)


def state_button(name, off, on, calls, battle=False):
    n = "Battle_btn" if battle else name
    return node(n, rect(size=(64, 64)), [
        image("ui_button", BTN_BG, sliced=True), button(calls, PRESSED)], [
        node("Icon", rect((0.5, 0.5), size=(44, 44)), [
            image(off, raycast=False), {"type": "ImageClickChange", "image1": off, "image2": on}])])


def right_bar():
    # The state buttons flip their icon through ImageClickChange on the icon object.
    def flip(path):
        return call(path + "/Icon", "ImageClickChange", "ChangeImage")
    base = "UI/RightBar"
    kids = [
        state_button("Speed", "icon_speed", "icon_slow",
                     [call(GM, "GameManager", "ChangeGameSpeed"), flip(base + "/Speed")]),
        state_button("Sound", "icon_sound_on", "icon_sound_off",
                     [call(GM, "GameManager", "SwitchSound"), flip(base + "/Sound")]),
        round_button("Clean", rect(size=(64, 64)), "icon_clean", [call(GM, "GameManager", "CleanScene")]),
        state_button("Construct", "icon_construct_off", "icon_construct_on",
                     [call(GM, "GameManager", "ActivateConstructRegime"), flip(base + "/Construct")]),
        state_button("Static", "icon_static_on", "icon_static_off",
                     [call(GM, "GameManager", "TogglePlaceStatic"), flip(base + "/Static")]),
        state_button("Battle", "icon_battle_off", "icon_battle_on", [call(GM, "GameManager", "StartBattle")],
                     battle=True),
    ]
    # The battle button's icon follows the battle state: its ImageClickChange sits on the icon object,
    # which carries the name the component looks for.
    kids[-1] = node("Battle", rect(size=(64, 64)), [
        image("ui_button", BTN_BG, sliced=True), button([call(GM, "GameManager", "StartBattle")], PRESSED)], [
        node("Battle_btn", rect((0.5, 0.5), size=(44, 44)), [
            image("icon_battle_off", raycast=False),
            {"type": "ImageClickChange", "image1": "icon_battle_off", "image2": "icon_battle_on"}])])
    depth = node("DepthButton", rect(size=(64, 86)), [image("ui_button", "#4A3B63E6", sliced=True),
                                                      button([call(GM, "GameManager", "ToggleBlockLayer")], PRESSED)], [
        node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(46, 46)), [image("depth_middle", raycast=False)]),
        node("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 4), size=(0, 28)),
             label("Middle", 12, term="Depth/Middle")),
    ], active=False)
    kids.append(depth)
    return node("RightBar", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(84, 560)), [
        {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandHeight": False,
         "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0}}], kids)


def top_left():
    pause = round_button("PauseButton", rect(size=(64, 64)), "icon_pause",
                         [call(GM, "GameManager", "PauseGameProcess")])
    pause["children"][0]["components"] += [
        {"type": "PauseButtonView", "pauseSprite": "icon_pause", "playSprite": "icon_play"},
        {"type": "PauseButtonPulse"}]
    menu_btn = round_button("MenuButton", rect(size=(64, 64)), "icon_menu", [])
    menu_btn["children"][0]["components"].append(
        {"type": "ImageClickChange", "image1": "icon_menu", "image2": "icon_close"})
    return node("TopLeft", rect((0, 1), pivot=(0, 1), pos=(10, -10), size=(150, 64)), [
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False}], [pause, menu_btn])


def game_menu():
    return node("GameMenu", full(), [image(None, "#0B0F18A0")], [
        node("Window", rect(size=(520, 330)), [image("ui_panel", "#243049F5", sliced=True)], [
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(0, 50)),
                 label("Paused", 34, term="Menu/Title")),
            node("Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -74), size=(-60, 70)),
                 label("Tap the pause button to freeze time, the slow-motion button to slow it down.", 18,
                       color="#C9D3E6", term="Menu/Hint")),
            node("Resume", rect((0.5, 0), pivot=(0.5, 0), pos=(-120, 34), size=(220, 64)),
                 [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
                 [node("Label", full(), label("Resume", 24, term="Menu/Resume"))]),
            node("Clean", rect((0.5, 0), pivot=(0.5, 0), pos=(120, 34), size=(220, 64)),
                 [image("ui_button", "#B23A48", sliced=True), button([call(GM, "GameManager", "CleanScene")], PRESSED)],
                 [node("Label", full(), label("Clean the map", 22, term="Menu/Clean"))]),
            node("Close", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(48, 48)),
                 [image("ui_button", "#3B4A63", sliced=True), button([], PRESSED)],
                 [node("Icon", rect((0.5, 0.5), size=(30, 30)), [image("icon_close", raycast=False)])]),
        ])
    ], active=True)


def advice():
    return node("AdvicePanel", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(640, 96)),
                [image("ui_panel", "#243049E8", sliced=True)], [
        node("Text", rect((0, 0), (1, 1), pos=(-60, 0), size=(-150, -16)),
             label("Pick something below, then tap the map to place it.", 18, align="MiddleLeft",
                   term="Advice/Text")),
        node("Ok", rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(110, 52)),
             [image("ui_button", "#2E9E4F", sliced=True),
              button([call("UI/AdvicePanel", None, "SetActive", False)], PRESSED)],
             [node("Label", full(), label("Got it", 20, term="Advice/Ok"))]),
    ])


def interface():
    return {
        "name": "UI", "layer": "UI",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 100},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [REF_W, REF_H],
             "matchWidthOrHeight": 0.5},
            {"type": "GraphicRaycaster"},
        ],
        "children": [
            top_left(), tool_bar(), right_bar(), spawn_menu(), advice(), game_menu(),
            node("MenuController", rect(size=(0, 0)), [
                {"type": "UI_GameMenu", "menuPanel": {"ref": "UI/GameMenu"},
                 "openMenuButton": {"ref": "UI/TopLeft/MenuButton"},
                 "closeMenuButtons": [{"ref": "UI/GameMenu/Window/Close"}, {"ref": "UI/GameMenu/Window/Resume"}],
                 "menuButtonImage": {"ref": "UI/TopLeft/MenuButton/Icon"},
                 "gameManager": {"ref": GM}}]),
        ],
    }


def world():
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#8CC8F0"},
                        {"type": "AudioListener"}]},
        # The ground's top lies on a cell edge (y = -0.5): blocks snapped to the row above it stand on it
        # instead of sinking half a cell into it. Its collider reaches far below the drawn dirt, so an
        # object placed or pushed into the dirt is pushed back up instead of out through the bottom.
        {"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -1.5, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"},
            {"type": "BoxCollider2D", "size": [120, 40], "offset": [0, -19]},
            {"type": "SpriteRenderer", "sprite": "ground", "sortingLayer": "BackLayer", "sortingOrder": 100}]},
        {"name": "WallLeft", "layer": "Ground", "position": [-60.5, 45, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [1, 92]}]},
        {"name": "WallRight", "layer": "Ground", "position": [60.5, 45, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [1, 92]}]},
        {"name": "Hills", "position": [0, 3.4, 5], "scale": [3, 1, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "hills", "sortingLayer": "BackLayer", "sortingOrder": -1000,
             "color": [1, 1, 1, 1]}]},
    ]
    for i, (x, y, s) in enumerate([(-9, 8.5, 1.2), (2, 9.8, 1.0), (12, 8.2, 1.4), (-30, 9, 1.1), (30, 9.5, 0.9)]):
        objs.append({"name": f"Cloud{i}", "position": [x, y, 6], "scale": [s, s, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "cloud", "sortingLayer": "BackLayer", "sortingOrder": -900},
            {"component": "SimpleAnimator", "type": "Float", "speed": 0.3 + 0.07 * i, "magnitude": 0.35,
             "axisX": True, "axisY": False, "phaseOffset": i}]})
    zones = [{"ref": "UI/ToolBar"}, {"ref": "UI/RightBar"}, {"ref": "UI/SpawnMenu"}, {"ref": "UI/TopLeft"}]
    objs.append({"name": GM, "components": [
        {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": "MainMixer/Effects"},
        {"type": "GameManager", "muteSound": False, "advicePanel": {"ref": "UI/AdvicePanel"},
         "mixer": "MainMixer", "soundMasterGroup": "MainMixer/Effects", "spawnEffect": {"template": "SpawnEffect"},
         "spawnAudioSource": {"ref": GM}, "spawnSounds": ["place_pop_1", "place_pop_2", "place_pop_3"],
         "gridSize": 1, "placeStatic": True,
         "depthButtonContainer": {"ref": "UI/RightBar/DepthButton"},
         "depthButtonImage": {"ref": "UI/RightBar/DepthButton/Icon"},
         "depthButtonText": {"ref": "UI/RightBar/DepthButton/Label"},
         "depthSprites": ["depth_front", "depth_middle", "depth_back"],
         "depthLocKeys": ["Depth/Front", "Depth/Middle", "Depth/Back"],
         "mainCamera": {"ref": "Main Camera"}, "spawnBlockerZones": zones, "spawnBlockedLayers": []},
        {"type": "EventManager"}]})
    objs.append({"name": "EventSystem", "components": [{"type": "EventSystem"}]})
    return objs


def main():
    for name, data in UI_SPRITES.items():
        gc.write(f"sprites/ui/{name}.json", data)
    for name, data in WORLD_SPRITES.items():
        gc.write(f"sprites/world/{name}.json", data)
    scene = {"comment": "The sandbox: the map, the game manager, the spawn menu, the tools and the menus. "
                        "Written by scripts/gen_sandbox.py.",
             "objects": world() + [interface()]}
    gc.write("scenes/Sandbox.json", scene)
    en, ru = {}, {}
    for k, (e, r) in TEXTS.items():
        en[k], ru[k] = e, r
    for mat, display, *_ in gc.MATERIALS:
        for shape, _m, shape_display in gc.SHAPES:
            en[f"Items/{mat}_{shape}"] = f"{display} {shape_display}"
            ru[f"Items/{mat}_{shape}"] = f"{MATERIAL_RU[display]} {SHAPE_RU[shape_display]}"
    for p in gc.PROPS:
        en[f"Items/{p[0]}"] = p[1]
        ru[f"Items/{p[0]}"] = PROP_RU[p[1]]
    gc.write("localization/en.json", en)
    gc.write("localization/ru.json", ru)


if __name__ == "__main__":
    main()
