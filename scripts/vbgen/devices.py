"""Powered devices and metal parts: the sandbox objects that move things, each a template with its
sprite and sounds, and the spawn menu's Devices tab that offers them."""
import copy

from .svg import Svg
from .ui_common import BTN_BG, PRESSED, button, call, full, image, node, rect

METAL = "#9aa7b1"
STEEL_DARK = "#3f4850"


# ---------------------------------------------------------------- drawings (bottom-left origin, y up)

def draw_car_engine(d):  # 1.6 x 0.8: a chassis plate with the engine block on it
    d.rect(0, 0.05, 1.6, 0.28, radius=0.05, fill="#3a424a", outline="#15191d", outline_width=0.03)
    d.rect(0.3, 0.33, 0.95, 0.32, radius=0.05, fill="#4b5560", outline="#20262c", outline_width=0.03)
    d.rect(0.42, 0.6, 0.7, 0.2, radius=0.04, fill="#c8392b", outline="#6d1a12", outline_width=0.03)
    for x in (0.55, 0.72, 0.89, 1.06):
        d.line([(x, 0.63), (x, 0.76)], 0.03, "#8e2418")
    d.line([(0.3, 0.45), (0.1, 0.45), (0.05, 0.33)], 0.05, "#20262c")
    d.circle((1.4, 0.48), 0.12, fill="#9aa7b1", outline="#3f4850", outline_width=0.03)


def draw_wheel(d):  # 0.6 x 0.6
    d.circle(fill="#262626", outline="#0f0f0f", outline_width=0.04)
    d.circle(radius=0.17, fill="#b8c0c6", outline="#4a545c", outline_width=0.025)
    for a in ((0.3, 0.15), (0.3, 0.45), (0.15, 0.3), (0.45, 0.3)):
        d.line([(0.3, 0.3), a], 0.03, "#4a545c")
    d.circle(radius=0.05, fill="#4a545c")


def draw_jet(d):  # 1.6 x 0.6: intake at the right, exhaust at the left
    d.polygon([(0, 0.15), (0.25, 0.05), (1.45, 0.05), (1.6, 0.12), (1.6, 0.48), (1.45, 0.55), (0.25, 0.55),
               (0, 0.45)], fill=d.linear((0, 0.6), (0, 0), [(0, "#dfe5ea"), (1, "#7c8893")]), outline="#3f4850",
              outline_width=0.03)
    d.ellipse((1.5, 0.3), (0.08, 0.2), fill="#2a2f35")
    d.rect(0.45, 0.27, 0.8, 0.06, fill="#c8392b")
    d.polygon([(0, 0.15), (0.12, 0.2), (0.12, 0.4), (0, 0.45)], fill="#ff9a3c")


def draw_rocket(d):  # 0.6 x 1.3: nozzle at the bottom
    d.polygon([(0.1, 0.3), (0.5, 0.3), (0.5, 1.0), (0.3, 1.3), (0.1, 1.0)], fill="#eef1f4", outline="#3f4850",
              outline_width=0.03)
    d.polygon([(0.18, 0), (0.42, 0), (0.36, 0.3), (0.24, 0.3)], fill="#4b5560", outline="#20262c", outline_width=0.02)
    d.rect(0.1, 0.62, 0.4, 0.1, fill="#c8392b")
    d.circle((0.3, 0.9), 0.07, fill="#3a8fd6", outline="#1d4f7a", outline_width=0.02)
    d.polygon([(0.1, 0.3), (0, 0.3), (0.1, 0.55)], fill="#c8392b")
    d.polygon([(0.5, 0.3), (0.6, 0.3), (0.5, 0.55)], fill="#c8392b")


def draw_propeller_body(d):  # 1.0 x 0.4
    d.rect(0, 0, 1.0, 0.3, radius=0.08, fill="#e0b534", outline="#7a5d10", outline_width=0.03)
    d.rect(0.44, 0.28, 0.12, 0.12, fill="#4b5560")


def draw_blades(d):  # 1.6 x 0.14
    d.ellipse((0.4, 0.07), (0.4, 0.06), fill="#5d6770")
    d.ellipse((1.2, 0.07), (0.4, 0.06), fill="#5d6770")
    d.circle((0.8, 0.07), 0.07, fill="#20262c")


