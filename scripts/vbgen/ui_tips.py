"""The video tips: four panels over the whole screen, each with a looping clip, a title, a line of text and
its close button at "Panel/CloseButton"; each opens by itself once, after its time of play. The clips are
content/videos/*.mp4, made by scripts/make_tip_videos.py from scripted runs of the game."""
from .ui_common import PRESSED, full, image, label, node, rect

TEMPLATE = "UI_Tips"
SORTING_ORDER = 26000  # above the spawn menu (20000) and the loading panel (25000), below the game menu (28000)

# clip, seconds of play before it opens, title (en, ru), text (en, ru)
TIPS = [
    ("tip_blocks", 20,
     ("Build with blocks", "Стройте из блоков"),
     ("Pick a block below and tap the map: it snaps to the grid. Stack blocks into walls and towers.",
      "Выберите блок внизу и коснитесь карты: он встанет по сетке. Складывайте из блоков стены и башни.")),
    ("tip_drag", 70,
     ("Drag and throw", "Тащите и бросайте"),
     ("Hold an object to drag it and let go while it moves to throw it. Hard hits break things.",
      "Зажмите предмет, чтобы тащить его, и отпустите на ходу, чтобы бросить. Сильные удары ломают вещи.")),
    ("tip_depth", 130,
     ("Three depths", "Три глубины"),
     ("The depth button puts new blocks in front, in the middle or at the back. Blocks of different "
      "depths pass through each other.",
      "Кнопка глубины ставит новые блоки спереди, посередине или сзади. Блоки разной глубины проходят "
      "сквозь друг друга.")),
    ("tip_time", 200,
     ("Slow motion", "Замедление"),
     ("Slow time down to watch a crash in detail, or pause it to look around.",
      "Замедлите время, чтобы рассмотреть падение, или поставьте паузу и осмотритесь.")),
]


def video_file(clip):
    """The clip's path in the packaged data, and in the data folder once copied."""
    return f"videos/{clip}.mp4"


def sprites(out):
    pass


def tip_panel(i, clip, title, text):
    n = f"Tip{i + 1}"
    return node(n, full(), [image(None, "#0B0F18C0")], [
        node("Panel", rect(size=(760, 600)), [image("ui_panel", "#243049F8", sliced=True)], [
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -14), size=(-40, 48)),
                 label(title[0], 30, term=f"Tips/{clip}/Title")),
            node("Video", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -68), size=(640, 360)), [
                {"type": "RawImage", "color": "#FFFFFF", "raycastTarget": False},
                {"type": "VideoPlayer", "isLooping": True, "targetImage": {"ref": f"{n}/Panel/Video"}}]),
            node("Text", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 92), size=(-80, 70)),
                 label(text[0], 20, color="#DCE3F0", term=f"Tips/{clip}/Text")),
            node("CloseButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(220, 60)),
                 [image("ui_button", "#2E9E4F", sliced=True), {"type": "Button", "onClick": [], "colors": PRESSED}],
                 [node("Label", full(), label("Got it", 24, term="Tips/Close"))]),
        ])
    ], active=False)


def template():
    data = [{"tipPanel": {"ref": f"Tip{i + 1}"},
             "videoPlayer": {"ref": f"Tip{i + 1}/Panel/Video", "type": "VideoPlayer"},
             "videoFileName": video_file(clip), "showAfterSeconds": delay}
            for i, (clip, delay, _t, _x) in enumerate(TIPS)]
    return node("Tips", full(), [
        {"type": "UISortingPriority", "sortingOrder": SORTING_ORDER, "sortingLayerName": "FrontLayer"},
        {"type": "UI_TipsSystem", "tipDataList": data},
    ], [tip_panel(i, clip, title, text) for i, (clip, _d, title, text) in enumerate(TIPS)])


def overrides(base):
    return []


TEXTS = {"Tips/Close": ("Got it", "Понятно")}
for _clip, _delay, _title, _text in TIPS:
    TEXTS[f"Tips/{_clip}/Title"] = _title
    TEXTS[f"Tips/{_clip}/Text"] = _text
