"""Explosives and fire: the grenade, the air-strike grenade with its aircraft and bombs, the banana bomb
and its shrapnel, the holy hand grenade, the bomb, dynamite, the mine, both missiles, fire, the fuel
barrel and the fire bottle, with their sprites. Their spawn-menu entries are in the "Explosives" tab."""
from . import blast_effects as fx
from .svg import Svg

PPU = 64

# ---- drawings ----


def grenade(d):
    d.ellipse((0.17, 0.19), (0.16, 0.19), fill="#4f6b2e", outline="#2a3a16", outline_width=0.025)
    for y in (0.1, 0.19, 0.28):
        d.line([(0.04, y), (0.3, y)], 0.018, "#3a5020")
    d.line([(0.17, 0.03), (0.17, 0.35)], 0.018, "#3a5020")
    d.rect(0.11, 0.34, 0.12, 0.07, fill="#8c939c", outline="#4a4f57", outline_width=0.015)
    d.line([(0.23, 0.39), (0.33, 0.3), (0.33, 0.18)], 0.025, "#8c939c")
    d.circle((0.07, 0.42), 0.035, outline="#c9ced4", outline_width=0.015)


def airstrike_grenade(d):
    d.rect(0.02, 0.0, 0.28, 0.42, radius=0.04, fill="#c23a2a", outline="#6a1a10", outline_width=0.025)
    d.rect(0.02, 0.16, 0.28, 0.09, fill="#f2c230")
    d.rect(0.09, 0.42, 0.14, 0.06, fill="#8c939c", outline="#4a4f57", outline_width=0.015)
    d.line([(0.23, 0.46), (0.31, 0.38), (0.31, 0.28)], 0.022, "#8c939c")


def aircraft(d):
    d.polygon([(0.1, 0.42), (2.5, 0.38), (2.95, 0.5), (2.5, 0.66), (0.3, 0.64)], fill="#7b8794", outline="#3c444d",
              outline_width=0.035)
    d.polygon([(0.05, 0.55), (0.35, 0.6), (0.2, 0.98), (0.02, 0.98)], fill="#66717d", outline="#3c444d",
              outline_width=0.03)
    d.polygon([(1.0, 0.5), (1.7, 0.5), (1.3, 0.06), (1.05, 0.06)], fill="#5d6873", outline="#3c444d",
              outline_width=0.03)
    d.polygon([(2.42, 0.55), (2.78, 0.53), (2.55, 0.63)], fill="#a8d8ff")
    d.circle((1.9, 0.5), 0.05, fill="#c23a2a")
    d.circle((0.55, 0.52), 0.07, fill="#f2f2f2", outline="#c23a2a", outline_width=0.03)


def air_bomb(d):
    d.ellipse((0.1, 0.27), (0.09, 0.2), fill="#3c444d", outline="#1c2024", outline_width=0.02)
    d.polygon([(0.0, 0.5), (0.2, 0.5), (0.16, 0.4), (0.04, 0.4)], fill="#5d6873")
    d.rect(0.03, 0.22, 0.14, 0.04, fill="#f2c230")


def banana(d, w=0.6, h=0.34):
    s = w / 0.6
    pts = [(0.02, 0.26), (0.12, 0.12), (0.3, 0.05), (0.48, 0.08), (0.58, 0.2), (0.56, 0.24), (0.46, 0.17),
           (0.3, 0.15), (0.16, 0.2), (0.06, 0.3)]
    d.polygon([(x * s, y * s) for x, y in pts], fill="#f5d637", outline="#9c7d10", outline_width=0.02 * s)
    d.line([(0.02 * s, 0.26 * s), (0.0, 0.32 * s)], 0.04 * s, "#5a4510")
    d.line([(0.58 * s, 0.2 * s), (0.6 * s - 0.01, 0.23 * s)], 0.035 * s, "#5a4510")
    d.line([(0.14 * s, 0.16 * s), (0.3 * s, 0.1 * s), (0.46 * s, 0.12 * s)], 0.012 * s, "#d4b020")


