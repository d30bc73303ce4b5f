"""The two-team battle scene (build index 1): a field split at x = 0, the choice panel of unit pairs, the
start button, the result panel with the winner and the restart, and a way back to the sandbox.

The player arms a pair from the choice panel (a TwoItemsPlace calling BattleMode.PlaceObjects), taps the
left half to place the pair's left template or the right half to place its right one, and starts the
battle; BattleMode counts the deaths and names the winner.
"""
from . import battle_people, maps
from .svg import Svg
from .ui_common import INK, PRESSED, REF_H, REF_W, WHITE, button, call, full, image, label, node, rect

SCENE = "Battle"
UI = "UI"
BM = "BattleMode"
# The pairs of the choice panel: (button name, left template, right template, icon, caption term).
PAIRS = [(f"{k}Pair", battle_people.person_name(k, "L"), battle_people.person_name(k, "R"), f"{k.lower()}_head",
          f"Items/{k}") for k in battle_people.KINDS]
# Weapons and armour for both halves: placed, not counted.
PAIRS += [("SwordPair", "Sword", "Sword", "sword", "Items/Sword"),
          ("ClubPair", "Club", "Club", "club", "Items/Club"),
          ("KnivesPair", "ThrowingKnives", "ThrowingKnives", "knife", "Battle/Knives"),
          ("HelmetPair", "KnightHelmet", "KnightHelmet", "knight_helmet", "Battle/Helmet"),
          ("ArmourPair", "Breastplate", "Breastplate", "breastplate", "Battle/Armour")]
TEAM_DOT = {1: "#003DFF", 2: "#E01100"}  # the team marker colours


def sprites(out):
    # The line between the halves, drawn on the ground and up into the sky, fading.
    d = Svg((0.12, 12), 32)
    for i in range(24):
        d.rect(0.02, 0.5 * i + 0.1, 0.08, 0.3, radius=0.04, fill="#FFFFFF%02X" % max(16, 200 - 8 * i))
    out.sprite("battle", "battle_divider", d)


def world():
    # A fixed view with the ground's top a third of the way up, clear of the choice panel along the
    # bottom; the sandbox's field, its ground and backdrop.
    cam = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -10],
           "components": [{"type": "Camera", "orthographicSize": 5.2, "backgroundColor": "#8CC8F0"},
                          {"type": "AudioListener"}]}
    # The arena ends at the edges of the view, so nobody walks out of sight; ArenaWalls keeps the walls
    # there on screens of any shape (here where a 16:9 view ends).
    walls = [{"name": f"Wall{side}", "layer": "Ground", "position": [x, 20, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [1, 44]}]}
        for side, x in (("Left", -9.8), ("Right", 9.8))]
    walls.append({"name": "Arena", "components": [
        {"type": "ArenaWalls", "view": {"ref": "Main Camera", "type": "Camera"},
         "leftWall": {"ref": "WallLeft", "type": "Rigidbody2D"}, "rightWall": {"ref": "WallRight", "type": "Rigidbody2D"},
         "thickness": 1}]})
    divider = {"name": "Divider", "position": [0, 5.5, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "battle_divider", "sortingLayer": "BackLayer", "sortingOrder": 200}]}
    gm = {"name": "GameManager", "components": [
        {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": "MainMixer/Effects"},
        {"type": "GameManager", "muteSound": False, "mixer": "MainMixer", "soundMasterGroup": "MainMixer/Effects",
         "mainCamera": {"ref": "Main Camera"}},
        {"type": "EventManager"}]}
    bm = {"name": BM, "components": [
        {"type": "BattleMode", "startBtn": {"ref": f"{UI}/StartButton"}, "choisePanel": {"ref": f"{UI}/ChoicePanel"},
         "battleResultPanel": {"ref": f"{UI}/ResultPanel"},
         "battleResultText": {"ref": f"{UI}/ResultPanel/Winner", "type": "Text"}}]}
    return ([cam] + maps.ground("Field") + walls + maps.backdrop("Field") + [divider, gm, bm,
            battle_people.blood_manager(), # The scene loader of the back button; its one panel is the choice panel, shown as the scene starts.
            {"name": "SceneMenu", "components": [{"type": "Menu", "panels": [{"ref": f"{UI}/ChoicePanel"}],
                                                  "NpcPanels": [{"ref": f"{UI}/ChoicePanel"}]}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]}])


def pair_button(name, left, right, icon, term):
    path = f"{UI}/ChoicePanel/Pairs/Items/{name}"
    dots = [node(f"Dot{team}", rect((x, 0), pivot=(0.5, 0), pos=(0, 8), size=(14, 14)),
                 [image("team_marker", TEAM_DOT[team], raycast=False)]) for team, x in ((1, 0.3), (2, 0.7))]
    return node(name, rect(size=(92, 104)), [
        image("ui_button", "#3B4A63F0", sliced=True),
        button([call(path, "TwoItemsPlace", "PlaceBattleObjects")], PRESSED),
        {"type": "TwoItemsPlace", "bm": {"ref": BM, "type": "BattleMode"},
         "objects": [{"template": left}, {"template": right}]},
    ], [
        # Pivot in the middle: a kept aspect aligns the picture by the pivot, and the long weapons should
        # sit in the middle of the space above the label, not against the button's top edge.
        node("Icon", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -33), size=(62, 54)), [image(icon, raycast=False, aspect=True)]),
        node("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 22), size=(-6, 22)),
             label(term.split("/")[1], 14, term=term)),
    ] + dots)