def draw_wing(d):  # 2.4 x 0.3
    d.polygon([(0, 0.12), (0.15, 0.25), (0.6, 0.3), (2.4, 0.16), (2.4, 0.1), (0.5, 0.02), (0.1, 0.04)],
              fill=d.linear((0, 0.3), (0, 0), [(0, "#f2f4f6"), (1, "#a6b0b9")]), outline="#4a545c",
              outline_width=0.03)
    d.line([(0.6, 0.2), (2.2, 0.14)], 0.02, "#c8392b")


def draw_balloon(d):  # 0.9 x 1.4: the balloon above its string
    d.line([(0.45, 0), (0.4, 0.2), (0.5, 0.35), (0.45, 0.5)], 0.025, "#f2f2f2")
    d.polygon([(0.39, 0.5), (0.51, 0.5), (0.45, 0.58)], fill="#c8302a")
    d.ellipse((0.45, 0.98), (0.44, 0.42), fill=d.radial((0.32, 1.15), 0.5, [(0, "#ff8a7a"), (1, "#c8302a")]),
              outline="#7a1410", outline_width=0.03)
    d.ellipse((0.3, 1.15), (0.07, 0.12), fill="#ffffff80")


def draw_magnet(d):  # 1.0 x 1.0: a horseshoe, poles down
    d.polygon([(0, 0.2), (0, 0.6), (0.1, 0.85), (0.3, 0.98), (0.7, 0.98), (0.9, 0.85), (1, 0.6), (1, 0.2),
               (0.7, 0.2), (0.7, 0.6), (0.6, 0.7), (0.4, 0.7), (0.3, 0.6), (0.3, 0.2)], fill="#d42b2b",
              outline="#6d1212", outline_width=0.03)
    d.rect(0, 0, 0.3, 0.22, fill="#c9d2d9", outline=STEEL_DARK, outline_width=0.03)
    d.rect(0.7, 0, 0.3, 0.22, fill="#c9d2d9", outline=STEEL_DARK, outline_width=0.03)


def draw_electromagnet(d):  # 1.2 x 0.8: an iron core in a copper coil, its pole face at the bottom
    d.rect(0, 0, 1.2, 0.2, fill="#6c7a86", outline=STEEL_DARK, outline_width=0.03)
    d.rect(0.5, 0.2, 0.2, 0.5, fill="#6c7a86", outline=STEEL_DARK, outline_width=0.02)
    d.rect(0.2, 0.24, 0.8, 0.42, radius=0.12, fill="#d08a3a", outline="#7a4512", outline_width=0.03)
    for y in (0.32, 0.4, 0.48, 0.56):
        d.line([(0.24, y), (0.96, y)], 0.025, "#9a5a1e")
    d.line([(0.9, 0.66), (1.05, 0.78), (1.18, 0.72)], 0.03, "#c8392b")
    d.line([(0.3, 0.66), (0.15, 0.78), (0.02, 0.72)], 0.03, "#20262c")


def draw_water_gun(d):  # 1.2 x 0.6: the muzzle at the right
    d.rect(0.1, 0.3, 1.0, 0.22, radius=0.08, fill="#2f9be0", outline="#165a86", outline_width=0.03)
    d.rect(1.0, 0.35, 0.2, 0.12, fill="#ffb020")
    d.polygon([(0.25, 0.3), (0.5, 0.3), (0.42, 0), (0.2, 0)], fill="#ffb020", outline="#9a6400", outline_width=0.03)
    d.circle((0.35, 0.52), 0.1, fill="#2f9be0", outline="#165a86", outline_width=0.02)
    d.line([(0.55, 0.3), (0.6, 0.15)], 0.04, "#165a86")


def draw_day_night(d):  # 0.8 x 1.2: a post with the sun and the moon
    d.rect(0.35, 0, 0.1, 0.7, fill="#4b5560")
    d.rect(0.1, 0, 0.6, 0.1, radius=0.03, fill="#3a424a")
    d.circle((0.4, 0.9), 0.3, fill="#1f2a4a", outline="#0e1424", outline_width=0.03)
    d.circle((0.33, 0.95), 0.15, fill="#ffd23f")
    d.circle((0.4, 1.0), 0.13, fill="#1f2a4a")
    d.circle((0.55, 0.8), 0.03, fill="#ffffff")


