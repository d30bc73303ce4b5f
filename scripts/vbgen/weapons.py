"""Guns and what they fire: the pistol, the rifle, the machine gun, the bazooka, the bullet and the
bazooka's rocket, with their sprites. Their spawn-menu entries are in the "Weapons" tab."""
from . import blast_effects as effects
from .svg import Svg

PPU = 64
# A person holds a weapon by its origin at its hand (`holdWeaponArm`), the weapon's +x pointing along the
# arm (docs/game-units.md): every hand-held weapon is drawn with its grip at its origin.
GRIP = 0.0
HOLD_ORDER = 30  # a held weapon draws between the near forearm and the near hand, as the people's do


def pistol(d):
    d.rect(0.0, 0.22, 0.62, 0.14, radius=0.03, fill="#4a4f57", outline="#22252a", outline_width=0.025)
    d.rect(0.46, 0.26, 0.22, 0.07, fill="#2c3036")
    d.polygon([(0.06, 0.23), (0.22, 0.23), (0.2, 0.0), (0.05, 0.0)], fill="#6b4a2b", outline="#3a2614",
              outline_width=0.02)
    d.line([(0.22, 0.2), (0.3, 0.12), (0.32, 0.2)], 0.02, "#22252a")
    d.rect(0.1, 0.31, 0.36, 0.02, fill="#8c939c")


def rifle(d):
    d.polygon([(0.0, 0.06), (0.34, 0.16), (0.34, 0.28), (0.0, 0.24)], fill="#8a5a2e", outline="#4a2e14",
              outline_width=0.02)
    d.rect(0.32, 0.14, 0.5, 0.14, radius=0.02, fill="#3d4248", outline="#1e2024", outline_width=0.02)
    d.rect(0.8, 0.18, 0.72, 0.06, fill="#2a2d31")
    d.rect(0.42, 0.3, 0.32, 0.08, radius=0.03, fill="#1e2024")
    d.circle((0.74, 0.34), 0.045, fill="#7fb6e0")
    d.polygon([(0.46, 0.14), (0.56, 0.14), (0.52, 0.0), (0.44, 0.0)], fill="#2a2d31")
    d.polygon([(0.62, 0.14), (0.74, 0.14), (0.74, 0.04), (0.66, 0.04)], fill="#8a5a2e")


def machine_gun(d):
    d.polygon([(0.0, 0.1), (0.3, 0.18), (0.3, 0.32), (0.0, 0.3)], fill="#3a3f45", outline="#1a1c1f",
              outline_width=0.02)
    d.rect(0.28, 0.16, 0.62, 0.2, radius=0.03, fill="#4b5158", outline="#1a1c1f", outline_width=0.02)
    d.rect(0.88, 0.22, 0.72, 0.08, fill="#2a2d31")
    for i in range(6):
        d.rect(1.0 + i * 0.1, 0.2, 0.05, 0.12, fill="#3a3f45")
    d.rect(0.44, 0.0, 0.2, 0.17, radius=0.02, fill="#6b5b2b", outline="#3b3114", outline_width=0.02)
    d.line([(0.36, 0.38), (0.76, 0.38)], 0.04, "#1a1c1f")
    d.line([(1.4, 0.2), (1.3, 0.02)], 0.03, "#1a1c1f")
    d.line([(1.4, 0.2), (1.5, 0.02)], 0.03, "#1a1c1f")


def bazooka(d):
    d.rect(0.0, 0.12, 1.6, 0.2, radius=0.04, fill="#5d6b3a", outline="#2e351c", outline_width=0.025)
    d.rect(1.42, 0.09, 0.18, 0.26, radius=0.03, fill="#46512b", outline="#2e351c", outline_width=0.02)
    d.rect(0.0, 0.1, 0.12, 0.24, fill="#46512b")
    d.rect(0.5, 0.0, 0.1, 0.13, fill="#3b2a18")
    d.rect(0.82, 0.0, 0.08, 0.13, fill="#3b2a18")
    d.rect(0.62, 0.32, 0.16, 0.06, fill="#2e351c")
    d.rect(0.3, 0.19, 0.9, 0.04, fill="#7a8a4e")


def bullet(d):
    d.rect(0.0, 0.0, 0.14, 0.08, fill="#b8863a", outline="#7a5420", outline_width=0.015)
    d.ellipse((0.14, 0.04), (0.06, 0.04), fill="#d9a857")


def rocket(d):
    d.rect(0.14, 0.06, 0.42, 0.12, fill="#6e7a48", outline="#353c20", outline_width=0.02)
    d.polygon([(0.56, 0.06), (0.72, 0.12), (0.56, 0.18)], fill="#b33a2a", outline="#5a1a10", outline_width=0.015)
    d.polygon([(0.0, 0.0), (0.2, 0.07), (0.2, 0.17), (0.0, 0.24)], fill="#46512b")


