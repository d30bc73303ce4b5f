"""The spawn menu: the category tabs (blocks with a sub-tab per material, then the tabs of TABS: props,
devices, people, weapons, explosives, and the gated items of the rewards and the daily rewards) and
their item buttons, along the bottom edge."""
from . import battle_people, blocks, devices, explosives, lighting, props, reward_items, ui_scene_panel, weapons
from .ui_common import GM, INK, PRESSED, WHITE, button, call, full, image, label, node, rect

TEMPLATE = "UI_SpawnMenu"

# The tabs after "Blocks", in order: (panel name, panel[, its scroll view]). Each subsystem keeps its
# entries in its own module. A panel is a list of item sources (functions answering [(button name,
# template, icon sprite[, True for a fighting unit, whose item shows its side's colour])]), several
# modules may share a tab; or a function that builds the whole panel
# (named as the tab) itself, with the path of the scroll view it has. A tab's label is the term
# "Tabs/<panel name>".
TABS = [
    ("Props", [lambda: [(n, n, n.lower()) for n in props.prop_names()], lighting.spawn_items]),
    ("Devices", devices.spawn_panel, devices.PANEL + "/Scroll"),
    ("People", [battle_people.people_items]),
    ("Weapons", [weapons.spawn_items, battle_people.gear_items]),
    ("Explosives", [explosives.spawn_items]),
    ("Rewards", reward_items.rewards_panel),
    ("Daily", reward_items.daily_panel),
]
# Tabs whose items fit the menu's width stay fixed; longer rows scroll sideways.
FIXED_ITEMS = 10
# The tabs' colours are set by the menu: the chosen tab takes pressedColor, the others normalColor. The
# button itself does not tint (no transition), or its tint would darken the chosen colour.
TAB_COLORS = {"normalColor": [0.3025, 0.36, 0.49, 1], "highlightedColor": [0.65, 0.7, 0.8, 1],
              "pressedColor": [1, 0.82, 0.25, 1], "disabledColor": [0.5, 0.5, 0.5, 0.5]}


def sprites(out):
    pass


def item_button(path, name, tmpl, icon_sprite, team_dot=False):
    """A spawn-menu item: its icon, its outline and the two bindings, in this order; a fighting unit's
    item also shows its side's colour in a dot."""
    select = {"type": "SelectToSpawn", "objectsToSpawn": [{"template": tmpl}]}
    kids = [node("Icon", rect((0.5, 0.5), size=(66, 66)), [image(icon_sprite, raycast=False, aspect=True)])]
    if team_dot:
        select["teamColorImage"] = {"ref": path + "/TeamDot", "type": "Image"}
        kids.append(node("TeamDot", rect((1, 0), pivot=(1, 0), pos=(-6, 6), size=(18, 18)),
                         [image("team_marker", raycast=False)]))
    kids.append(node("Outline", full(), [image("ui_outline", raycast=False, sliced=True)], active=False))
    return node(name, rect(size=(86, 86)), [
        image("ui_button", "#3B4A63F0", sliced=True),
        button([call(path, "SelectToSpawn", "SelectNextObject"), call(path, "OutlineButtonB", "SetOutlineButton")],
               PRESSED),
        select,
        {"type": "OutlineButtonB", "buttonOutline": {"ref": path + "/Outline"}, "instrNum": 0},
    ], kids)


def grid_panel(path, name, items, active=True):
    children = [item_button(f"{path}/{n}", n, t, s, *unit) for n, t, s, *unit in items]
    return node(name, rect((0, 0), (1, 1), size=(-20, -16), pos=(0, -4)), [
        {"type": "GridLayoutGroup", "cellSize": [86, 86], "spacing": [8, 8], "childAlignment": "MiddleCenter",
         "constraint": "FixedRowCount", "constraintCount": 1}
    ], children, active)


def scroll_panel(path, name, items):
    """A category whose single row of items scrolls sideways when it is wider than the menu: the panel is
    the view and its child "Items" the row (so item paths stay "<panel>/Items/<item>"). The wheel over it
    scrolls the row instead of zooming the camera."""
    row = grid_panel(f"{path}/Items", "Items", items)
    row["components"][0] = rect((0, 0), (0, 1), pivot=(0, 0.5), pos=(10, -4), size=(0, -16))
    row["components"].append({"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"})
    return node(name, rect((0, 0), (1, 1), size=(0, 0)), [
        image("ui_panel", "#1C2538E0", sliced=True), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"ref": f"{path}/Items"}, "viewport": {"ref": path},
         "horizontal": True, "vertical": False, "movementType": "Clamped", "inertia": True},
        {"type": "UIScrollBlocker"}], [row])


