"""Night mode: the scene's darkness overlay, the light shapes, the lights that effects, fire and lamps
carry, the explosion effect with its flash, and two lamps to place.

A light (LightSource2D) is a sprite on the "Lights" layer, drawn only into the night overlay's light
texture: by day nothing of it shows. Its `radius` is its scale, so the light shapes are two units
across: a light of radius 5 lights a circle of radius 5.
"""
from .svg import Svg

MATERIAL = "AdditiveLight"  # the engine's additive light material


def soft_light(d):
    """A round light, full at the centre and fading out to its edge."""
    d.circle(fill=d.radial((1, 1), 1, [(0, "#FFFFFFFF"), (0.15, "#FFFFFFE0"), (0.4, "#FFFFFF80"),
                                        (0.7, "#FFFFFF28"), (1, "#FFFFFF00")]))


def street_lamp(d):
    """A lamp post 3.4 units tall: its foot, pole, arm and the glass of its lamp."""
    d.rect(0.25, 0, 0.5, 0.2, radius=0.05, fill="#2f3540")
    d.rect(0.42, 0.15, 0.16, 2.8, fill="#3b4350")
    d.rect(0.2, 2.9, 0.6, 0.12, radius=0.04, fill="#2f3540")
    d.polygon([(0.24, 3.02), (0.76, 3.02), (0.66, 3.32), (0.34, 3.32)], fill="#ffe9a8", outline="#2f3540",
              outline_width=0.04)
    d.rect(0.3, 3.3, 0.4, 0.1, radius=0.04, fill="#2f3540")


def lantern(d):
    """A hand lantern 0.5 x 0.7: a handle, a glass with its flame, a base."""
    d.line([(0.14, 0.56), (0.25, 0.68), (0.36, 0.56)], 0.04, "#3b4350")
    d.rect(0.08, 0.5, 0.34, 0.07, radius=0.03, fill="#7a3b1e")
    d.rect(0.1, 0.12, 0.3, 0.38, radius=0.04, fill="#ffe3a0c0", outline="#7a3b1e", outline_width=0.035)
    d.ellipse((0.25, 0.27), (0.05, 0.09), fill="#ff9f2e")
    d.rect(0.05, 0, 0.4, 0.12, radius=0.03, fill="#7a3b1e")


LAMP_DRAWINGS = [("street_lamp", (1, 3.4), street_lamp), ("lantern", (0.5, 0.7), lantern)]


def sprites(out):
    d = Svg((2, 2), 64)
    soft_light(d)
    out.sprite("lighting", "light_soft", d)
    for name, size, draw in LAMP_DRAWINGS:
        s = Svg(size, 64)
        draw(s)
        out.sprite("lighting", name, s)


def lamp_drawings():
    """The lamps' drawings by template name (the map list's pictures draw maps with them)."""
    docs = {}
    for lamp_ in LAMPS:
        name, size, draw = next(d for d in LAMP_DRAWINGS if d[0] == lamp_[6])
        doc = Svg(size, 64)
        draw(doc)
        docs[lamp_[0]] = doc
    return docs


def light(**fields):
    """A LightSource2D with the soft shape and the light material."""
    c = {"type": "LightSource2D", "lightSprite": "light_soft", "additiveMaterial": MATERIAL}
    c.update(fields)
    return c


# The lights other content nests: {"template": "ExplosionLight"} as a child of an effect.
LIGHTS = {
    # A short warm flash that shrinks away; it leaves its effect, so an effect's scale does not bend it.
    "ExplosionLight": light(lightColor=[1, 0.62, 0.25, 1], radius=7, intensity=2.5, lifetime=0.9, fadeOut=True,
                            detachFromParent=True),
    # A flame's flicker.
    "FireLight": light(lightColor=[1, 0.55, 0.2, 1], radius=3.5, intensity=1.4, intensityPulseSpeed=9,
                       intensityPulseMagnitude=0.25, radiusPulseSpeed=5, radiusPulseMagnitude=0.08),
    # A steady lamp.
    "LampLight": light(lightColor=[1, 0.88, 0.62, 1], radius=5, intensity=1.1),
    # A small flame behind glass.
    "LanternLight": light(lightColor=[1, 0.78, 0.45, 1], radius=2.6, intensity=1.1, intensityPulseSpeed=6,
                          intensityPulseMagnitude=0.08),
}


# name, display, Russian, mass, break force, collider size, sprite, light, light at, debris colours
LAMPS = [
    ("StreetLamp", "Street lamp", "Фонарь", 8.0, 400, [0.5, 3.4], "street_lamp", "LampLight", [0, 1.5],
     ["#3b4350", "#ffe9a8"]),
    ("Lantern", "Lantern", "Лампа", 1.0, 40, [0.45, 0.7], "lantern", "LanternLight", [0, -0.08],
     ["#7a3b1e", "#ffe3a0"]),
]


def lamp(display, mass, bforce, size, sprite, light_name, light_at, debris):
    return {"tag": "Object", "comment": "A lamp to place: it lights its surroundings at night. Written by "
                                        "scripts/gen_content.py.",
            "components": [
                {"type": "Rigidbody2D", "mass": mass},
                {"type": "BoxCollider2D", "size": size},
                {"type": "SpriteRenderer", "sprite": sprite},
                {"type": "AudioSource", "playOnAwake": False},
                {"type": "ObjectA", "objectName": display, "breakForce": bforce, "sounds": ["glass_shatter"],
                 "soundEffect": {"template": "SoundEffect"}, "debrisColors": debris}],
            "children": [{"name": "Light", "template": light_name, "position": light_at + [0]}]}


def spawn_items():
    """The lamps in the spawn menu's props row: (button name, template, icon sprite)."""
    return [(lamp_[0], lamp_[0], lamp_[6]) for lamp_ in LAMPS]


def texts():
    return {f"Items/{name}": (display, ru) for name, display, ru, *_ in LAMPS}


def scene_objects():
    """The sandbox's night overlay (the day-and-night prop and the night map switch it)."""
    return [{"name": "DarknessOverlay", "components": [
        {"type": "DarknessOverlay", "darknessIntensity": 0.7, "downscale": 2}]}]


def night_look(moon, windows, lamps):
    """The night map's look: night while it is shown, the moon's glow, lit windows and lamp heads (the
    lamp built of blocks). Positions in world units."""
    lights = [{"name": "MoonGlow", "position": list(moon) + [0],
               "components": [light(lightColor=[0.75, 0.82, 1, 1], radius=3.2, intensity=1.2)]}]
    lights += [{"name": f"Window{i}", "position": list(p) + [0],
                "components": [light(lightColor=[1, 0.78, 0.42, 1], radius=2.2, intensity=1.3,
                                     intensityPulseSpeed=2.5 + i, intensityPulseMagnitude=0.06)]}
               for i, p in enumerate(windows)]
    lights += [{"name": f"LampHead{i}", "template": "LampLight", "position": list(p) + [0]}
               for i, p in enumerate(lamps)]
    return {"name": "Night", "components": [{"type": "NightLook"}], "children": lights}


def generate(out):
    sprites(out)
    for name, comp in LIGHTS.items():
        out.json(f"templates/lighting/{name}.json", {
            "comment": "A light to nest in effects and props; it shows only at night. Written by scripts/gen_content.py.",
            "layer": "Lights", "components": [comp]})
    # The blasts' effects, with ExplosionLight nested as their flash, are the explosives' own
    # (blast_effects.py): one "Explosion" template for the game.
    for name, display, _ru, *rest in LAMPS:
        out.json(f"templates/lighting/{name}.json", lamp(display, *rest))