def draw_node(d):  # 0.5 x 0.5
    d.rect(radius=0.06, fill="#ffd23f", outline="#7a5d10", outline_width=0.03)
    d.polygon([(0.28, 0.45), (0.14, 0.22), (0.25, 0.22), (0.2, 0.05), (0.36, 0.3), (0.25, 0.3)], fill="#20262c")


def draw_squib_top(d):  # 0.8 x 0.25
    d.rect(radius=0.04, fill="#c8392b", outline="#6d1a12", outline_width=0.03)
    d.rect(0.3, 0.08, 0.2, 0.09, fill="#ffd23f")


def draw_squib_base(d):  # 0.8 x 0.25, with the coils of the spring above it
    d.rect(0, 0, 0.8, 0.12, radius=0.03, fill="#4b5560", outline="#20262c", outline_width=0.02)
    d.line([(0.25, 0.12), (0.55, 0.16), (0.25, 0.2), (0.55, 0.24)], 0.025, "#c9d2d9")


def draw_sticker(d):  # 0.8 x 0.2
    d.rect(0, 0.05, 0.8, 0.15, radius=0.04, fill="#46b04a", outline="#1f6b22", outline_width=0.02)
    d.rect(0.02, 0, 0.76, 0.07, radius=0.03, fill="#a3e06a")


def draw_shaker_base(d):  # 2.4 x 0.4
    d.rect(radius=0.05, fill="#3a424a", outline="#15191d", outline_width=0.03)
    for x in (0.3, 0.9, 1.5, 2.1):
        d.rect(x - 0.08, 0.12, 0.16, 0.16, fill="#ffd23f")


def draw_shaker_platform(d):  # 2.4 x 0.3
    d.rect(fill=d.linear((0, 0.3), (0, 0), [(0, "#c9d2d9"), (1, "#6c7a86")]), outline=STEEL_DARK, outline_width=0.03)
    for x in (0.2, 0.6, 1.0, 1.4, 1.8, 2.2):
        d.line([(x, 0.05), (x + 0.15, 0.25)], 0.03, "#4a545c")


def draw_metal_beam(d):  # 3 x 0.3: a girder
    d.rect(fill=d.linear((0, 0.3), (0, 0), [(0, "#c9d2d9"), (1, "#6d7a85")]), outline=STEEL_DARK, outline_width=0.03)
    x = 0.1
    while x < 2.8:
        d.line([(x, 0.05), (x + 0.2, 0.25), (x + 0.4, 0.05)], 0.03, "#4a545c")
        x += 0.4
    for x in (0.1, 2.9):
        d.circle((x, 0.15), 0.04, fill=STEEL_DARK)


def draw_metal_plate(d):  # 1 x 1
    d.rect(fill=d.linear((0, 1), (1, 0), [(0, "#c9d2d9"), (0.5, "#8e9ba6"), (1, "#6d7a85")]), outline=STEEL_DARK,
           outline_width=0.05)
    for c in [(0.14, 0.14), (0.86, 0.14), (0.14, 0.86), (0.86, 0.86)]:
        d.circle(c, 0.05, fill="#4a545c")
    d.line([(0.3, 0.3), (0.7, 0.7)], 0.03, "#b3bec7")


def draw_metal_bar(d):  # 1.5 x 0.2
    d.rect(fill="#8e9ba6", outline=STEEL_DARK, outline_width=0.03)
    d.line([(0.1, 0.13), (1.4, 0.13)], 0.02, "#c9d2d9")


SPRITES = {  # name: (size, drawing)
    "car_engine": ((1.6, 0.8), draw_car_engine), "wheel": ((0.6, 0.6), draw_wheel),
    "jet_engine": ((1.6, 0.6), draw_jet), "rocket_engine": ((0.6, 1.3), draw_rocket),
    "propeller_engine": ((1.0, 0.4), draw_propeller_body), "propeller_blades": ((1.6, 0.14), draw_blades),
    "aircraft_wing": ((2.4, 0.3), draw_wing), "balloon": ((0.9, 1.4), draw_balloon), "magnet": ((1.0, 1.0), draw_magnet),
    "electromagnet": ((1.2, 0.8), draw_electromagnet), "water_gun": ((1.2, 0.6), draw_water_gun),
    "day_night": ((0.8, 1.2), draw_day_night), "electric_node": ((0.5, 0.5), draw_node),
    "squib_top": ((0.8, 0.25), draw_squib_top), "squib_base": ((0.8, 0.25), draw_squib_base),
    "sticker": ((0.8, 0.2), draw_sticker), "shaker_base": ((2.4, 0.4), draw_shaker_base),
    "shaker_platform": ((2.4, 0.3), draw_shaker_platform), "metal_beam": ((3, 0.3), draw_metal_beam),
    "metal_plate": ((1, 1), draw_metal_plate), "metal_bar": ((1.5, 0.2), draw_metal_bar),
}