def holy_hand_grenade(d):
    d.circle((0.22, 0.2), 0.2, fill=d.radial((0.15, 0.28), 0.25, [(0, "#fff4a8"), (1, "#d4a017")]),
             outline="#8a6408", outline_width=0.025)
    d.line([(0.04, 0.2), (0.4, 0.2)], 0.03, "#8a6408")
    d.rect(0.19, 0.38, 0.06, 0.17, fill="#e8c23a", outline="#8a6408", outline_width=0.015)
    d.rect(0.13, 0.44, 0.18, 0.05, fill="#e8c23a", outline="#8a6408", outline_width=0.015)
    d.circle((0.22, 0.2), 0.05, fill="#c23a2a")


def bomb(d):
    d.circle((0.33, 0.31), 0.31, fill=d.radial((0.22, 0.42), 0.35, [(0, "#5a5f66"), (1, "#15171a")]),
             outline="#0a0b0c", outline_width=0.03)
    d.rect(0.24, 0.56, 0.18, 0.1, fill="#3a3f45", outline="#0a0b0c", outline_width=0.02)
    d.line([(0.33, 0.66), (0.4, 0.74), (0.52, 0.74)], 0.03, "#c9a86a")
    d.circle((0.2, 0.42), 0.05, fill="#ffffff60")


def dynamite(d):
    d.rect(0.02, 0.0, 0.2, 0.56, radius=0.03, fill="#c8322a", outline="#6a120c", outline_width=0.025)
    d.rect(0.02, 0.1, 0.2, 0.05, fill="#2a2a2a")
    d.rect(0.02, 0.41, 0.2, 0.05, fill="#2a2a2a")
    d.rect(0.06, 0.2, 0.12, 0.16, fill="#f2e2c0")
    d.line([(0.12, 0.56), (0.12, 0.64), (0.18, 0.7)], 0.02, "#c9a86a")


def mine(d):
    d.polygon([(0.0, 0.0), (0.8, 0.0), (0.7, 0.16), (0.1, 0.16)], fill="#59613a", outline="#2c311c",
              outline_width=0.025)
    d.rect(0.3, 0.14, 0.2, 0.08, radius=0.03, fill="#c23a2a", outline="#6a1a10", outline_width=0.015)
    d.line([(0.12, 0.06), (0.68, 0.06)], 0.015, "#2c311c")


def missile(d):
    d.rect(0.16, 0.07, 0.66, 0.14, fill="#e8ecef", outline="#6a7480", outline_width=0.02)
    d.polygon([(0.82, 0.07), (1.0, 0.14), (0.82, 0.21)], fill="#c23a2a", outline="#6a1a10", outline_width=0.015)
    d.polygon([(0.0, 0.0), (0.24, 0.07), (0.24, 0.21), (0.0, 0.28)], fill="#c23a2a", outline="#6a1a10",
              outline_width=0.015)
    d.rect(0.4, 0.07, 0.06, 0.14, fill="#c23a2a")


def fire(d):
    d.polygon([(0.1, 0.05), (0.7, 0.05), (0.66, 0.32), (0.52, 0.78), (0.46, 0.45), (0.36, 0.62), (0.28, 0.38),
               (0.18, 0.5), (0.12, 0.28)], fill="#ff7a1a", outline="#b83a08", outline_width=0.02)
    d.polygon([(0.22, 0.06), (0.58, 0.06), (0.54, 0.26), (0.44, 0.44), (0.38, 0.28), (0.3, 0.36), (0.24, 0.2)],
              fill="#ffd34a")


def embers(d):
    d.ellipse((0.5, 0.08), (0.48, 0.07), fill="#5a2410c0")
    for x in (0.2, 0.42, 0.63, 0.8):
        d.circle((x, 0.08), 0.04, fill="#ff9a30")


def fuel_barrel(d):
    d.rect(0, 0, 0.8, 1.1, radius=0.1, fill="#c8322a", outline="#6a120c", outline_width=0.05)
    d.rect(0, 0.18, 0.8, 0.07, fill="#8c1c14")
    d.rect(0, 0.85, 0.8, 0.07, fill="#8c1c14")
    d.polygon([(0.4, 0.74), (0.54, 0.5), (0.47, 0.34), (0.4, 0.44), (0.33, 0.34), (0.26, 0.5)], fill="#ffd34a",
              outline="#2a2a2a", outline_width=0.02)