# Masses are light beside the holding hand, so that a person's arm holds the weapon level.
# name, display name, Russian, drawing, sprite size, grip and muzzle (in the sprite's own units, from its
# bottom-left corner), collider size, mass, gun settings
GUNS = [
    ("Pistol", "Pistol", "Пистолет", pistol, (0.7, 0.38), (0.13, 0.12), (0.68, 0.29), (0.62, 0.34), 0.06,
     dict(isAutomatic=False, burstSize=1, damage=14, force=60, firstShotDelay=0.5, distToAttack=10,
          shot="pistol_shot")),
    ("Rifle", "Rifle", "Винтовка", rifle, (1.52, 0.4), (0.5, 0.08), (1.52, 0.21), (1.5, 0.28), 0.1,
     dict(isAutomatic=False, burstSize=1, damage=30, force=80, firstShotDelay=1, distToAttack=18,
          shot="rifle_shot")),
    ("MachineGun", "Machine gun", "Пулемёт", machine_gun, (1.6, 0.42), (0.54, 0.1), (1.6, 0.26), (1.55, 0.32), 0.12,
     dict(isAutomatic=True, burstSize=5, burstDelay=0.08, damage=9, force=70, firstShotDelay=1, distToAttack=14,
          shot="mg_shot")),
]
BAZOOKA = ("Bazooka", (1.6, 0.38), (0.55, 0.05), (1.6, 0.22), (1.6, 0.26))
MUZZLE_GAP = 0.14  # projectiles start this far beyond the barrel's end, clear of the weapon's own collider


class Held:
    """Where the parts of a weapon held by its origin lie: the grip GRIP units along +x from it."""

    def __init__(self, size, grip, muzzle):
        self.size, self.grip, self.muzzle = size, grip, muzzle
        self.left = GRIP - grip[0]  # the sprite's left edge, from the origin

    def pivot(self):
        return [-self.left / self.size[0], 0.5]

    def collider_offset(self):
        return [self.left + self.size[0] / 2, 0]

    def hold_pos(self):
        return [GRIP, self.grip[1] - self.size[1] / 2, 0]

    def muzzle_pos(self, gap=MUZZLE_GAP):
        return [self.left + self.muzzle[0] + gap, self.muzzle[1] - self.size[1] / 2, 0]


def muzzle_flash():
    """Muzzle-flash particles: a short bright burst along the barrel."""
    return [{"type": "ParticleSystem",
             "main": {"duration": 0.06, "loop": False, "startLifetime": [0.04, 0.09], "startSpeed": [1, 4],
                      "startSize": [0.12, 0.3], "startColor": ["#FFF2A0FF", "#FF9A30FF"],
                      "simulationSpace": "World", "playOnAwake": False, "maxParticles": 40},
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 6, "maxCount": 9}]},
             "shape": {"shapeType": "Cone", "angle": 18, "radius": 0.03, "rotation": -90},
             "sizeOverLifetime": {"enabled": True, "size": [[0, 1], [1, 0.2]]}},
            {"type": "ParticleSystemRenderer", "sortingLayer": "Effects", "sortingOrder": 60}]


def gun_template(name, display, held, collider, mass, g):
    gun = {"type": "Gun", "objectName": display, "breakForce": 5000, "sounds": ["gun_ready", g["shot"]],
           "debrisColors": ["#3d4248", "#2a2d31", "#8a5a2e"], "holdPos": {"ref": "HoldPos"},
           "bulletPos": {"ref": "Muzzle"}, "bullet": {"template": "Bullet"}, "muzzleContainer": {"ref": "Muzzle"},
           "force": g["force"], "firstShotDelay": g["firstShotDelay"], "distToAttack": g["distToAttack"],
           "isAutomatic": g["isAutomatic"], "burstSize": g["burstSize"], "damage": g["damage"]}
    if "burstDelay" in g:
        gun["burstDelay"] = g["burstDelay"]
    return {"tag": "Weapon", "components": [
        {"type": "Rigidbody2D", "mass": mass},
        {"type": "BoxCollider2D", "size": list(collider), "offset": held.collider_offset()},
        {"type": "SpriteRenderer", "sprite": name.lower(), "sortingOrder": HOLD_ORDER},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "WeaponAudioHandler"},
        gun,
    ], "children": [
        {"name": "HoldPos", "position": held.hold_pos()},
        {"name": "Muzzle", "position": held.muzzle_pos(), "components": muzzle_flash()},
    ]}