# ---------------------------------------------------------------- templates

def body(mass, **extra):
    b = {"type": "Rigidbody2D", "mass": mass}
    b.update(extra)
    return b


def box(size, offset=None, **extra):
    c = {"type": "BoxCollider2D", "size": list(size)}
    if offset:
        c["offset"] = list(offset)
    c.update(extra)
    return c


def circle(radius, offset=None, **extra):
    c = {"type": "CircleCollider2D", "radius": radius}
    if offset:
        c["offset"] = list(offset)
    c.update(extra)
    return c


def sprite(name, order=0, flip=False):
    s = {"type": "SpriteRenderer", "sprite": name}
    if order:
        s["sortingOrder"] = order
    if flip:
        s["flipX"] = True
    return s


AUDIO = {"type": "AudioSource", "playOnAwake": False}


def device(cls, display, tag, mass, colliders, sprite_name, fields, break_force=1500, sounds=None,
           break_sound=None, extra=(), children=(), body_extra=None):
    """A device's template: its body, colliders, sprite, audio source and its class with the sandbox
    object's fields. `sounds` are the device's own clips (0 its engine or launch sound); a device
    without a sound of its own breaks with `break_sound`."""
    obj = {"type": cls, "objectName": display, "breakForce": break_force}
    if sounds:
        obj["sounds"] = sounds
    elif break_sound:
        obj["sounds"] = [break_sound]
        obj["soundEffect"] = {"template": "SoundEffect"}
    obj["debrisColors"] = ["#9aa7b1", "#4b5560", "#c8392b"]
    obj.update(fields)
    comps = [body(mass, **(body_extra or {}))] + list(colliders) + [sprite(sprite_name), AUDIO] + list(extra) + [obj]
    t = {"tag": tag, "components": comps}
    if children:
        t["children"] = list(children)
    return t


def wheel(name, pos):
    return {"name": name, "tag": "Object", "position": list(pos), "components": [
        # The wheels' drag keeps the car at a sandbox pace: the engine's torque is the same at any speed.
        body(1.5, angularDrag=8), circle(0.28, friction=1.2), sprite("wheel", order=2),
        {"type": "ObjectA", "objectName": "Wheel", "breakForce": 4000}]}


def wheel_joint(target, anchor):
    return {"type": "WheelJoint2D", "connectedBody": {"ref": target, "type": "Rigidbody2D"}, "anchor": list(anchor),
            "suspension": {"dampingRatio": 0.7, "frequency": 8, "angle": 90}}


def particles(name, pos, rotation, rate, colours, speed, lifetime, size, gravity=0, shape_angle=12):
    """A looping emitter that waits for its device (aimed along its local +y)."""
    return {"name": name, "position": list(pos), "rotation": rotation, "components": [
        {"type": "ParticleSystem",
         "main": {"duration": 1, "loop": True, "startLifetime": list(lifetime), "startSpeed": list(speed),
                  "startSize": list(size), "startColor": list(colours), "gravityModifier": gravity,
                  "simulationSpace": "World", "playOnAwake": False, "maxParticles": 200},
         "emission": {"rateOverTime": rate},
         "shape": {"shapeType": "Cone", "angle": shape_angle, "radius": 0.08},
         "colorOverLifetime": {"enabled": True, "color": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]},
         "sizeOverLifetime": {"enabled": True, "size": [[0, 1], [1, 0.3]]}},
        {"type": "ParticleSystemRenderer", "sortingLayer": "Effects", "sortingOrder": 50}]}


FLAME = ["#FFE08AF0", "#FF7A2AE0"]


