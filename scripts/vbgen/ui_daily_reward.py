"""The daily-reward window: one column per reward day, built at run time from the spawn items that
carry a day, each with the item's icon; the claim button, the status line and the close button. The
day column and the icon are templates of their own, which the window copies."""
from .ui_common import PRESSED, WHITE, button, full, icon, image, label, node, rect

TEMPLATE = "UI_DailyReward"
DAY_TEMPLATE = "UI_DailyRewardDay"
ICON_TEMPLATE = "UI_DailyRewardIcon"
ROOT = "UI Daily Reward"  # the name the window looks for when none is given


def sprites(out):
    out.sprite("ui", "icon_claimed", icon(lambda d: (
        d.circle((46, 18), 14, fill="#2E9E4F", outline=WHITE, outline_width=3),
        d.line([(39, 18), (44, 13), (53, 24)], 4, WHITE))))


def day_template():
    return node("DayGroup", rect(size=(110, 150)), [
        {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": "UpperCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        node("Title", rect(size=(110, 28)), label("Day", 20, rich=True)),
        node("Icons", rect(size=(110, 110)), [
            {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False}]),
    ])


def icon_template():
    # Its own image is the frame; "Icon" the picture; the caption sits under the frame.
    return node("RewardIcon", rect(size=(92, 92)), [image("ui_button", WHITE, sliced=True, raycast=False)], [
        node("Icon", rect((0.5, 0.5), size=(70, 70)), [image(None, WHITE, raycast=False, aspect=True)]),
        node("Caption", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -2), size=(120, 22)), label("", 14, color="#C9D3E6")),
    ])


def template():
    # Above the spawn menu's panels (20000) and the loading panel (25000), below the game menu (28000).
    return node(ROOT, full(), [{"type": "UISortingPriority", "sortingOrder": 26000, "useOverlay": True},
                               image(None, "#0B0F18C8")], [
        node("Card", rect(size=(980, 430)), [image("ui_panel", "#243049F5", sliced=True)], [
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(0, 46)),
                 label("Daily rewards", 32, term="DailyReward/Title")),
            node("Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -62), size=(-60, 28)),
                 label("Come back every day: each claim unlocks the next item.", 18, color="#C9D3E6",
                       term="DailyReward/Hint")),
            node("Close", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(48, 48)),
                 [image("ui_button", "#3B4A63", sliced=True), button([], PRESSED)],
                 [node("Icon", rect((0.5, 0.5), size=(30, 30)), [image("icon_close", raycast=False)])]),
        ]),
        # The rows' container: the window fills it with a column per day.
        node("Panel", rect(size=(900, 160), pos=(0, 20)), [
            {"type": "HorizontalLayoutGroup", "spacing": 15, "childAlignment": "MiddleCenter",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
             "childForceExpandHeight": False}]),
        node("Status", rect(pos=(0, -110), size=(700, 34)), label("", 24, term=None)),
        node("Claim", rect(pos=(0, -165), size=(240, 64)),
             [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
             [node("Label", full(), label("Claim", 26, term="DailyReward/Claim"))]),
    ])


def templates(out):
    out.json(f"templates/ui/{DAY_TEMPLATE}.json", day_template())
    out.json(f"templates/ui/{ICON_TEMPLATE}.json", icon_template())


def overrides(base):
    return []


def scene_objects(ui):
    """The window's controller, with its open button (ui_daily_button) and the window above."""
    w = f"{ui}/{ROOT}"
    return [node("DailyRewardController", rect(size=(0, 0)), [
        {"type": "DailyRewardController", "mainPanel": {"ref": w}, "contentContainer": {"ref": w + "/Panel"},
         "openButton": {"ref": f"{ui}/DailyRewardButton"}, "openButtonImage": {"ref": f"{ui}/DailyRewardButton"},
         "claimButton": {"ref": w + "/Claim"}, "closeButton": {"ref": w + "/Card/Close"},
         "statusText": {"ref": w + "/Status"}, "dayGroupPrefab": {"template": DAY_TEMPLATE},
         "rewardItemPrefab": {"template": ICON_TEMPLATE}, "dailyRewardSprite": "badge_daily",
         "checkmarkSprite": "icon_claimed", "iconSize": [92, 92]}])]


TEXTS = {
    "DailyReward/Title": ("Daily rewards", "Ежедневные награды"),
    "DailyReward/Hint": ("Come back every day: each claim unlocks the next item.",
                         "Возвращайтесь каждый день: каждая награда открывает следующий предмет."),
    "DailyReward/Claim": ("Claim", "Забрать"),
    "DailyReward/DayFormat": ("Day {0}", "День {0}"),
    "DailyReward/Available": ("Your reward is ready!", "Награда доступна!"),
    "DailyReward/WaitDay": ("Come back tomorrow!", "Приходи завтра!"),
}
