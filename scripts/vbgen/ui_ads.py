"""The ad service's panels: the coffee-break countdown before a scheduled interstitial, the gameplay
timer with the break panel it opens, and the safety panel that is up while an ad is open (a tap on it
ends an ad that never reported back). Each panel has its own canvas above the game's other panels;
the house ads of the ad stand-in draw above them."""
from .ui_common import PRESSED, WHITE, button, full, icon, image, label, node, rect

TEMPLATE = "UI_Ads"
ORDER = 29000  # above the game menu (28000), below the house ads (30000 and up)


def sprites(out):
    out.sprite("ui", "icon_coffee", icon(lambda d: (
        d.rect(12, 10, 32, 32, radius=8, fill=WHITE),
        d.line([(44, 34), (52, 34), (52, 22), (44, 20)], 5, WHITE),
        d.line([(20, 48), (22, 56)], 3, WHITE),
        d.line([(28, 48), (30, 58)], 3, WHITE),
        d.line([(36, 48), (38, 56)], 3, WHITE))))
    out.sprite("ui", "icon_hourglass", icon(lambda d: (
        d.rect(14, 6, 36, 6, radius=3, fill=WHITE),
        d.rect(14, 52, 36, 6, radius=3, fill=WHITE),
        d.polygon([(18, 12), (46, 12), (34, 32), (46, 52), (18, 52), (30, 32)], fill="#FFD23F"))))


def _priority(order):
    return {"type": "UISortingPriority", "sortingOrder": order, "useOverlay": True}


def _card(children, size=(520, 300)):
    return node("Card", rect(size=size), [image("ui_panel", "#243049F5", sliced=True)], children)


def template():
    coffee = node("CoffeeBreak", full(), [_priority(ORDER), image(None, "#0B0F18B0")], [
        _card([
            node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(72, 72)), [image("icon_coffee", raycast=False)]),
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -100), size=(0, 44)),
                 label("Coffee break!", 32, term="Ads/CoffeeTitle")),
            node("Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -146), size=(-40, 30)),
                 label("A short ad starts in", 20, color="#C9D3E6", term="Ads/CoffeeText")),
            node("Count", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(160, 90)),
                 label(" 3", 72, color="#FFD23F")),
        ])], active=False)
    timer = node("GameplayTimer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -96), size=(140, 30)),
                 label("", 20, color=WHITE))
    gp_break = node("GameplayBreak", full(), [_priority(ORDER), image(None, "#0B0F18B0")], [
        _card([
            node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(72, 72)),
                 [image("icon_hourglass", raycast=False)]),
            node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -100), size=(0, 44)),
                 label("Time for a break", 30, term="Ads/BreakTitle")),
            # Two lines: the Russian text does not fit in one.
            node("Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -146), size=(-40, 56)),
                 label("Watch a short ad to play on", 20, color="#C9D3E6", term="Ads/BreakText")),
            node("Watch", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(240, 64)),
                 [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
                 [node("Label", full(), label("Watch", 24, term="Ads/Watch"))]),
        ])], active=False)
    # While an ad is open this lies under it; when an ad never closes, the player taps it to go on.
    resume = node("AdBreakResume", full(), [
        _priority(ORDER + 500), image(None, "#0B0F18C8"),
        {"type": "AdBreakResumeController", "resumeButton": {"ref": "AdBreakResume/Resume"}}], [
        node("Hint", rect((0.5, 0.5), pos=(0, 60), size=(700, 40)),
             label("The ad did not close?", 26, term="Ads/StuckHint")),
        node("Resume", rect((0.5, 0.5), pos=(0, -20), size=(260, 70)),
             [image("ui_button", "#2E9E4F", sliced=True), button([], PRESSED)],
             [node("Label", full(), label("Continue", 26, term="Ads/Continue"))]),
    ], active=False)
    return node("Ads", full(), [], [timer, coffee, gp_break, resume])


def overrides(base):
    return []


TEXTS = {
    "Ads/CoffeeTitle": ("Coffee break!", "Кофе-пауза!"),
    "Ads/CoffeeText": ("A short ad starts in", "Короткая реклама начнётся через"),
    "Ads/BreakTitle": ("Time for a break", "Время передохнуть"),
    "Ads/BreakText": ("Watch a short ad to play on", "Посмотрите короткую рекламу, чтобы играть дальше"),
    "Ads/Watch": ("Watch", "Смотреть"),
    "Ads/StuckHint": ("The ad did not close?", "Реклама не закрылась?"),
    "Ads/Continue": ("Continue", "Продолжить"),
}