def templates():
    """Template name -> (display, Russian, template). Mirrored variants end in "_Left"."""
    t = {}
    t["CarEngine"] = ("Car engine", "Автомобильный мотор", device(
        "CarEngine", "Car engine", "Metall", 5,
        [box((1.6, 0.3), (0, -0.25)), box((0.95, 0.45), (0.18, 0.1))], "car_engine",
        {"wheelRb": {"ref": "Wheel", "type": "Rigidbody2D"}, "force": 15}, sounds=["engine_hum"],
        extra=[wheel_joint("Wheel", (-0.55, -0.45)), wheel_joint("FrontWheel", (0.55, -0.45))],
        children=[wheel("Wheel", (-0.55, -0.45, 0)), wheel("FrontWheel", (0.55, -0.45, 0))]))
    t["JetEngine"] = ("Jet engine", "Реактивный двигатель", device(
        "JetEngine", "Jet engine", "Metall", 3, [box((1.6, 0.5))], "jet_engine",
        {"particles": {"ref": "Exhaust", "type": "ParticleSystem"}}, sounds=["jet_roar"],
        children=[particles("Exhaust", (-0.8, 0, 0), 90, 70, FLAME, (4, 7), (0.2, 0.4), (0.15, 0.3))]))
    t["RocketEngine"] = ("Rocket engine", "Ракетный двигатель", device(
        "RocketEngine", "Rocket engine", "Metall", 2, [box((0.4, 1.2))], "rocket_engine",
        {"particles": {"ref": "Flame", "type": "ParticleSystem"}}, sounds=["rocket_roar"],
        children=[particles("Flame", (0, -0.65, 0), 180, 90, FLAME + [], (4, 8), (0.25, 0.5), (0.18, 0.35))]))
    t["PropellerEngine"] = ("Propeller", "Пропеллер", device(
        "PropellerEngine", "Propeller", "Metall", 2, [box((1.0, 0.3), (0, -0.05))], "propeller_engine", {},
        break_sound="metal_clank",
        extra=[{"type": "Animator", "runtimeAnimatorController": "propeller"}],
        children=[{"name": "Blades", "position": [0, 0.25, 0], "components": [sprite("propeller_blades", order=1)]}]))
    t["AircraftWing"] = ("Wing", "Крыло", device(
        "AircraftWing", "Wing", "Metall", 1, [box((2.4, 0.2))], "aircraft_wing", {}, break_sound="metal_clank"))
    t["Baloon"] = ("Balloon", "Воздушный шар", device(
        "Baloon", "Balloon", "Object", 1, [circle(0.42, (0, 0.28))], "balloon", {}, break_force=300,
        break_sound="squib_pop", body_extra={"drag": 4, "angularDrag": 2}))
    t["Magnet"] = ("Magnet", "Магнит", device(
        "Magnet", "Magnet", "Metall", 3, [box((1, 1))], "magnet", {}, break_force=3000, break_sound="metal_clank"))
    t["ElectroMagnet"] = ("Electromagnet", "Электромагнит", device(
        "ElectroMagnet", "Electromagnet", "Metall", 3, [box((1.2, 0.8))], "electromagnet", {}, break_force=3000,
        break_sound="metal_clank"))
    t["WaterGun"] = ("Water gun", "Водяной пистолет", device(
        "WaterGun", "Water gun", "Object", 1, [box((1.1, 0.3), (0, 0.11)), box((0.25, 0.3), (-0.28, -0.15))],
        "water_gun", {"dropPrefab": {"template": "WaterDrop"}, "dropPoint": {"ref": "Muzzle"}},
        sounds=["water_spray"], children=[{"name": "Muzzle", "position": [0.7, 0.11, 0]}]))
    t["Props_DayNight"] = ("Day and night", "День и ночь", device(
        "Props_DayNight", "Day and night", "Object", 1, [box((0.6, 0.1), (0, -0.55)), box((0.1, 0.7), (0, -0.25)),
                                                        circle(0.3, (0, 0.3))], "day_night", {},
        break_sound="glass_shatter"))
    t["Electric"] = ("Electric node", "Электрический узел", device(
        "Electric", "Electric node", "Electric", 0.5, [box((0.5, 0.5))], "electric_node", {"jointNode": True},
        break_sound="metal_clank"))
    t["Squib"] = ("Squib", "Петарда-пружина", device(
        "Squib", "Squib", "Object", 1, [box((0.8, 0.25))], "squib_top",
        {"secondPart": {"ref": "Base"}, "force": 800, "launch": True}, break_sound="squib_pop",
        extra=[{"type": "SpringJoint2D", "connectedBody": {"ref": "Base", "type": "Rigidbody2D"},
                "autoConfigureDistance": False, "distance": 0.35, "frequency": 2, "dampingRatio": 0.3}],
        children=[{"name": "Base", "tag": "Object", "position": [0, -0.35, 0], "components": [
            body(1), box((0.8, 0.25)), sprite("squib_base"),
            {"type": "ObjectA", "objectName": "Squib", "breakForce": 1500}]}]))
    t["Sticker"] = ("Sticky pad", "Липучка", device(
        "Sticker", "Sticky pad", "Object", 0.5, [box((0.8, 0.15), (0, 0.02), friction=2)], "sticker", {},
        break_sound="wood_break"))
    t["GroundShaker"] = ("Ground shaker", "Вибростол", {
        "tag": "Object",
        # A heavy base the platform is held to; the shaker pushes the platform about.
        "components": [body(2000, constraints="FreezeRotation"), box((2.4, 0.4), friction=1), sprite("shaker_base"),
                       AUDIO, {"type": "Impact", "groundRb": {"ref": "Platform", "type": "Rigidbody2D"}},
                       {"type": "ObjectA", "objectName": "Ground shaker", "breakForce": 100000}],
        "children": [{"name": "Platform", "tag": "Object", "position": [0, 0.36, 0], "components": [
            body(400, constraints="FreezeRotation"), box((2.4, 0.3), friction=0.8), sprite("shaker_platform", order=1),
            {"type": "RelativeJoint2D", "connectedBody": {"ref": ".", "type": "Rigidbody2D"}, "maxForce": 6000,
             "maxTorque": 0, "correctionScale": 0.3},
            {"type": "ObjectA", "objectName": "Ground shaker", "breakForce": 100000}]}]})
    # Metal parts for welding.
    t["MetalBeam"] = ("Metal beam", "Металлическая балка", device(
        "ObjectA", "Metal beam", "Metall", 4, [box((3, 0.3))], "metal_beam", {}, break_force=3000,
        break_sound="metal_clank"))
    t["MetalPlate"] = ("Metal plate", "Металлическая пластина", device(
        "ObjectA", "Metal plate", "Metall", 3, [box((1, 1))], "metal_plate", {}, break_force=3000,
        break_sound="metal_clank"))
    t["MetalBar"] = ("Metal bar", "Металлический прут", device(
        "ObjectA", "Metal bar", "Metall", 1.5, [box((1.5, 0.2))], "metal_bar", {}, break_force=2000,
        break_sound="metal_clank"))
    return t