def fire_bottle(d):
    d.rect(0.0, 0.0, 0.3, 0.52, radius=0.08, fill="#b86a28c0", outline="#5a3010", outline_width=0.02)
    d.rect(0.1, 0.5, 0.1, 0.18, fill="#b86a28c0")
    d.polygon([(0.08, 0.66), (0.22, 0.66), (0.26, 0.82), (0.14, 0.76), (0.06, 0.84)], fill="#e8e0c8",
              outline="#8a8068", outline_width=0.015)
    d.rect(0.02, 0.12, 0.26, 0.2, fill="#f2e2c0a0")


# ---- template parts ----


def body(mass, collider, sprite, order=5, **rb):
    return [dict({"type": "Rigidbody2D", "mass": mass}, **rb), collider,
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order},
            {"type": "AudioSource", "playOnAwake": False}]


def box(w, h, ox=0.0, oy=0.0):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if ox or oy:
        c["offset"] = [ox, oy]
    return c


def circle(r):
    return {"type": "CircleCollider2D", "radius": r}


GRENADE = dict(explosionForce=1200, explosionRadius=2.5, delay=3)


def grenade_template():
    return {"tag": "Weapon", "components": body(0.4, circle(0.18), "grenade") + [
        dict({"type": "Grenade", "objectName": "Grenade", "breakForce": 3000, "sounds": ["grenade_pin", "grenade_blast"],
              "debrisColors": ["#4f6b2e", "#8c939c"], "distToAttack": 8,
              "particlesExplosionPrefab": {"template": fx.SMALL_EXPLOSION}}, **GRENADE)]}


def airstrike_template():
    return {"tag": "Weapon", "components": body(0.4, box(0.28, 0.46), "airstrike_grenade") + [
        {"type": "AirStrikeGrenade", "objectName": "Air strike", "breakForce": 3000,
         "sounds": ["airstrike_countdown", "aircraft_flyby"], "debrisColors": ["#c23a2a", "#f2c230"],
         "distToAttack": 8, "airStrikeEffectPrefab": {"template": "AirStrike"},
         # The aircraft crosses the middle of the map from the left, high over the ground.
         "strikeSpawnPosition": [-28, 9.5, 0], "countdownDuration": 3, "planesDuration": 2,
         "delay": 5, "throwDelay": 0.7, "throwForce": 12}]}


def aircraft_template():
    return {"tag": "Untagged", "components": [
        {"type": "SpriteRenderer", "sprite": "aircraft", "sortingOrder": 70},
        {"type": "AirStrikePlane", "bombPrefab": {"template": "AirBomb"}, "dropPoint": {"ref": "Bay"},
         "bombCount": 7, "speed": 22, "flightTime": 2.8, "firstDrop": 0.8, "dropInterval": 0.18},
    ], "children": [{"name": "Bay", "position": [1.35, -0.3, 0]}]}


def air_bomb_template():
    """A bomb of the air strike: a missile without thrust that falls nose down and bursts where it lands."""
    return {"tag": "Object", "components": body(1.5, box(0.18, 0.46, 0, 0.02), "air_bomb", 6,
                                                collisionDetectionMode="Continuous") + [
        {"type": "Missile2", "objectName": "Air bomb", "breakForce": 3000, "sounds": ["missile_launch", "explosion"],
         "debrisColors": ["#3c444d", "#f2c230"], "particlesExplosionPrefab": {"template": fx.EXPLOSION},
         "speedForce": 0, "exposionForce": 1800, "flyingGravity": 1.2, "destroyDelay": 2.5, "launch": True}]}


def banana_template():
    return {"tag": "Weapon", "components": body(0.5, box(0.56, 0.22, 0, 0.02), "banana") + [
        {"type": "BananaBomb", "objectName": "Banana bomb", "sounds": ["grenade_pin", "banana_blast"],
         "debrisColors": ["#f5d637", "#5a4510"], "distToAttack": 8,
         "particlesExplosionPrefab": {"template": fx.SMALL_EXPLOSION}, "explosionForce": 1200, "explosionRadius": 2.5,
         "delay": 3, "shrapnelPrefab": {"template": "BananaShrapnel"}, "shrapnelCount": 5, "shrapnelSpreadForce": 8}]}