def bazooka_template(held, collider):
    return {"tag": "Weapon", "components": [
        {"type": "Rigidbody2D", "mass": 0.2},
        {"type": "BoxCollider2D", "size": list(collider), "offset": held.collider_offset()},
        {"type": "SpriteRenderer", "sprite": "bazooka", "sortingOrder": HOLD_ORDER},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "Bazooka", "objectName": "Bazooka", "breakForce": 5000, "debrisColors": ["#5d6b3a", "#2e351c"],
         "holdPos": {"ref": "HoldPos"}, "bulletPos": {"ref": "Muzzle"}, "missilePfb": {"template": "BazookaRocket"},
         "firstShotDelay": 1, "distToAttack": 20},
    ], "children": [
        {"name": "HoldPos", "position": held.hold_pos()},
        # The rocket is 0.7 long and starts with its tail at the tube's end.
        {"name": "Muzzle", "position": held.muzzle_pos(0.45)},
    ]}


def bullet_template():
    return {"components": [
        {"type": "Rigidbody2D", "mass": 0.05, "gravityScale": 0, "collisionDetectionMode": "Continuous"},
        {"type": "BoxCollider2D", "size": [0.2, 0.06]},
        {"type": "SpriteRenderer", "sprite": "bullet", "sortingOrder": 40},
        {"type": "Bullet"},
        # A bullet that hits nothing is gone after a while.
        {"type": "DestroyAfterTime", "delay": 3},
        {"type": "Animator", "runtimeAnimatorController": "TimedRemoval"},
    ]}


def rocket_template():
    """The bazooka's rocket (Missile2): it flies on a light gravity and bursts at its first contact."""
    return {"tag": "Object", "components": [
        {"type": "Rigidbody2D", "mass": 1, "drag": 1.2, "collisionDetectionMode": "Continuous"},
        {"type": "BoxCollider2D", "size": [0.7, 0.16]},
        {"type": "SpriteRenderer", "sprite": "rocket", "sortingOrder": 6},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "Missile2", "objectName": "Rocket", "breakForce": 3000, "sounds": ["missile_launch", "explosion"],
         "debrisColors": ["#6e7a48", "#b33a2a"], "particlesExplosionPrefab": {"template": effects.EXPLOSION},
         "speedForce": 40, "exposionForce": 2000, "flyingGravity": 0.2, "destroyDelay": 2.5},
    ], "children": [
        # The whoosh of its launch, on a source of its own: the rocket's source stays free for the blast.
        {"name": "Launch", "components": [{"type": "AudioSource", "clip": "bazooka_shot", "playOnAwake": True}]},
    ]}


def named(template, name):
    """The template with its object named by its item term ("Items/<name>"): the inspector shows that
    term's text in the player's language."""
    for c in template["components"]:
        if "objectName" in c:
            c["objectName"] = f"Items/{name}"
    return template


def spawn_items():
    """The "Weapons" tab's entries: (button name, template, icon sprite)."""
    return [(n, n, n.lower()) for n, *_ in GUNS] + [("Bazooka", "Bazooka", "bazooka"),
                                                    ("BazookaRocket", "BazookaRocket", "rocket")]


def texts():
    out = {f"Items/{n}": (en, ru) for n, en, ru, *_ in GUNS}
    out["Items/Bazooka"] = ("Bazooka", "Базука")
    out["Items/BazookaRocket"] = ("Rocket", "Ракета")
    out["Items/Bullet"] = ("Bullet", "Пуля")
    return out


def generate(out):
    for name, display, _ru, draw, size, grip, muzzle, collider, mass, g in GUNS:
        held = Held(size, grip, muzzle)
        d = Svg(size, PPU, pivot=held.pivot())
        draw(d)
        out.sprite("weapons", name.lower(), d)
        out.json(f"templates/weapons/{name}.json", named(gun_template(name, display, held, collider, mass, g), name))
    name, size, grip, muzzle, collider = BAZOOKA
    held = Held(size, grip, muzzle)
    d = Svg(size, PPU, pivot=held.pivot())
    bazooka(d)
    out.sprite("weapons", "bazooka", d)
    out.json("templates/weapons/Bazooka.json", named(bazooka_template(held, collider), "Bazooka"))
    d = Svg((0.2, 0.08), PPU)
    bullet(d)
    out.sprite("weapons", "bullet", d)
    out.json("templates/weapons/Bullet.json", bullet_template())
    d = Svg((0.72, 0.24), PPU)
    rocket(d)
    out.sprite("weapons", "rocket", d)
    out.json("templates/weapons/BazookaRocket.json", named(rocket_template(), "BazookaRocket"))