def tab_panel(name, items):
    path = f"Panels/{name}"
    if len(items) <= FIXED_ITEMS:
        return node(name, rect((0, 0), (1, 1), size=(0, 0)), [image("ui_panel", "#1C2538E0", sliced=True)],
                    [grid_panel(f"{path}/Items", "Items", items)])
    return scroll_panel(path, name, items)


def tab_items(sources):
    return [item for source in sources for item in source()]


def scroll_views():
    """The menu's scroll views, which the scroll hint sweeps once: the rows too long to stay fixed, and the
    panels that bring a scroll view of their own."""
    views = []
    for name, panel, *view in TABS:
        if view:
            views += view
        elif not callable(panel) and len(tab_items(panel)) > FIXED_ITEMS:
            views.append(f"Panels/{name}")
    return views


def tab(name, term, text, calls):
    return node(name, rect(size=(120, 36)), [image("ui_button", WHITE, sliced=True),
                                             button(calls, TAB_COLORS, transition="None")], [
        node("Label", full(), label(text, 18, color=INK, term=term))])


def template():
    # Paths are from the menu's root.
    menu = call(".", "Menu", "ShowPanelNpc")
    blocks_subs = []
    for mat, *_ in blocks.MATERIALS:
        items = [(f"{mat}_{shape}", f"{mat}_{shape}", f"icon_{mat.lower()}_{shape.lower()}")
                 for shape, *_ in blocks.SHAPES]
        blocks_subs.append(grid_panel(f"Panels/Blocks/{mat}", mat, items))
    sub_tabs = [tab(f"{mat}Tab", f"Tabs/{mat}", mat, [dict(menu, arg=i)])
                for i, (mat, *_r) in enumerate(blocks.MATERIALS)]
    blocks_panel = node("Blocks", rect((0, 0), (1, 1), size=(0, 0)), [image("ui_panel", "#1C2538E0", sliced=True)], [
        node("SubTabs", rect((0, 1), (1, 1), pivot=(0.5, 0), pos=(0, 4), size=(0, 36)), [
            {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleLeft",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
             "padding": {"left": 12, "right": 0, "top": 0, "bottom": 0}}], sub_tabs),
    ] + blocks_subs)
    panels = [panel() if callable(panel) else tab_panel(name, tab_items(panel)) for name, panel, *_ in TABS]
    names = ["Blocks"] + [name for name, *_ in TABS]
    tabs = node("Tabs", rect((0, 1), (0, 1), pivot=(0, 0), pos=(12, 48), size=(128 * len(names), 36)), [
        {"type": "HorizontalLayoutGroup", "spacing": 8, "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False}],
        [tab(f"{n}Tab", f"Tabs/{n}", n, [call(".", "Menu", "ShowPanel", i)])
         for i, n in enumerate(names)])
    menu_comp = {"type": "Menu",
                 "panels": [{"ref": f"Panels/{n}"} for n in names],
                 "NpcPanels": [{"ref": f"Panels/Blocks/{m[0]}"} for m in blocks.MATERIALS],
                 "panelButtons": [{"ref": f"Tabs/{n}Tab"} for n in names],
                 "npcPanelButtons": [{"ref": f"Panels/Blocks/SubTabs/{m[0]}Tab"} for m in blocks.MATERIALS]}
    # From the left edge to the right column (12 units from the left, 104 from the right, clear of the
    # right column on wide screens), so that the ten props in one row still fit on 4:3 and 5:4 screens.
    hint = {"type": "UI_scrollHint", "scrollPanels": [{"ref": v, "type": "ScrollRect"} for v in scroll_views()]}
    return node("SpawnMenu", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(-46, 8), size=(-116, 110)), [menu_comp, hint], [
        tabs, node("Panels", full(), [], [blocks_panel] + panels)])


def overrides(base):
    return devices.overrides(base) + [ui_scene_panel.menu_override(base.rsplit("/", 1)[0])] + reward_items.overrides(GM)


TEXTS = {
    "Tabs/Blocks": ("Blocks", "Блоки"),
    "Tabs/Props": ("Props", "Предметы"),
    "Tabs/People": ("People", "Люди"),
    "Tabs/Weapons": ("Weapons", "Оружие"),
    "Tabs/Explosives": ("Explosives", "Взрывчатка"),
    "Tabs/Wood": ("Wood", "Дерево"),
    "Tabs/Stone": ("Stone", "Камень"),
    "Tabs/Metal": ("Metal", "Металл"),
    "Tabs/Glass": ("Glass", "Стекло"),
}