def shrapnel_template():
    """A shrapnel bomb: a small banana bomb, armed as it is made (its fuse is set by the bomb that threw it)."""
    return {"tag": "Weapon", "components": body(0.8, box(0.32, 0.14, 0, 0.01), "banana_shrapnel") + [
        {"type": "BananaBomb", "objectName": "Banana shrapnel", "sounds": ["grenade_pin", "banana_blast"],
         "debrisColors": ["#f5d637", "#5a4510"], "particlesExplosionPrefab": {"template": fx.SMALL_EXPLOSION},
         "explosionForce": 800, "explosionRadius": 1.5, "delay": 1.5, "start": True, "shrapnelCount": 0}]}


def holy_template():
    return {"tag": "Weapon", "components": body(0.6, circle(0.2), "holy_hand_grenade") + [
        {"type": "HolyHandGrenade", "objectName": "Holy hand grenade", "breakForce": 3000,
         "sounds": ["holy_choir", "holy_blast"], "debrisColors": ["#e8c23a", "#c23a2a"], "distToAttack": 8,
         "particlesExplosionPrefab": {"template": fx.HOLY_EXPLOSION},
         "explosionForce": 1500, "explosionRadius": 15, "delay": 3.5, "throwForce": 5, "throwDelay": 0.7}]}


def bomb_template():
    # Its break force lies above the push of a neighbour's blast, so a pile goes off bomb by bomb.
    return {"tag": "Object", "components": body(3, circle(0.3), "bomb") + [
        {"type": "Bomb", "objectName": "Bomb", "breakForce": 5000, "sounds": ["explosion"],
         "debrisColors": ["#15171a", "#5a5f66"], "particlesPrefab": {"template": fx.EXPLOSION},
         "force": 2000, "radius": 5, "destroyTime": 3}]}


def dynamite_template():
    return {"tag": "Object", "components": body(0.8, box(0.2, 0.56), "dynamite") + [
        {"type": "Dynamite", "objectName": "Dynamite", "breakForce": 1500, "sounds": ["fuse_hiss", "dynamite_blast"],
         "debrisColors": ["#c8322a", "#2a2a2a"], "particlesFire": {"ref": "Fuse", "type": "ParticleSystem"},
         "particlesExplosionPrefab": {"template": fx.SMALL_EXPLOSION}, "force": 600, "delay": 5}],
        "children": [{"name": "Fuse", "position": [0.06, 0.34, 0], "components": fx.fuse_sparks()}]}


def mine_template():
    return {"tag": "Object", "components": body(2, box(0.78, 0.18, 0, -0.02), "mine") + [
        {"type": "Mine", "objectName": "Mine", "breakForce": 5000, "debrisColors": ["#59613a", "#c23a2a"],
         "soundEffect": {"template": "MineBlastSound"}, "particlesExplosionPrefab": {"template": fx.SMALL_EXPLOSION},
         "exposionForce": 1000}]}


def mine_sound_template():
    return {"components": [{"type": "AudioSource", "clip": "mine_blast", "playOnAwake": False},
                           {"type": "SoundEffect"}]}


def missile_template():
    return {"tag": "Object", "components": body(2, box(1.0, 0.2), "missile", collisionDetectionMode="Continuous",
                                                drag=1) + [
        {"type": "Missile", "objectName": "Missile", "sounds": ["missile_launch", "explosion"],
         "debrisColors": ["#e8ecef", "#c23a2a"], "particlesExplosionPrefab": {"template": fx.EXPLOSION},
         "speedForce": 60, "exposionForce": 2000, "destroyDelay": 2.5}]}


def fire_template():
    return {"tag": "Fire", "components": [
        {"type": "BoxCollider2D", "size": [1.2, 0.9], "offset": [0, 0.45], "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": "embers", "sortingOrder": 29},
        {"type": "Fire", "makeDamage": 4, "damageCooldown": 1},
    ], "children": [{"name": "Flames", "position": [0, 0.05, 0], "components": fx.flames(1.0)},
                     {"name": "Light", "position": [0, 0.5, 0], "template": "FireLight"}]}


