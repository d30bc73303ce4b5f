"""What the interface templates share: object and widget builders, colours, the shared backgrounds."""
from .svg import Svg

REF_W, REF_H = 1280, 720  # the canvas's reference resolution

WHITE = "#FFFFFF"
INK = "#1F2633"
BTN_BG = "#2B3A55E6"
GM = "GameManager"  # the scene object the interface's buttons call
PRESSED = {"normalColor": [1, 1, 1, 1], "highlightedColor": [0.92, 0.96, 1, 1], "pressedColor": [0.7, 0.78, 0.9, 1],
           "disabledColor": [0.6, 0.6, 0.6, 0.5]}


# ---------------------------------------------------------------- sprites

def icon(draw):
    """A 64 x 64 pixel interface icon."""
    d = Svg((64, 64), 100, pixels=True)
    draw(d)
    return d


def sliced(radius, border, fill=WHITE, outline=None, outline_width=0):
    """A 48 x 48 pixel rounded background, 9-sliced."""
    d = Svg((48, 48), 100, pixels=True, border=[border] * 4)
    d.rect(0, 0, 48, 48, radius=radius, fill=fill, outline=outline, outline_width=outline_width)
    return d


def shared_sprites(out):
    out.sprite("ui", "ui_button", sliced(12, 14))
    out.sprite("ui", "ui_panel", sliced(14, 16))
    out.sprite("ui", "ui_outline", sliced(14, 16, fill=None, outline="#FFD23F", outline_width=5))
    # The close cross serves the menu button's open state and the game menu's close button.
    out.sprite("ui", "icon_close", icon(lambda d: (
        d.line([(18, 18), (46, 46)], 7, WHITE),
        d.line([(18, 46), (46, 18)], 7, WHITE))))


# ---------------------------------------------------------------- objects and widgets

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    return rect((0, 0), (1, 1), size=(0, 0))


def node(name, rt, comps=(), children=(), active=True):
    o = {"name": name, "layer": "UI", "components": [rt] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite=None, color=WHITE, sliced=False, raycast=True, aspect=False):
    # Image has a field named "type" (Simple, Sliced): its class is then named by "component".
    c = {"component": "Image", "type": "Sliced"} if sliced else {"type": "Image"}
    c["color"] = color
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    if aspect:
        c["preserveAspect"] = True
    return c


def label(text, size=20, align="MiddleCenter", color=WHITE, term=None, rich=False):
    comps = [{"type": "RichText" if rich else "Text", "text": text, "fontSize": size, "alignment": align,
              "color": color, "raycastTarget": False}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return comps


def call(path, ctype, method, arg=None):
    c = {"target": {"ref": path, "type": ctype} if ctype else {"ref": path}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def gm_call(method, arg=None):
    return call(GM, "GameManager", method, arg)


def button(calls, colors=None, transition=None):
    b = {"type": "Button", "onClick": calls}
    if transition:
        b["transition"] = transition
    if colors:
        b["colors"] = colors
    return b


def round_button(name, rt, icon_sprite, calls, extra=(), icon_extra=(), color=BTN_BG):
    return node(name, rt, [image("ui_button", color, sliced=True), button(calls, PRESSED)] + list(extra), [
        node("Icon", rect((0.5, 0.5), size=(44, 44)), [image(icon_sprite, raycast=False)] + list(icon_extra))])


def binding(path, calls):
    """An override of a template's button: the scene gives it calls to objects outside the template."""
    return {"path": path, "components": [{"type": "Button", "onClick": calls}]}