def mirrored(template, muzzle=None):
    """The variant facing left: its sprites and colliders mirrored, its children moved across."""
    t = copy.deepcopy(template)

    def mirror_components(comps):
        for c in comps:
            if c.get("type") == "SpriteRenderer":
                c["flipX"] = True
            if "offset" in c:
                c["offset"] = [-c["offset"][0], c["offset"][1]]
            if "anchor" in c:
                c["anchor"] = [-c["anchor"][0], c["anchor"][1]]
    mirror_components(t["components"])
    for child in t.get("children", []):
        if "position" in child:
            child["position"] = [-child["position"][0]] + child["position"][1:]
        mirror_components(child.get("components", []))
    return t


def left_variants(t):
    """The mirrored variants of the spawn menu's pairs (the game manager's mirror switch picks them)."""
    car = mirrored(t["CarEngine"][2])
    next(c for c in car["components"] if c["type"] == "CarEngine")["reverse"] = True
    gun = mirrored(t["WaterGun"][2])
    next(c for c in gun["components"] if c["type"] == "WaterGun")["flip"] = True
    return {"CarEngine_Left": car, "WaterGun_Left": gun}


# ---------------------------------------------------------------- spawn-menu icons of composite devices

def icon_car(d):  # 1.6 x 1.1
    d.rect(0, 0.3, 1.6, 0.26, radius=0.05, fill="#3a424a", outline="#15191d", outline_width=0.03)
    d.rect(0.3, 0.56, 0.95, 0.3, radius=0.05, fill="#4b5560", outline="#20262c", outline_width=0.03)
    d.rect(0.42, 0.84, 0.7, 0.2, radius=0.04, fill="#c8392b", outline="#6d1a12", outline_width=0.03)
    for x in (0.25, 1.35):
        d.circle((x, 0.28), 0.27, fill="#262626", outline="#0f0f0f", outline_width=0.04)
        d.circle((x, 0.28), 0.11, fill="#b8c0c6")