def fuel_barrel_template():
    return {"tag": "Object", "components": body(5, box(0.8, 1.1), "fuel_barrel") + [
        {"type": "FuelBarrel", "objectName": "Fuel barrel", "breakForce": 800, "sounds": ["barrel_blast"],
         "soundEffect": {"template": "SoundEffect"}, "explosionEffect": {"ref": "Blast", "type": "ParticleSystem"},
         "firePfb": {"template": "Fire"}, "force": 1000}],
        "children": [fx.barrel_blast()]}


def fire_bottle_template():
    # Impacts are judged by the speeds after them: a little bounce, and a small break force, make a bottle
    # that lands sliding or falls from a height shatter, and one set down gently hold.
    glass = dict(box(0.3, 0.8, 0, 0.1), bounciness=0.3)
    return {"tag": "Object", "components": body(0.5, glass, "fire_bottle") + [
        {"type": "Coctail", "objectName": "Fire bottle", "breakForce": 1, "sounds": ["bottle_smash"],
         "fire": {"template": "Fire"}}]}


# template name, display name, Russian, drawing, sprite size, template, in the spawn menu
KINDS = [
    ("Grenade", "Grenade", "Граната", grenade, (0.36, 0.46), grenade_template, True),
    ("AirStrikeGrenade", "Air strike", "Авиаудар", airstrike_grenade, (0.34, 0.5), airstrike_template, True),
    ("AirStrike", "Aircraft", "Самолёт", aircraft, (3.0, 1.0), aircraft_template, True),
    ("AirBomb", "Air bomb", "Авиабомба", air_bomb, (0.2, 0.52), air_bomb_template, False),
    ("BananaBomb", "Banana bomb", "Банановая бомба", banana, (0.6, 0.34), banana_template, True),
    ("BananaShrapnel", "Banana shrapnel", "Банановая шрапнель", lambda d: banana(d, 0.34, 0.2), (0.34, 0.2),
     shrapnel_template, False),
    ("HolyHandGrenade", "Holy hand grenade", "Святая граната", holy_hand_grenade, (0.44, 0.56), holy_template, True),
    ("Bomb", "Bomb", "Бомба", bomb, (0.66, 0.76), bomb_template, True),
    ("Dynamite", "Dynamite", "Динамит", dynamite, (0.24, 0.72), dynamite_template, True),
    ("Mine", "Mine", "Мина", mine, (0.8, 0.24), mine_template, True),
    ("Missile", "Missile", "Ракета", missile, (1.0, 0.28), missile_template, True),
    ("Fire", "Fire", "Огонь", fire, (0.8, 0.8), fire_template, True),
    ("FuelBarrel", "Fuel barrel", "Бочка с топливом", fuel_barrel, (0.8, 1.1), fuel_barrel_template, True),
    ("FireBottle", "Fire bottle", "Коктейль Молотова", fire_bottle, (0.3, 0.86), fire_bottle_template, True),
]


def sprite_name(template):
    return {"Grenade": "grenade", "AirStrikeGrenade": "airstrike_grenade", "AirStrike": "aircraft",
            "AirBomb": "air_bomb", "BananaBomb": "banana", "BananaShrapnel": "banana_shrapnel",
            "HolyHandGrenade": "holy_hand_grenade", "Bomb": "bomb", "Dynamite": "dynamite", "Mine": "mine",
            "Missile": "missile", "Fire": "fire", "FuelBarrel": "fuel_barrel", "FireBottle": "fire_bottle"}[template]


def named(template, name):
    """The template with its object named by its item term ("Items/<name>"): the inspector shows that
    term's text in the player's language."""
    for c in template["components"]:
        if "objectName" in c:
            c["objectName"] = f"Items/{name}"
    return template


def spawn_items():
    """The "Explosives" tab's entries: (button name, template, icon sprite)."""
    return [(n, n, sprite_name(n)) for n, *_rest, menu in KINDS if menu]


def texts():
    return {f"Items/{n}": (en, ru) for n, en, ru, *_ in KINDS}


def generate(out):
    fx.generate(out)
    for name, _en, _ru, draw, size, template, _menu in KINDS:
        d = Svg(size, PPU)
        draw(d)
        out.sprite("explosives", sprite_name(name), d)
        out.json(f"templates/explosives/{name}.json", named(template(), name))
    d = Svg((1.0, 0.16), PPU)
    embers(d)
    out.sprite("explosives", "embers", d)
    out.json("templates/explosives/MineBlastSound.json", mine_sound_template())
