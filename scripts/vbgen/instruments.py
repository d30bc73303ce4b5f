"""The instruments of the sandbox: the tool objects of the scene (hammer, tape, welder, wind, the water and
cement sprays), the tape strip and the drops they make, with their sprites; the selection pointer and the
camera shaker of the scene."""
from .svg import Svg


def draw_tape(d):  # 1 x 1, stretched by the tape to (0.1, length)
    d.rect(fill="#d9d2b8e6")
    d.rect(0.1, 0, 0.8, 1, fill="#efe9d2e6")


def draw_water_drop(d):  # 0.16 x 0.16
    d.circle(fill=d.radial((0.06, 0.1), 0.1, [(0, "#c9ecff"), (1, "#2f8fd6")]))


def draw_cement_drop(d):  # 0.2 x 0.2
    d.circle(fill=d.radial((0.08, 0.12), 0.12, [(0, "#c8c6c0"), (1, "#77746c")]))


def draw_arrow(d):  # 0.6 x 0.7: points down at what is selected
    d.polygon([(0.3, 0), (0.6, 0.32), (0.42, 0.32), (0.42, 0.7), (0.18, 0.7), (0.18, 0.32), (0, 0.32)],
              fill="#ffd23f", outline="#7a5d10", outline_width=0.04)


# Tool bar buttons that share an instrument: button -> (its tool object, the other button, that one's tool).
SHARED = {"Spray": ("Tools/WaterSpray", "Cement", "Tools/CementSpray"),
          "Cement": ("Tools/CementSpray", "Spray", "Tools/WaterSpray"),
          "Welder": ("Tools/Welder", "Wind", "Tools/Wind"),
          "Wind": ("Tools/Wind", "Welder", "Tools/Welder")}

SPRITES = {"tape_strip": ((1, 1), draw_tape), "water_drop": ((0.16, 0.16), draw_water_drop),
           "cement_drop": ((0.2, 0.2), draw_cement_drop), "selection_arrow": ((0.6, 0.7), draw_arrow)}


def templates():
    """The strip and the drops: template name -> template."""
    return {
        # No collider: the strip only shows the bond, it must not become part of the body it sits on.
        "Tape": {"tag": "FixTape", "components": [{"type": "SpriteRenderer", "sprite": "tape_strip",
                                                   "sortingOrder": 200}]},
        "WaterDrop": {"tag": "Water", "components": [
            {"type": "Rigidbody2D", "mass": 0.02, "drag": 0.3},
            {"type": "CircleCollider2D", "radius": 0.07, "bounciness": 0.2, "friction": 0.05},
            {"type": "SpriteRenderer", "sprite": "water_drop", "sortingOrder": 60},
            {"type": "WaterDrop", "lifetime": 2.5}]},
        # Cement: heavy and rough, it stays where it lands for its 8 s.
        "CementDrop": {"components": [
            {"type": "Rigidbody2D", "mass": 0.08, "drag": 0.5, "angularDrag": 5},
            {"type": "CircleCollider2D", "radius": 0.09, "friction": 1.5},
            {"type": "SpriteRenderer", "sprite": "cement_drop", "sortingOrder": 60},
            {"type": "CementDrop", "stateActive": 1}]},
    }


def effect(name, colours, rate, speed, lifetime, size, shape, extra=None):
    ps = {"type": "ParticleSystem",
          "main": {"duration": 1, "loop": True, "startLifetime": list(lifetime), "startSpeed": list(speed),
                   "startSize": list(size), "startColor": list(colours), "simulationSpace": "World",
                   "playOnAwake": False, "maxParticles": 300},
          "emission": {"rateOverTime": rate}, "shape": shape,
          "colorOverLifetime": {"enabled": True, "color": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]}}
    if extra:
        ps["main"].update(extra)
    return {"name": name, "components": [ps, {"type": "ParticleSystemRenderer", "sortingLayer": "Effects",
                                               "sortingOrder": 120}]}


def tools():
    """The scene's tool objects. The water and the cement spray answer to the same instrument, as do the
    welder and the wind: the tool bar's buttons switch on the one they choose."""
    sparks = effect("Sparks", ["#FFFBE0", "#FFB020"], 220, (3, 7), (0.15, 0.4), (0.07, 0.15),
                    {"shapeType": "Circle", "radius": 0.05}, {"gravityModifier": 0.6})
    return {"name": "Tools", "children": [
        {"name": "Hammer", "components": [{"type": "Hammer"}]},
        {"name": "Tape", "components": [{"type": "FixTape", "tapePfb": {"template": "Tape"}}]},
        {"name": "Welder", "components": [{"type": "Welder", "particles": {"ref": "Tools/Welder/Sparks",
                                                                             "type": "ParticleSystem"}}],
         "children": [sparks]},
        {"name": "Wind", "active": False, "components": [
            {"type": "Wind", "particles": {"ref": "Main Camera/WindStreaks", "type": "ParticleSystem"}}]},
        {"name": "WaterSpray", "components": [{"type": "DropSpawner", "dropPrefab": {"template": "WaterDrop"}}]},
        {"name": "CementSpray", "active": False,
         "components": [{"type": "DropSpawner", "dropPrefab": {"template": "CementDrop"}}]},
    ]}


def wind_streaks():
    """The wind's streaks: a child of the camera, blowing across the view from its left edge."""
    o = effect("WindStreaks", ["#FFFFFFD0", "#E8F4FFC0"], 160, (14, 20), (1.6, 2.4), (0.1, 0.2),
               {"shapeType": "Edge", "radius": 9, "rotation": -90})
    o["position"] = [-16, 0, 10]
    return o


def scene_objects():
    return [tools(),
            {"name": "ShakeCameraManager", "components": [{"type": "ShakeCameraManager"}]},
            # The selection pointer, hidden until the inspector points it at an object.
            {"name": "SelectionArrow", "components": [
                {"type": "SpriteRenderer", "sprite": "selection_arrow", "sortingLayer": "Effects",
                 "sortingOrder": 500}, {"type": "Arrow"}]}]


def generate(out):
    for name, (size, draw) in SPRITES.items():
        d = Svg(size, 64)
        draw(d)
        out.sprite("instruments", name, d)
    for name, tmpl in templates().items():
        out.json(f"templates/instruments/{name}.json", tmpl)
