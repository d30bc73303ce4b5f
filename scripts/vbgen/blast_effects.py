"""The effects of blasts and flames: explosion templates (particles on the sorting layer "Effects" at
order 100, a camera shake, removed after a while) and the particle parts the explosives carry (fuse
sparks, flames)."""

SMALL_EXPLOSION = "SmallExplosion"  # grenades, shrapnel, dynamite, mines
EXPLOSION = "Explosion"             # bombs, missiles
HOLY_EXPLOSION = "HolyExplosion"    # scaled by the holy hand grenade to its radius


def particles(main, emission, shape, colours=None, sizes=None, order=100, layer="Effects"):
    ps = {"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape}
    if colours:
        ps["colorOverLifetime"] = {"enabled": True, "color": colours}
    if sizes:
        ps["sizeOverLifetime"] = {"enabled": True, "size": sizes}
    return [ps, {"type": "ParticleSystemRenderer", "sortingLayer": layer, "sortingOrder": order}]


def burst(count):
    return {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": count[0], "maxCount": count[1]}]}


def explosion(scale, shake, fire_colours=("#FFF3B0FF", "#FF8A1EFF")):
    """A blast: a ball of fire, smoke rising from it, sparks thrown out; `scale` is its radius."""
    fire = particles(
        {"duration": 0.2, "loop": False, "startLifetime": [0.25, 0.6], "startSpeed": [2 * scale, 7 * scale],
         "startSize": [0.5 * scale, 1.3 * scale], "startColor": list(fire_colours), "gravityModifier": -0.1,
         "simulationSpace": "World", "maxParticles": 120},
        burst((40, 55)), {"shapeType": "Circle", "radius": 0.3 * scale, "radiusThickness": 1},
        colours=[[0, [1, 1, 1, 1]], [0.6, [1, 0.55, 0.2, 0.9]], [1, [0.4, 0.15, 0.05, 0]]],
        sizes=[[0, 0.6], [0.3, 1], [1, 0.4]])
    smoke = particles(
        {"duration": 0.3, "loop": False, "startLifetime": [0.9, 1.8], "startSpeed": [0.8 * scale, 2.5 * scale],
         "startSize": [0.7 * scale, 1.6 * scale], "startColor": ["#5A5550C0", "#2E2B28C0"], "gravityModifier": -0.12,
         "simulationSpace": "World", "maxParticles": 60},
        burst((18, 26)), {"shapeType": "Circle", "radius": 0.4 * scale, "radiusThickness": 1},
        colours=[[0, [1, 1, 1, 0]], [0.15, [1, 1, 1, 0.85]], [1, [1, 1, 1, 0]]],
        sizes=[[0, 0.5], [1, 1.4]], order=99)
    sparks = particles(
        {"duration": 0.1, "loop": False, "startLifetime": [0.3, 0.8], "startSpeed": [5 * scale, 11 * scale],
         "startSize": [0.05, 0.12], "startColor": ["#FFE680FF", "#FFB030FF"], "gravityModifier": 0.6,
         "simulationSpace": "World", "maxParticles": 60},
        burst((20, 30)), {"shapeType": "Circle", "radius": 0.2 * scale, "radiusThickness": 1},
        colours=[[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]], order=101)
    duration, magnitude, priority = shake
    return {"components": fire + [
        {"type": "ShakeCamera", "shakeDuration": duration, "shakeMagnitude": magnitude, "priority": priority},
        {"type": "DestroyAfterTime", "delay": 3},
        {"type": "Animator", "runtimeAnimatorController": "TimedRemoval"},
    ], "children": [
        {"name": "Smoke", "components": smoke},
        {"name": "Sparks", "components": sparks},
        {"name": "Flash", "template": "ExplosionLight"},  # the warm flash that lights the night
    ]}


def fuse_sparks():
    """The sparks of a burning fuse (dynamite): they play while the fuse burns."""
    return particles(
        {"duration": 1, "loop": True, "startLifetime": [0.15, 0.4], "startSpeed": [0.6, 1.8],
         "startSize": [0.04, 0.1], "startColor": ["#FFF0A0FF", "#FF9020FF"], "gravityModifier": 0.3,
         "simulationSpace": "World", "playOnAwake": False, "maxParticles": 60},
        {"rateOverTime": 45}, {"shapeType": "Cone", "angle": 40, "radius": 0.02},
        colours=[[0, [1, 1, 1, 1]], [1, [1, 0.4, 0.1, 0]]], order=20, layer="Default")


def flames(width):
    """The flames of a fire: tongues of soft orange dots rising over `width`, shrinking as they go."""
    return particles(
        {"duration": 1, "loop": True, "startLifetime": [0.45, 1.0], "startSpeed": [0.6, 1.6],
         "startSize": [0.45, 0.9], "startColor": ["#FFE070F0", "#FF7014F0"], "gravityModifier": -0.08,
         "simulationSpace": "World", "maxParticles": 120},
        {"rateOverTime": 80}, {"shapeType": "Box", "boxSize": [width, 0.15]},
        colours=[[0, [1, 1, 0.85, 1]], [0.45, [1, 0.55, 0.12, 0.9]], [1, [0.35, 0.1, 0.05, 0]]],
        sizes=[[0, 1], [1, 0.25]], order=30, layer="Default")


def barrel_blast():
    """A fuel barrel's blast: kept switched off on the barrel until it explodes (then its camera shake
    and its particles start as it is switched on)."""
    e = explosion(1.6, (0.5, 0.35, 1), ("#FFE08AFF", "#FF5A10FF"))
    comps = [c for c in e["components"] if c["type"] in ("ParticleSystem", "ParticleSystemRenderer", "ShakeCamera")]
    return {"name": "Blast", "active": False, "components": comps, "children": e["children"]}


def generate(out):
    out.json(f"templates/effects/explosions/{SMALL_EXPLOSION}.json", explosion(0.7, (0.25, 0.12, 0)))
    out.json(f"templates/effects/explosions/{EXPLOSION}.json", explosion(1.4, (0.45, 0.3, 1)))
    # Made small: the holy hand grenade scales it by half its radius.
    out.json(f"templates/effects/explosions/{HOLY_EXPLOSION}.json",
             explosion(0.35, (0.8, 0.6, 2), ("#FFFFF0FF", "#FFD84AFF")))