def icon_propeller(d):  # 1.6 x 0.7
    d.rect(0.3, 0, 1.0, 0.3, radius=0.08, fill="#e0b534", outline="#7a5d10", outline_width=0.03)
    d.rect(0.74, 0.28, 0.12, 0.2, fill="#4b5560")
    d.ellipse((0.4, 0.52), (0.4, 0.07), fill="#5d6770")
    d.ellipse((1.2, 0.52), (0.4, 0.07), fill="#5d6770")
    d.circle((0.8, 0.52), 0.08, fill="#20262c")


def icon_squib(d):  # 0.8 x 0.7
    d.rect(0, 0, 0.8, 0.12, radius=0.03, fill="#4b5560")
    d.line([(0.25, 0.12), (0.55, 0.22), (0.25, 0.32), (0.55, 0.42)], 0.03, "#c9d2d9")
    d.rect(0, 0.44, 0.8, 0.25, radius=0.04, fill="#c8392b", outline="#6d1a12", outline_width=0.03)
    d.rect(0.3, 0.52, 0.2, 0.09, fill="#ffd23f")


def icon_shaker(d):  # 2.4 x 1.0
    d.rect(0, 0, 2.4, 0.4, radius=0.05, fill="#3a424a", outline="#15191d", outline_width=0.03)
    d.rect(0, 0.55, 2.4, 0.3, fill="#9aa7b1", outline=STEEL_DARK, outline_width=0.03)
    for x in (0.4, 1.2, 2.0):
        d.line([(x - 0.15, 0.9), (x, 1.0), (x + 0.15, 0.9)], 0.04, "#ffd23f")


def icon_flip(d):  # 64 x 64 pixels: two arrows, left and right
    d.polygon([(6, 32), (24, 16), (24, 26), (40, 26), (40, 38), (24, 38), (24, 48)], fill="#FFFFFF")
    d.polygon([(58, 32), (40, 48), (40, 38), (30, 38), (30, 26), (40, 26), (40, 16)], fill="#FFD23F")


ICONS = {"icon_car_engine": ((1.6, 1.1), icon_car), "icon_propeller": ((1.6, 0.7), icon_propeller),
         "icon_squib": ((0.8, 0.7), icon_squib), "icon_shaker": ((2.4, 1.0), icon_shaker)}

# The Devices tab, in order: (button name, template or pair, icon, spawn angle). A pair arms its first
# template, or the second while placing is mirrored.
ITEMS = [
    ("MetalBeam", "MetalBeam", "metal_beam", 0),
    ("MetalPost", "MetalBeam", "metal_beam", 90),
    ("MetalPlate", "MetalPlate", "metal_plate", 0),
    ("MetalBar", "MetalBar", "metal_bar", 0),
    ("CarEngine", ("CarEngine", "CarEngine_Left"), "icon_car_engine", 0),
    ("JetEngine", "JetEngine", "jet_engine", 0),
    ("RocketEngine", "RocketEngine", "rocket_engine", 0),
    ("PropellerEngine", "PropellerEngine", "icon_propeller", 0),
    ("AircraftWing", "AircraftWing", "aircraft_wing", 0),
    ("Baloon", "Baloon", "balloon", 0),
    ("Magnet", "Magnet", "magnet", 0),
    ("ElectroMagnet", "ElectroMagnet", "electromagnet", 0),
    ("WaterGun", ("WaterGun", "WaterGun_Left"), "water_gun", 0),
    ("Props_DayNight", "Props_DayNight", "day_night", 0),
    ("Electric", "Electric", "electric_node", 0),
    ("Squib", "Squib", "icon_squib", 0),
    ("Sticker", "Sticker", "sticker", 0),
    ("GroundShaker", "GroundShaker", "icon_shaker", 0),
]
CELL, GAP = 86, 8
PANEL = "Panels/Devices"
FLIP = PANEL + "/Mirror"