def interface():
    # The row of pairs scrolls sideways where the screen is too narrow for it (4:3 and narrower): the
    # view "Pairs" masks its row "Items", which starts at the view's left edge.
    view = f"{UI}/ChoicePanel/Pairs"
    row = node("Items", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, 0)), [
        {"type": "GridLayoutGroup", "cellSize": [92, 104], "spacing": [8, 8], "childAlignment": "MiddleCenter",
         "constraint": "FixedRowCount", "constraintCount": 1},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
        [pair_button(*p) for p in PAIRS])
    pairs = node("Pairs", rect((0, 0), (1, 1), size=(-20, -40), pos=(0, -14)), [
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"ref": f"{view}/Items"}, "viewport": {"ref": view},
         "horizontal": True, "vertical": False, "movementType": "Clamped", "inertia": True}], [row])
    choice = node("ChoicePanel", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(-70, 8), size=(-160, 150)),
                  [image("ui_panel", "#1C2538E0", sliced=True)], [
        node("Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -6), size=(-20, 24)),
             label("Choose a pair, then tap the left or the right half of the field", 16, term="Battle/Hint")),
        pairs])
    # The corner below it stays free for the ad service's banner strip, which follows the player here
    # from the sandbox (50 dp high in the bottom-right corner; 50 pixels at 160 dpi on a small screen).
    start = node("StartButton", rect((1, 0), pivot=(1, 0), pos=(-12, 78), size=(130, 96)), [
        image("ui_button", "#2E9E4FF0", sliced=True), button([call(BM, "BattleMode", "StartGame")], PRESSED)], [
        node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(48, 48)), [image("icon_battle_off", raycast=False)]),
        node("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 6), size=(0, 32)),
             label("Start", 24, term="Battle/Start"))])
    # Above the field, so that the winners stay in sight.
    result = node("ResultPanel", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(560, 260)), [image("ui_panel", "#1C2538F2", sliced=True)], [
        node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(-40, 40)),
             label("Battle over", 26, color="#FFD23F", term="Battle/Over")),
        # One line for the longest result of either language ("Победила правая команда").
        node("Winner", rect((0, 0.5), (1, 0.5), pos=(0, 14), size=(-40, 70)),
             label("Left team win", 32, term="Battle/LeftTeamWin")),
        node("RestartButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(220, 64)), [
            image("ui_button", "#2E9E4FF0", sliced=True), button([call(BM, "BattleMode", "RestartGame")], PRESSED)], [
            node("Label", full(), label("Restart", 24, term="Battle/Restart"))]),
    ], active=False)
    back = node("SandboxButton", rect((0, 1), pivot=(0, 1), pos=(10, -10), size=(150, 56)), [
        image("ui_button", "#2B3A55E6", sliced=True), button([call("SceneMenu", "Menu", "LoadScene", 0)], PRESSED)], [
        node("Label", full(), label("Sandbox", 20, term="Battle/Sandbox"))])
    return {"name": UI, "layer": "UI", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 100},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [REF_W, REF_H],
         "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"}],
        "children": [choice, start, back, result]}


TEXTS = {
    "Battle/Hint": ("Choose a pair, then tap the left or the right half of the field",
                    "Выберите пару и коснитесь левой или правой половины поля"),
    "Battle/Start": ("Start", "В бой"),
    "Battle/Over": ("Battle over", "Бой окончен"),
    "Battle/LeftTeamWin": ("Left team win", "Победила левая команда"),
    "Battle/RightTeamWin": ("Right team win", "Победила правая команда"),
    "Battle/Restart": ("Restart", "Заново"),
    "Battle/Sandbox": ("Sandbox", "Песочница"),
    "Battle/Knives": ("Knives", "Ножи"),
    "Battle/Helmet": ("Helmet", "Шлем"),
    "Battle/Armour": ("Armour", "Кираса"),
}


def generate(out):
    sprites(out)
    out.json(f"scenes/{SCENE}.json", {
        "comment": "The two-team battle. Written by scripts/gen_content.py.",
        "objects": world() + [interface()]})
