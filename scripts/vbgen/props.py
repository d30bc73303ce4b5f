"""Props: the loose objects of the spawn menu's second tab, with their sprites."""
from .svg import Svg


def crate(d):
    d.rect(fill="#b07a3c", outline="#5a3a17", outline_width=0.08)
    d.line([(0.1, 0.1), (0.9, 0.9)], 0.08, "#7a4f22")
    d.line([(0.1, 0.9), (0.9, 0.1)], 0.08, "#7a4f22")


def barrel(d):
    d.rect(0, 0, 0.8, 1.1, radius=0.12, fill="#9b6531", outline="#4b2e12", outline_width=0.05)
    d.rect(0, 0.16, 0.8, 0.08, fill="#5d6770")
    d.rect(0, 0.86, 0.8, 0.08, fill="#5d6770")
    d.line([(0.27, 0.26), (0.27, 0.84)], 0.03, "#6e4520")
    d.line([(0.53, 0.26), (0.53, 0.84)], 0.03, "#6e4520")


def ball(d):
    d.circle(fill=d.radial((0.32, 0.6), 0.6, [(0, "#ff8a7a"), (1, "#c8302a")]), outline="#7a1410", outline_width=0.04)
    d.line([(0.08, 0.45), (0.82, 0.45)], 0.05, "#ffffff")


def plank(d):
    d.rect(fill="#c48a48", outline="#6e4520", outline_width=0.04)
    d.line([(0.2, 0.15), (2.8, 0.15)], 0.02, "#9c6a32")


def tyre(d):
    d.circle(fill="#262626", outline="#111111", outline_width=0.05)
    d.circle(radius=0.34, fill="#8d949a", outline="#3a3a3a", outline_width=0.04)
    d.circle(radius=0.1, fill="#55595d")


def bottle(d):
    d.rect(0, 0, 0.3, 0.55, radius=0.08, fill="#3f9f55c0", outline="#226b32", outline_width=0.02)
    d.rect(0.1, 0.5, 0.1, 0.3, fill="#3f9f55c0")
    d.line([(0.07, 0.1), (0.07, 0.45)], 0.025, "#ffffff90")


def vase(d):
    d.polygon([(0.18, 0), (0.42, 0), (0.56, 0.35), (0.42, 0.68), (0.46, 0.8), (0.14, 0.8), (0.18, 0.68), (0.04, 0.35)],
              fill="#f2f2ee", outline="#2b55a8", outline_width=0.03)
    d.line([(0.08, 0.35), (0.52, 0.35)], 0.05, "#3a6fd8")


def watermelon(d):
    d.ellipse(radii=(0.55, 0.45), fill="#2e8a3a", outline="#174a1e", outline_width=0.04)
    d.line([(0.2, 0.2), (0.35, 0.75)], 0.06, "#8fd16a")
    d.line([(0.55, 0.08), (0.55, 0.82)], 0.06, "#8fd16a")
    d.line([(0.9, 0.2), (0.75, 0.75)], 0.06, "#8fd16a")


def brick(d):
    d.rect(fill="#b5462d", outline="#6b2416", outline_width=0.04)
    d.circle((0.3, 0.25), 0.06, fill="#8a3220")
    d.circle((0.7, 0.25), 0.06, fill="#8a3220")


def tv(d):
    d.rect(0, 0, 1.2, 1, radius=0.08, fill="#4a4038", outline="#1f1a16", outline_width=0.04)
    d.rect(0.1, 0.12, 0.8, 0.76, radius=0.1, fill=d.radial((0.4, 0.6), 0.6, [(0, "#9fd3ff"), (1, "#2f4f66")]))
    d.circle((1.05, 0.7), 0.05, fill="#c9a86a")
    d.circle((1.05, 0.5), 0.05, fill="#c9a86a")


# name, display, Russian, mass, break force, collider, sprite size, sound, debris colours, drawing
PROPS = [
    ("Crate", "Crate", "Ящик", 3.0, 80, ("box", [1, 1]), [1, 1], "wood_break", ["#b07a3c", "#8c5c2a"], crate),
    ("Barrel", "Barrel", "Бочка", 5.0, 150, ("box", [0.8, 1.1]), [0.8, 1.1], "wood_break", ["#8c5c2a", "#5d6770"],
     barrel),
    ("Ball", "Ball", "Мяч", 0.6, 1000, ("circle", 0.45), [0.9, 0.9], "wood_break", ["#e84a3c", "#ffffff"], ball),
    ("Plank", "Plank", "Доска", 2.0, 60, ("box", [3, 0.3]), [3, 0.3], "wood_break", ["#c48a48", "#9c6a32"], plank),
    ("Tyre", "Tyre", "Шина", 4.0, 1000, ("circle", 0.6), [1.2, 1.2], "metal_clank", ["#2a2a2a", "#555555"], tyre),
    ("Bottle", "Bottle", "Бутылка", 0.5, 8, ("box", [0.3, 0.8]), [0.3, 0.8], "glass_shatter", ["#5fbf6a", "#b8f0c0"],
     bottle),
    ("Vase", "Vase", "Ваза", 1.0, 12, ("box", [0.6, 0.8]), [0.6, 0.8], "glass_shatter", ["#3a6fd8", "#f0f0f0"], vase),
    ("Watermelon", "Watermelon", "Арбуз", 3.0, 25, ("circle", 0.5), [1.1, 0.9], "wood_break",
     ["#e03a3a", "#2e8a3a", "#111111"], watermelon),
    ("Brick", "Brick", "Кирпич", 2.5, 120, ("box", [1, 0.5]), [1, 0.5], "stone_break", ["#b5462d", "#8a3220"], brick),
    ("TV", "Old TV", "Старый телевизор", 6.0, 50, ("box", [1.2, 1]), [1.2, 1], "glass_shatter",
     ["#444444", "#9fd3ff", "#222222"], tv),
]
BOUNCINESS = {"Ball": 0.6, "Tyre": 0.3}


def prop_names():
    return [p[0] for p in PROPS]


def texts():
    return {f"Items/{p[0]}": (p[1], p[2]) for p in PROPS}


def prop_template(sprite, display, mass, bforce, collider, sound, debris, bounciness=None):
    """A prop's template: a body of that mass, its collider, its sprite and the object base that breaks
    it into debris of those colours with that sound (the gated items use it too)."""
    if collider[0] == "box":
        col = {"type": "BoxCollider2D", "size": collider[1]}
    else:
        col = {"type": "CircleCollider2D", "radius": collider[1]}
    if bounciness is not None:
        col["bounciness"] = bounciness
    comps = [
        {"type": "Rigidbody2D", "mass": mass},
        col,
        {"type": "SpriteRenderer", "sprite": sprite},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "ObjectA", "objectName": display, "breakForce": bforce, "sounds": [sound],
         "soundEffect": {"template": "SoundEffect"}, "debrisColors": debris},
    ]
    return {"tag": "Object", "components": comps}


def generate(out):
    for name, _display, _ru, mass, bforce, collider, size, sound, debris, draw in PROPS:
        d = Svg(size, 64)
        draw(d)
        out.sprite("props", name.lower(), d)
        # The inspector shows the name in the player's language: the name is the item's term.
        out.json(f"templates/props/{name}.json",
                 prop_template(name.lower(), f"Items/{name}", mass, bforce, collider, sound, debris,
                               BOUNCINESS.get(name)))