def item_button(path, name, what, icon_sprite, angle):
    """A spawn-menu item like the others (its icon, its outline); a pair hands both templates over."""
    if isinstance(what, tuple):
        arming = [{"type": "TwoItemsPlace", "objects": [{"template": what[0]}, {"template": what[1]}]}]
        calls = [call(path, "TwoItemsPlace", "PlaceObjects"), call(path, "OutlineButtonB", "SetOutlineButton")]
    else:
        spawn = {"type": "SelectToSpawn", "objectsToSpawn": [{"template": what}]}
        if angle:
            spawn["spawnAngle"] = angle
        arming = [spawn]
        calls = [call(path, "SelectToSpawn", "SelectNextObject"), call(path, "OutlineButtonB", "SetOutlineButton")]
    icon = node("Icon", rect((0.5, 0.5), size=(66, 66)), [image(icon_sprite, raycast=False, aspect=True)])
    if angle:  # the icon shows the item turned as it is placed
        icon["rotation"] = angle
    return node(name, rect(size=(CELL, CELL)), [image("ui_button", "#3B4A63F0", sliced=True), button(calls, PRESSED)] +
                arming + [{"type": "OutlineButtonB", "buttonOutline": {"ref": path + "/Outline"}, "instrNum": 0}], [
        icon, node("Outline", full(), [image("ui_outline", raycast=False, sliced=True)], active=False)])


def spawn_panel():
    """The Devices tab's panel: the mirror switch, then the devices in a row that scrolls sideways."""
    view = PANEL + "/Scroll"
    content = view + "/Viewport/Content"
    items = [item_button(f"{content}/{n}", n, what, icon_sprite, angle) for n, what, icon_sprite, angle in ITEMS]
    width = len(ITEMS) * CELL + (len(ITEMS) - 1) * GAP
    mirror = node("Mirror", rect((0, 0.5), pivot=(0, 0.5), pos=(12, -4), size=(64, 64)),
                  [image("ui_button", BTN_BG, sliced=True), button([], PRESSED)], [
        node("Icon", rect((0.5, 0.5), size=(44, 44)), [
            image("icon_flip", raycast=False),
            {"type": "ImageClickChange", "image1": "icon_flip", "image2": "icon_flip_on"}])])
    scroll = node("Scroll", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(84, -4), size=(-96, -16)), [
        image(None, "#00000000"),
        {"type": "ScrollRect", "content": {"ref": content}, "viewport": {"ref": view + "/Viewport"},
         "horizontal": True, "vertical": False, "movementType": "Clamped", "inertia": True},
        {"type": "UIScrollBlocker"}], [
        node("Viewport", full(), [image(None, "#00000000"), {"type": "RectMask2D"}], [
            node("Content", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(width, 0)), [
                {"type": "HorizontalLayoutGroup", "spacing": GAP, "childAlignment": "MiddleLeft",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False}], items)])])
    return node("Devices", rect((0, 0), (1, 1), size=(0, 0)), [image("ui_panel", "#1C2538E0", sliced=True)],
                [mirror, scroll], active=False)


def overrides(menu_path):
    """The scene's binding of the mirror switch to the game manager (paths from the scene's root)."""
    from .ui_common import binding, gm_call
    return [binding(FLIP, [gm_call("FlipPlaceObject"), call(f"{menu_path}/{FLIP}/Icon", "ImageClickChange",
                                                             "ChangeImage")])]


def texts():
    out = {f"Items/{name}": (en, ru) for name, (en, ru, _t) in templates().items()}
    out["Items/CarEngine_Left"] = ("Car engine, driving left", "Автомобильный мотор, едет влево")
    out["Items/WaterGun_Left"] = ("Water gun, facing left", "Водяной пистолет, влево")
    out["Tabs/Devices"] = ("Devices", "Устройства")
    return out


def generate(out):
    for name, (size, draw) in SPRITES.items():
        d = Svg(size, 64)
        draw(d)
        out.sprite("devices", name, d)
    for name, (size, draw) in ICONS.items():
        d = Svg(size, 64)
        draw(d)
        out.sprite("devices", name, d)
    for name, colour in (("icon_flip", None), ("icon_flip_on", "#FFD23F")):
        d = Svg((64, 64), 100, pixels=True)
        icon_flip(d)
        if colour:
            d.rect(4, 4, 56, 56, radius=10, outline=colour, outline_width=3)
        out.sprite("devices", name, d)
    t = templates()
    for name, (_en, _ru, tmpl) in t.items():
        out.json(f"templates/devices/{name}.json", tmpl)
    for name, tmpl in left_variants(t).items():
        out.json(f"templates/devices/{name}.json", tmpl)
