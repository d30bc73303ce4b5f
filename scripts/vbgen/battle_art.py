"""The look of the fighting people, their weapons and clothing, the team marker and the blood drops.

Each sprite is drawn in its own frame in world units, y up, with the origin at the sprite's pivot (the
centre, or a held weapon's grip), by `Pen`, which writes the SVG the engine reads (docs/render.md,
"Sprite files"). The people are seen from the side, facing right, in three-quarter view; the far arm
and leg reuse the near ones' sprites, darkened by their renderer's colour.
"""
import math

SVG_NS = "http://www.w3.org/2000/svg"
SPRITE_NS = "urn:vorblen:sprite"

PPU = 200
LINE = 0.012  # outline width in units


def hexrgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens toward white."""
    r, g, b = hexrgb(c)
    if f <= 1:
        r, g, b = (int(v * f) for v in (r, g, b))
    else:
        t = f - 1
        r, g, b = (int(v + (255 - v) * t) for v in (r, g, b))
    return '#%02x%02x%02x' % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


class Pen:
    """Maps unit coordinates (y up) to SVG pixels; collects elements."""

    def __init__(self, w, h, ox=0.0, oy=0.0, pivot=None):
        self.w, self.h = w, h
        self.pivot = pivot
        self.ox, self.oy = ox, oy
        self.out = []
        self.grad = []
        self.n = 0

    def X(self, x):
        return (x + self.ox) * PPU + self.w * PPU / 2

    def Y(self, y):
        return self.h * PPU / 2 - (y + self.oy) * PPU

    def P(self, x, y):
        return '%.1f,%.1f' % (self.X(x), self.Y(y))

    def L(self, v):
        return '%.2f' % (v * PPU)

    @staticmethod
    def paint(kind, c):
        if c.startswith('url(') or len(c) != 9:
            return '%s="%s"' % (kind, c)
        return '%s="%s" %s-opacity="%.3f"' % (kind, c[:7], kind, int(c[7:9], 16) / 255)

    def style(self, fill, stroke, sw):
        s = self.paint('fill', fill) if fill else 'fill="none"'
        if stroke:
            s += ' %s stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (self.paint('stroke', stroke), self.L(sw))
        return s

    def lingrad(self, x0, y0, x1, y1, stops):
        self.n += 1
        gid = 'g%d' % self.n
        st = ''.join('<stop offset="%g" stop-color="%s"/>' % (o, c) for o, c in stops)
        self.grad.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f">%s</linearGradient>'
                         % (gid, self.X(x0), self.Y(y0), self.X(x1), self.Y(y1), st))
        return 'url(#%s)' % gid

    def radgrad(self, cx, cy, r, stops):
        self.n += 1
        gid = 'r%d' % self.n
        st = ''.join('<stop offset="%g" stop-color="%s"/>' % (o, c) for o, c in stops)
        self.grad.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%.1f" cy="%.1f" r="%.1f">%s</radialGradient>'
                         % (gid, self.X(cx), self.Y(cy), r * PPU, st))
        return 'url(#%s)' % gid

    def rect(self, x, y, w, h, fill, stroke=None, sw=LINE, r=0):
        """x, y: centre."""
        self.out.append('<rect x="%.1f" y="%.1f" width="%s" height="%s" rx="%s" %s/>' % (
            self.X(x - w / 2), self.Y(y + h / 2), self.L(w), self.L(h), self.L(r), self.style(fill, stroke, sw)))

    def capsule(self, x, y, w, h, fill, stroke=None, sw=LINE):
        self.rect(x, y, w, h, fill, stroke, sw, r=min(w, h) / 2)

    def ellipse(self, x, y, rx, ry, fill, stroke=None, sw=LINE):
        self.out.append('<ellipse cx="%.1f" cy="%.1f" rx="%s" ry="%s" %s/>' % (
            self.X(x), self.Y(y), self.L(rx), self.L(ry), self.style(fill, stroke, sw)))

    def circle(self, x, y, r, fill, stroke=None, sw=LINE):
        self.ellipse(x, y, r, r, fill, stroke, sw)

    def poly(self, pts, fill, stroke=None, sw=LINE, closed=True):
        tag = 'polygon' if closed else 'polyline'
        self.out.append('<%s points="%s" %s/>' % (tag, ' '.join(self.P(x, y) for x, y in pts), self.style(fill, stroke, sw)))

    def line(self, pts, color, sw=LINE):
        self.poly(pts, None, color, sw, closed=False)

    def path(self, d, fill, stroke=None, sw=LINE):
        """d: list of commands ('M', x, y), ('L', x, y), ('Q', cx, cy, x, y), ('C', c1x, c1y, c2x, c2y, x, y), ('Z',)."""
        s = []
        for c in d:
            op = c[0]
            nums = c[1:]
            pts = [self.P(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]
            s.append(op + ' ' + ' '.join(pts))
        self.out.append('<path d="%s" %s/>' % (' '.join(s), self.style(fill, stroke, sw)))

    def text(self):
        w, h = round(self.w * PPU), round(self.h * PPU)
        attrs = 'xmlns="%s" xmlns:vorblen="%s" width="%d" height="%d" viewBox="0 0 %d %d" vorblen:pixelsPerUnit="%d"' % (
            SVG_NS, SPRITE_NS, w, h, w, h, PPU)
        if self.pivot:
            attrs += ' vorblen:pivot="%.4f %.4f"' % self.pivot
        defs = '<defs>\n%s\n</defs>\n' % '\n'.join(self.grad) if self.grad else ''
        return '<svg %s>\n%s%s\n</svg>\n' % (attrs, defs, '\n'.join(self.out))


# ---------------------------------------------------------------------------------------------
# The skeleton: sprite canvas sizes (units) and where each part's centre sits relative to the hips.

CANVAS = {
    'head': (0.50, 0.52), 'torso': (0.38, 0.64), 'upperarm': (0.15, 0.37), 'lowerarm': (0.13, 0.34),
    'hand': (0.15, 0.15), 'upperleg': (0.18, 0.43), 'lowerleg': (0.16, 0.43), 'foot': (0.27, 0.12),
}


class Kind:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def outline(c):
    return shade(c, 0.55)


# ---------------------------------------------------------------------------------------------
# Heads (facing right, three-quarter view)

def eye(p, x, y, k, size=1.0):
    p.ellipse(x, y, 0.03 * size, 0.036 * size, '#ffffff', '#2a1d14', 0.007)
    p.circle(x + 0.009 * size, y - 0.002, 0.016 * size, k.iris)
    p.circle(x + 0.012 * size, y - 0.003, 0.008 * size, '#120c08')
    p.circle(x + 0.003 * size, y + 0.01 * size, 0.005 * size, '#ffffff')


def human_face(p, k):
    skin = k.skin
    so = outline(skin)
    # ear behind, head, nose in front
    p.ellipse(-0.065, 0.0, 0.04, 0.055, shade(skin, 0.93), so)
    p.ellipse(-0.065, 0.0, 0.018, 0.03, shade(skin, 0.8))
    p.ellipse(0.0, 0.0, 0.172, 0.198, skin, so)
    # soft shading on the back of the head and cheek blush
    p.ellipse(-0.08, -0.04, 0.06, 0.12, shade(skin, 0.95))
    p.ellipse(0.1, -0.065, 0.035, 0.022, k.blush)
    # nose
    p.path([('M', 0.15, 0.02), ('Q', 0.215, -0.03, 0.16, -0.05)], skin, so, 0.01)
    # eyes and brows
    eye(p, 0.04, 0.03, k)
    eye(p, 0.115, 0.03, k, 0.85)
    bc = k.brow
    if k.brows == 'stern':
        p.line([(0.005, 0.095), (0.07, 0.075)], bc, 0.018)
        p.line([(0.095, 0.078), (0.15, 0.09)], bc, 0.016)
    elif k.brows == 'raised':
        p.path([('M', 0.005, 0.08), ('Q', 0.04, 0.11, 0.075, 0.085)], None, bc, 0.014)
        p.path([('M', 0.095, 0.085), ('Q', 0.12, 0.105, 0.15, 0.085)], None, bc, 0.012)
    else:
        p.line([(0.01, 0.085), (0.07, 0.088)], bc, 0.014)
        p.line([(0.095, 0.088), (0.145, 0.085)], bc, 0.012)
    # mouth
    if k.mouth == 'grin':
        p.path([('M', 0.05, -0.09), ('Q', 0.1, -0.14, 0.15, -0.085), ('Q', 0.1, -0.105, 0.05, -0.09), ('Z',)], '#7a2a22', '#4a1a14', 0.006)
        p.path([('M', 0.06, -0.094), ('Q', 0.1, -0.106, 0.14, -0.09)], '#ffffff')
    elif k.mouth == 'frown':
        p.path([('M', 0.06, -0.115), ('Q', 0.1, -0.095, 0.145, -0.11)], None, '#5a2a22', 0.012)
    else:
        p.path([('M', 0.06, -0.1), ('Q', 0.1, -0.118, 0.145, -0.098)], None, '#5a2a22', 0.012)


def hair_buzz(p, k):
    c = k.hair
    p.path([('M', -0.17, 0.02), ('C', -0.18, 0.17, -0.06, 0.215, 0.05, 0.2), ('C', 0.12, 0.19, 0.16, 0.15, 0.168, 0.09),
            ('Q', 0.09, 0.14, 0.0, 0.13), ('Q', -0.06, 0.12, -0.1, 0.06), ('L', -0.11, 0.0), ('Z',)],
           c, outline(c), 0.008)


def hair_messy(p, k):
    c = k.hair
    o = outline(c)
    pts = [(-0.18, -0.02), (-0.2, 0.08), (-0.16, 0.1), (-0.17, 0.17), (-0.1, 0.17), (-0.08, 0.24), (-0.02, 0.19),
           (0.04, 0.25), (0.07, 0.19), (0.14, 0.22), (0.13, 0.16), (0.2, 0.14), (0.15, 0.1), (0.17, 0.06),
           (0.08, 0.1), (0.06, 0.06), (0.0, 0.11), (-0.05, 0.07), (-0.09, 0.08), (-0.12, 0.0)]
    p.poly(pts, c, o, 0.009)
    p.line([(-0.1, 0.13), (-0.05, 0.17)], shade(c, 1.25), 0.01)
    p.line([(0.02, 0.15), (0.08, 0.18)], shade(c, 1.25), 0.01)


def hair_neat(p, k):
    c = k.hair
    o = outline(c)
    p.path([('M', -0.175, -0.03), ('C', -0.2, 0.16, -0.08, 0.23, 0.04, 0.215), ('C', 0.13, 0.205, 0.18, 0.15, 0.175, 0.07),
            ('Q', 0.16, 0.13, 0.06, 0.135), ('Q', 0.02, 0.12, 0.0, 0.15), ('Q', -0.06, 0.11, -0.11, 0.07),
            ('L', -0.12, -0.02), ('Z',)], c, o, 0.008)
    # parting and shine
    p.path([('M', -0.02, 0.2), ('Q', 0.0, 0.17, 0.0, 0.15)], None, o, 0.008)
    p.path([('M', -0.12, 0.15), ('Q', -0.07, 0.2, 0.0, 0.2)], None, shade(c, 1.35), 0.012)


def bald_with_beard(p, k):
    # shine on the scalp
    p.path([('M', -0.09, 0.15), ('Q', -0.02, 0.2, 0.06, 0.17)], None, shade(k.skin, 1.3), 0.02)
    c = k.hair
    o = outline(c)
    p.path([('M', -0.04, 0.02), ('Q', -0.02, -0.12, 0.05, -0.2), ('Q', 0.12, -0.23, 0.17, -0.14),
            ('Q', 0.18, -0.07, 0.16, -0.04), ('Q', 0.12, -0.07, 0.1, -0.06), ('Q', 0.07, -0.1, 0.04, -0.07),
            ('Q', 0.01, -0.02, 0.0, 0.03), ('Z',)], c, o, 0.008)
    # moustache
    p.path([('M', 0.06, -0.065), ('Q', 0.11, -0.04, 0.17, -0.075), ('Q', 0.12, -0.09, 0.06, -0.065), ('Z',)], c, o, 0.006)


def glasses(p, k):
    f = k.glasses
    p.rect(0.04, 0.03, 0.07, 0.06, '#ffffff40', f, 0.01, 0.015)
    p.rect(0.118, 0.03, 0.06, 0.06, '#ffffff40', f, 0.01, 0.015)
    p.line([(0.075, 0.04), (0.088, 0.04)], f, 0.01)
    p.line([(0.005, 0.04), (-0.06, 0.05)], f, 0.01)


def sunglasses(p, k):
    p.path([('M', 0.0, 0.06), ('L', 0.16, 0.065), ('L', 0.155, 0.02), ('Q', 0.12, -0.01, 0.095, 0.02),
            ('L', 0.075, 0.02), ('Q', 0.04, -0.015, 0.005, 0.02), ('Z',)], '#16161c', '#000000', 0.006)
    p.line([(0.03, 0.045), (0.05, 0.05)], '#7a8ca8', 0.008)
    p.line([(0.11, 0.045), (0.13, 0.05)], '#7a8ca8', 0.008)
    p.line([(0.0, 0.055), (-0.065, 0.055)], '#16161c', 0.012)


def stubble(p, k):
    p.poly([(-0.01, -0.07), (0.02, -0.16), (0.06, -0.185), (0.1, -0.165), (0.135, -0.128), (0.158, -0.085),
            (0.12, -0.09), (0.05, -0.1)], shade(k.skin, 0.85))


def freckles(p, k):
    for x, y in [(0.06, -0.02), (0.085, -0.035), (0.11, -0.02), (0.135, -0.035), (0.07, -0.05)]:
        p.circle(x, y, 0.006, shade(k.skin, 0.7))


def head_alien(p, k):
    skin = k.skin
    so = outline(skin)
    # big cranium, narrow chin
    p.path([('M', -0.17, 0.06), ('C', -0.18, 0.24, 0.1, 0.27, 0.17, 0.12), ('C', 0.2, 0.02, 0.13, -0.14, 0.06, -0.2),
            ('Q', 0.02, -0.23, -0.03, -0.19), ('C', -0.12, -0.12, -0.165, -0.03, -0.17, 0.06), ('Z',)],
           p.radgrad(0.0, 0.08, 0.25, [(0, shade(skin, 1.25)), (1, skin)]), so)
    # antenna
    p.line([(-0.02, 0.2), (-0.07, 0.26)], so, 0.012)
    p.circle(-0.075, 0.262, 0.018, '#f0ff60', '#7a8a10', 0.006)
    # big almond eyes
    for cx, rx, rot in [(0.02, 0.055, 1), (0.12, 0.042, 1)]:
        p.path([('M', cx - rx, 0.03), ('Q', cx, 0.1, cx + rx, 0.06), ('Q', cx + rx * 0.3, -0.02, cx - rx, 0.03), ('Z',)],
               '#0e0a1a', '#000000', 0.005)
        p.circle(cx + rx * 0.2, 0.055, 0.01, '#9fe8ff')
    p.circle(0.155, -0.06, 0.006, so)
    p.path([('M', 0.07, -0.12), ('Q', 0.1, -0.13, 0.125, -0.115)], None, shade(skin, 0.5), 0.01)


def head_robot(p, k):
    m = k.metal
    mo = outline(m)
    # neck bolt behind, box head with rounded corners, ear disc
    p.rect(0.0, 0.0, 0.33, 0.36, p.lingrad(0, 0.18, 0, -0.18, [(0, shade(m, 1.25)), (1, shade(m, 0.85))]), mo, LINE, 0.06)
    p.circle(-0.12, 0.0, 0.05, shade(m, 0.8), mo)
    p.circle(-0.12, 0.0, 0.022, k.glow, mo, 0.006)
    # visor
    p.rect(0.06, 0.04, 0.2, 0.09, '#10202a', '#05090c', 0.008, 0.035)
    p.rect(0.07, 0.045, 0.15, 0.035, p.lingrad(0, 0.06, 0.2, 0.02, [(0, k.glow), (1, shade(k.glow, 1.5))]), None, 0, 0.015)
    # mouth grille
    for i in range(4):
        p.line([(0.04 + i * 0.03, -0.1), (0.04 + i * 0.03, -0.06)], '#2c3238', 0.012)
    # rivets
    for x, y in [(-0.13, 0.15), (0.13, 0.15), (-0.13, -0.15), (0.13, -0.15)]:
        p.circle(x, y, 0.012, shade(m, 1.3), mo, 0.004)
    # antenna
    p.line([(-0.02, 0.18), (-0.02, 0.24)], mo, 0.014)
    p.circle(-0.02, 0.25, 0.02, '#ff4030', '#801810', 0.006)


def head_soldier_extra(p, k):
    stubble(p, k)


def draw_head(p, k):
    if k.species == 'alien':
        head_alien(p, k)
        return
    if k.species == 'robot':
        head_robot(p, k)
        return
    # beards and stubble go under the features; hair over the scalp
    human_face_pre = getattr(k, 'pre_face', None)
    human_face(p, k)
    if human_face_pre:
        human_face_pre(p, k)
        # redraw the features over the stubble
        eye(p, 0.04, 0.03, k)
        eye(p, 0.115, 0.03, k, 0.85)
    for f in k.head_extras:
        f(p, k)


# ---------------------------------------------------------------------------------------------
# Torsos

def torso_base(p, k, fill):
    o = outline(k.shirt)
    p.path([('M', -0.16, 0.27), ('Q', -0.17, 0.3, -0.12, 0.305), ('L', 0.12, 0.305), ('Q', 0.17, 0.3, 0.165, 0.26),
            ('L', 0.15, -0.26), ('Q', 0.14, -0.305, 0.1, -0.305), ('L', -0.1, -0.305), ('Q', -0.145, -0.305, -0.148, -0.26),
            ('Z',)], fill, o)


def neck(p, k):
    if k.species == 'robot':
        p.rect(0.0, 0.3, 0.09, 0.06, '#3a4048', '#1a1e22', 0.008, 0.01)
        return
    p.rect(0.01, 0.29, 0.1, 0.07, shade(k.skin, 0.88), outline(k.skin), 0.01, 0.03)


def torso_soldier(p, k):
    neck(p, k)
    c = k.shirt
    torso_base(p, k, p.lingrad(-0.16, 0, 0.16, 0, [(0, shade(c, 0.85)), (0.6, c), (1, shade(c, 1.1))]))
    o = outline(c)
    # camouflage blots
    for x, y, rx, ry in [(-0.07, 0.17, 0.05, 0.03), (0.06, 0.07, 0.06, 0.035), (-0.04, -0.08, 0.05, 0.03),
                         (0.08, -0.18, 0.045, 0.03), (0.09, 0.22, 0.035, 0.025)]:
        p.ellipse(x, y, rx, ry, shade(c, 0.75))
    # collar, chest pocket, belt with buckle
    p.poly([(-0.04, 0.305), (0.06, 0.305), (0.1, 0.24), (0.02, 0.26)], shade(c, 0.9), o, 0.008)
    p.rect(0.07, 0.12, 0.09, 0.08, shade(c, 0.9), o, 0.008, 0.01)
    p.line([(0.025, 0.145), (0.115, 0.145)], o, 0.008)
    p.rect(0.0, -0.255, 0.305, 0.05, '#3b2f1e', '#1e170e', 0.008)
    p.rect(0.06, -0.255, 0.05, 0.045, '#c9a640', '#6b5318', 0.007, 0.006)


def torso_farmer(p, k):
    neck(p, k)
    c = k.shirt
    torso_base(p, k, c)
    o = outline(c)
    # plaid
    for x in (-0.1, -0.02, 0.06, 0.13):
        p.line([(x, 0.29), (x - 0.005, -0.29)], shade(c, 0.72), 0.022)
    for y in (0.2, 0.08, -0.04, -0.16):
        p.line([(-0.15, y), (0.155, y)], shade(c, 1.25), 0.014)
    # overalls: bib and straps
    d = k.overalls
    do = outline(d)
    p.path([('M', -0.13, -0.305), ('L', -0.12, 0.06), ('L', 0.14, 0.06), ('L', 0.15, -0.305), ('Z',)], d, do)
    p.rect(0.02, -0.04, 0.12, 0.08, shade(d, 0.9), do, 0.007, 0.01)
    p.line([(-0.09, 0.05), (-0.05, 0.3)], d, 0.04)
    p.line([(0.11, 0.05), (0.09, 0.3)], d, 0.04)
    p.circle(-0.09, 0.045, 0.016, '#e8c050', '#7a5a10', 0.005)
    p.circle(0.11, 0.045, 0.016, '#e8c050', '#7a5a10', 0.005)
    # collar
    p.poly([(-0.03, 0.305), (0.07, 0.305), (0.05, 0.255)], shade(c, 0.85), o, 0.007)


def torso_biker(p, k):
    neck(p, k)
    c = k.shirt
    torso_base(p, k, p.lingrad(-0.16, 0.3, 0.16, -0.3, [(0, shade(c, 1.6)), (0.35, c), (1, shade(c, 0.8))]))
    o = '#000000'
    # white tee under the open jacket
    p.poly([(0.02, 0.3), (0.1, 0.3), (0.11, -0.22), (0.04, -0.22)], '#e8e4dc', '#8a867e', 0.007)
    p.line([(0.035, 0.3), (0.045, -0.23)], '#7a7a80', 0.012)  # zip
    # lapels and studs
    p.poly([(-0.02, 0.305), (0.03, 0.305), (0.07, 0.15), (0.0, 0.2)], shade(c, 1.3), o, 0.008)
    for y in (0.22, 0.16, 0.1):
        p.circle(-0.06, y, 0.01, '#d8d8e0', '#606068', 0.004)
    p.rect(0.0, -0.27, 0.3, 0.045, shade(c, 0.9), o, 0.008)
    # skull patch on the back
    p.circle(-0.08, -0.06, 0.035, '#e8e4dc', '#707070', 0.005)
    p.circle(-0.092, -0.058, 0.008, '#111111')
    p.circle(-0.068, -0.058, 0.008, '#111111')


def torso_clerk(p, k):
    neck(p, k)
    c = k.shirt
    torso_base(p, k, p.lingrad(-0.16, 0, 0.16, 0, [(0, shade(c, 0.85)), (1, shade(c, 1.1))]))
    o = outline(c)
    # shirt front, tie, lapels, buttons, pocket square
    p.poly([(0.0, 0.305), (0.11, 0.305), (0.12, 0.0), (0.04, -0.05)], '#f4f4f0', '#a0a0a0', 0.007)
    p.poly([(0.05, 0.28), (0.09, 0.28), (0.1, 0.0), (0.075, -0.04), (0.055, 0.0)], k.tie, outline(k.tie), 0.007)
    p.poly([(0.045, 0.305), (0.095, 0.305), (0.085, 0.265), (0.055, 0.265)], shade(k.tie, 0.85), outline(k.tie), 0.006)
    p.poly([(-0.02, 0.305), (0.04, 0.305), (0.03, 0.1), (-0.04, 0.2)], shade(c, 1.15), o, 0.008)
    for y in (-0.1, -0.2):
        p.circle(0.06, y, 0.012, '#222222')
    p.poly([(-0.1, 0.16), (-0.04, 0.16), (-0.05, 0.18), (-0.08, 0.19)], '#e04040', None)
    p.line([(-0.11, 0.155), (-0.03, 0.155)], o, 0.008)


def torso_alien(p, k):
    neck(p, k)
    c = k.shirt
    torso_base(p, k, p.lingrad(-0.16, 0.3, 0.16, -0.3, [(0, shade(c, 1.3)), (0.5, c), (1, shade(c, 0.8))]))
    o = outline(c)
    # suit seams, glowing chest emblem, purple belt
    p.line([(-0.14, 0.18), (0.16, 0.2)], shade(c, 0.75), 0.01)
    p.line([(-0.02, 0.2), (0.0, -0.25)], shade(c, 0.75), 0.01)
    p.circle(0.07, 0.08, 0.045, '#6a1a8a', '#2a0a3a', 0.008)
    p.poly([(0.07, 0.12), (0.1, 0.06), (0.04, 0.06)], '#f0ff60', '#7a8a10', 0.005)
    p.rect(0.0, -0.25, 0.3, 0.05, '#7a2aa0', '#3a0a50', 0.008)
    p.rect(0.06, -0.25, 0.04, 0.04, '#f0ff60', '#7a8a10', 0.005, 0.02)


def torso_robot(p, k):
    neck(p, k)
    m = k.metal
    mo = outline(m)
    p.rect(0.005, 0.0, 0.31, 0.6, p.lingrad(-0.16, 0, 0.16, 0, [(0, shade(m, 0.8)), (0.5, shade(m, 1.15)), (1, shade(m, 0.9))]),
           mo, LINE, 0.05)
    # chest panel with lights, vents, rivets
    p.rect(0.04, 0.12, 0.17, 0.16, '#2a3038', '#101418', 0.008, 0.02)
    for i, col in enumerate(['#ff4030', '#f0c020', k.glow]):
        p.circle(-0.01 + i * 0.05, 0.16, 0.016, col, '#101418', 0.004)
    p.rect(0.04, 0.08, 0.13, 0.025, k.glow, None, 0, 0.01)
    for y in (-0.06, -0.1, -0.14):
        p.line([(-0.08, y), (0.12, y)], shade(m, 0.6), 0.014)
    for x, y in [(-0.12, 0.26), (0.13, 0.26), (-0.12, -0.26), (0.13, -0.26)]:
        p.circle(x, y, 0.012, shade(m, 1.3), mo, 0.004)
    p.rect(0.005, -0.25, 0.3, 0.035, shade(m, 0.7), mo, 0.006)


# ---------------------------------------------------------------------------------------------
# Limbs

def upperarm(p, k):
    c = k.sleeve
    if k.species == 'robot':
        m = k.metal
        p.capsule(0, 0, 0.115, 0.35, p.lingrad(-0.06, 0, 0.06, 0, [(0, shade(m, 0.8)), (0.5, shade(m, 1.2)), (1, shade(m, 0.85))]), outline(m))
        p.circle(0, 0.13, 0.04, shade(m, 0.7), outline(m), 0.008)
        p.line([(-0.03, -0.05), (0.03, -0.05)], outline(m), 0.008)
        return
    p.capsule(0, 0, 0.12, 0.35, c, outline(c))
    p.line([(-0.035, 0.1), (-0.03, -0.09)], shade(c, 1.18), 0.016)
    if k.short_sleeves:
        p.capsule(0, -0.1, 0.1, 0.16, k.skin, outline(k.skin))
        p.rect(0, -0.005, 0.125, 0.04, shade(c, 0.9), outline(c), 0.008, 0.01)
    if k.patch:
        p.circle(0.005, 0.07, 0.03, k.patch, outline(k.patch), 0.006)


def lowerarm(p, k):
    if k.species == 'robot':
        m = k.metal
        p.capsule(0, 0, 0.1, 0.32, p.lingrad(-0.05, 0, 0.05, 0, [(0, shade(m, 0.8)), (0.5, shade(m, 1.2)), (1, shade(m, 0.85))]), outline(m))
        p.circle(0, 0.12, 0.035, shade(m, 0.7), outline(m), 0.008)
        p.rect(0.0, -0.03, 0.04, 0.1, '#2a3038', None, 0, 0.01)
        p.rect(0.0, -0.02, 0.02, 0.06, k.glow, None, 0, 0.005)
        return
    c = k.skin if k.bare_forearm else k.sleeve
    p.capsule(0, 0, 0.105, 0.32, c, outline(c))
    if not k.bare_forearm:
        p.line([(-0.03, 0.09), (-0.025, -0.08)], shade(c, 1.18), 0.014)
        p.rect(0, -0.12, 0.11, 0.04, k.cuff or shade(c, 0.85), outline(c), 0.008, 0.012)
    elif k.tattoo:
        p.path([('M', -0.005, 0.05), ('Q', 0.03, 0.02, 0.0, -0.01), ('Q', -0.03, -0.04, 0.005, -0.06)], None, k.tattoo, 0.01)
        p.circle(0.0, 0.07, 0.012, k.tattoo)


def hand(p, k):
    if k.species == 'robot':
        m = k.metal
        p.rect(0, 0, 0.1, 0.1, shade(m, 0.9), outline(m), LINE, 0.02)
        p.rect(0.04, -0.02, 0.035, 0.06, shade(m, 0.75), outline(m), 0.008, 0.01)
        return
    c = k.glove or k.skin
    o = outline(c)
    p.ellipse(0, -0.005, 0.056, 0.06, c, o)
    p.ellipse(0.045, 0.012, 0.022, 0.032, c, o, 0.009)
    p.line([(-0.03, -0.04), (0.02, -0.045)], shade(c, 0.75), 0.008)


def upperleg(p, k):
    c = k.pants
    if k.species == 'robot':
        m = k.metal
        p.capsule(0, 0, 0.145, 0.4, p.lingrad(-0.07, 0, 0.07, 0, [(0, shade(m, 0.8)), (0.5, shade(m, 1.2)), (1, shade(m, 0.85))]), outline(m))
        p.circle(0, 0.15, 0.045, shade(m, 0.7), outline(m), 0.008)
        p.line([(-0.04, -0.02), (0.04, -0.02)], outline(m), 0.008)
        return
    p.capsule(0, 0, 0.15, 0.41, c, outline(c))
    p.line([(0.03, 0.15), (0.035, -0.17)], shade(c, 0.8), 0.01)
    p.line([(-0.04, 0.12), (-0.035, -0.12)], shade(c, 1.15), 0.016)
    if k.pants_patch:
        p.rect(0.0, -0.07, 0.07, 0.07, k.pants_patch, outline(k.pants_patch), 0.006, 0.008)


def lowerleg(p, k):
    c = k.pants
    if k.species == 'robot':
        m = k.metal
        p.capsule(0, 0, 0.13, 0.4, p.lingrad(-0.07, 0, 0.07, 0, [(0, shade(m, 0.8)), (0.5, shade(m, 1.2)), (1, shade(m, 0.85))]), outline(m))
        p.circle(0, 0.15, 0.04, shade(m, 0.7), outline(m), 0.008)
        p.rect(0.0, -0.06, 0.05, 0.12, '#2a3038', None, 0, 0.01)
        p.rect(0.0, -0.06, 0.02, 0.08, k.glow, None, 0, 0.006)
        return
    p.capsule(0, 0.02, 0.135, 0.37, c, outline(c))
    p.line([(-0.035, 0.12), (-0.03, -0.06)], shade(c, 1.15), 0.014)
    b = k.boots
    p.rect(0.0, -0.135, 0.145, 0.14, b, outline(b), LINE, 0.03)
    p.line([(-0.055, -0.08), (0.055, -0.08)], shade(b, 1.35), 0.01)


def foot(p, k):
    b = k.boots
    if k.species == 'robot':
        m = k.metal
        p.path([('M', -0.11, 0.045), ('L', 0.06, 0.045), ('Q', 0.125, 0.03, 0.125, -0.02), ('L', 0.125, -0.045),
                ('L', -0.11, -0.045), ('Z',)], shade(m, 0.95), outline(m))
        p.rect(0.0, -0.035, 0.24, 0.02, '#2a3038', None)
        return
    o = outline(b)
    p.path([('M', -0.11, 0.045), ('L', 0.03, 0.045), ('Q', 0.125, 0.03, 0.125, -0.02), ('L', 0.125, -0.04),
            ('L', -0.115, -0.04), ('Z',)], b, o)
    p.rect(0.005, -0.033, 0.24, 0.018, k.sole, None)
    p.path([('M', 0.02, 0.03), ('Q', 0.07, 0.03, 0.1, 0.0)], None, shade(b, 1.4), 0.01)


PARTS = {'head': draw_head, 'torso': None, 'upperarm': upperarm, 'lowerarm': lowerarm, 'hand': hand,
         'upperleg': upperleg, 'lowerleg': lowerleg, 'foot': foot}


def draw_part(p, part, k):
    if part == 'torso':
        k.torso(p, k)
    else:
        PARTS[part](p, k)


# ---------------------------------------------------------------------------------------------
# The kinds

def kind(name, **kw):
    d = dict(species='human', skin='#f2c49b', blush='#f0b098', iris='#5a3a1e', brow='#3a2a1a', brows='plain',
             mouth='smile', hair='#3a2a1a', head_extras=[], short_sleeves=False, bare_forearm=False, patch=None,
             tattoo=None, glove=None, cuff=None, pants_patch=None, sole='#2a2420', glasses='#222222')
    d.update(kw)
    return Kind(name=name, **d)


KINDS = [
    kind('Soldier', skin='#d9a77c', hair='#2e2418', brows='stern', mouth='frown', head_extras=[hair_buzz],
         pre_face=stubble, shirt='#6b7a3a', sleeve='#66753a', pants='#5d6b34', boots='#262018', cuff='#556030',
         torso=torso_soldier, patch='#c9a640', iris='#3a5a2a'),
    kind('Farmer', skin='#f5c8a0', hair='#e0b048', brows='raised', mouth='grin', head_extras=[freckles, hair_messy],
         shirt='#c83a32', sleeve='#c03830', overalls='#3d6fb0', pants='#3d6fb0', boots='#7a4a22', sole='#3a2010',
         torso=torso_farmer, short_sleeves=False, pants_patch='#d8a040', iris='#3a6ab0'),
    kind('Biker', skin='#e4b08a', hair='#1e1a18', brows='stern', mouth='plain', head_extras=[bald_with_beard, sunglasses],
         shirt='#26262c', sleeve='#2a2a30', pants='#3a4a66', boots='#141414', bare_forearm=True, tattoo='#2a4aa0',
         torso=torso_biker, sole='#080808'),
    kind('Clerk', skin='#f7d2b2', hair='#6a4226', brows='plain', mouth='smile', head_extras=[hair_neat, glasses],
         shirt='#4a5260', sleeve='#48505e', pants='#3e4550', boots='#151515', tie='#b0202a', cuff='#f4f4f0',
         torso=torso_clerk, iris='#2a5a8a'),
    kind('Alien', species='alien', skin='#7ccf5a', shirt='#b8c4d0', sleeve='#aab6c4', pants='#9aa6b4',
         boots='#5a2a7a', glove='#5a2a7a', sole='#2a0a3a', torso=torso_alien, bare_forearm=False, cuff='#7a2aa0'),
    kind('Robot', species='robot', metal='#9aa4ae', glow='#40e8ff', shirt='#9aa4ae', sleeve='#9aa4ae',
         pants='#9aa4ae', boots='#6a7480', torso=torso_robot),
]


# ---------------------------------------------------------------------------------------------
# Weapons: the blade or head along +x, the top edge up; the grip, at `grip` from the canvas's centre,
# is the sprite's pivot, so the weapon's origin (where the hand holds it) is the grip.

def sword(p):
    steel = '#c8d0d8'
    p.path([('M', -0.17, 0.0), ('L', -0.14, 0.036), ('L', 0.34, 0.03), ('L', 0.41, 0.0), ('L', 0.34, -0.03),
            ('L', -0.14, -0.036), ('Z',)], p.lingrad(0, 0.04, 0, -0.04, [(0, '#f4f8fc'), (0.45, steel), (1, '#7a8490')]),
           '#4a525a')
    p.line([(-0.12, 0.0), (0.31, 0.0)], '#8a949e', 0.008)
    # crossguard, grip, pommel
    p.rect(-0.185, 0.0, 0.045, 0.19, '#d8b040', '#6a5010', LINE, 0.015)
    p.rect(-0.27, 0.0, 0.13, 0.052, '#6a3a1a', '#2a1408', LINE, 0.015)
    for x in (-0.31, -0.27, -0.23):
        p.line([(x, 0.026), (x + 0.02, -0.026)], '#3a1e0c', 0.008)
    p.circle(-0.355, 0.0, 0.033, '#d8b040', '#6a5010')
    p.circle(-0.36, 0.008, 0.01, '#fff0b0')


def club(p):
    wood = '#9a6232'
    p.path([('M', -0.36, 0.03), ('L', 0.1, 0.06), ('Q', 0.36, 0.1, 0.38, 0.0), ('Q', 0.36, -0.1, 0.1, -0.06),
            ('L', -0.36, -0.03), ('Q', -0.39, 0.0, -0.36, 0.03), ('Z',)],
           p.lingrad(0, 0.09, 0, -0.09, [(0, shade(wood, 1.3)), (0.5, wood), (1, shade(wood, 0.7))]), '#3a2010')
    # grain, grip wrap, iron studs
    p.line([(-0.1, 0.02), (0.25, 0.035)], shade(wood, 0.7), 0.008)
    p.line([(0.0, -0.025), (0.3, -0.03)], shade(wood, 0.7), 0.008)
    p.rect(-0.27, 0.0, 0.16, 0.065, '#5a4030', '#2a1a10', 0.008, 0.01)
    for x, y in [(0.12, 0.062), (0.22, 0.078), (0.31, 0.06), (0.17, -0.065), (0.27, -0.07), (0.35, 0.0)]:
        p.poly([(x - 0.018, y), (x, y + (0.03 if y >= 0 else -0.03)), (x + 0.018, y)], '#b8bcc0', '#404448', 0.006)


def knife(p):
    p.path([('M', -0.02, 0.028), ('L', 0.17, 0.03), ('Q', 0.24, 0.02, 0.26, -0.01), ('L', 0.17, -0.022),
            ('L', -0.02, -0.022), ('Z',)], p.lingrad(0, 0.03, 0, -0.02, [(0, '#f4f8fc'), (1, '#8a949e')]), '#4a525a')
    p.rect(-0.03, 0.003, 0.025, 0.075, '#303438', '#101214', 0.007, 0.008)
    p.rect(-0.1, 0.003, 0.13, 0.045, '#2a2a2e', '#0a0a0c', 0.008, 0.014)
    p.circle(-0.075, 0.003, 0.008, '#c0c4c8')
    p.circle(-0.125, 0.003, 0.008, '#c0c4c8')


WEAPONS = {
    # name: (draw, canvas w, h, grip x in the canvas frame)
    'sword': (sword, 0.82, 0.22, -0.27),
    'club': (club, 0.8, 0.24, -0.27),
    'knife': (knife, 0.4, 0.1, -0.08),
}


# ---------------------------------------------------------------------------------------------
# Clothing, drawn over the part it fits (canvas centred on the part's centre plus the piece's offset).

def army_helmet(p):
    g = '#5e6e34'
    p.path([('M', -0.2, -0.02), ('Q', -0.2, 0.17, 0.0, 0.18), ('Q', 0.2, 0.17, 0.21, -0.02), ('Q', 0.0, 0.01, -0.2, -0.02),
            ('Z',)], p.lingrad(0, 0.18, 0, -0.02, [(0, shade(g, 1.3)), (1, shade(g, 0.85))]), outline(g))
    p.path([('M', -0.22, -0.02), ('Q', 0.0, 0.02, 0.23, -0.03), ('L', 0.23, -0.05), ('Q', 0.0, -0.01, -0.22, -0.04), ('Z',)],
           shade(g, 0.8), outline(g), 0.008)
    for x, y in [(-0.08, 0.1), (0.06, 0.13), (0.1, 0.04), (-0.12, 0.03)]:
        p.ellipse(x, y, 0.035, 0.02, shade(g, 0.7))


def hard_hat(p):
    y = '#f2c21a'
    p.path([('M', -0.18, -0.02), ('Q', -0.18, 0.17, 0.0, 0.175), ('Q', 0.18, 0.17, 0.18, -0.02), ('Z',)],
           p.lingrad(0, 0.18, 0, -0.02, [(0, shade(y, 1.3)), (1, shade(y, 0.9))]), outline(y))
    p.rect(0.03, -0.035, 0.5, 0.04, shade(y, 0.9), outline(y), LINE, 0.02)
    p.rect(0.0, 0.09, 0.06, 0.17, shade(y, 1.15), outline(y), 0.008, 0.02)


def knight_helmet(p):
    s = '#b8c0c8'
    so = '#4a5058'
    p.path([('M', -0.19, -0.21), ('L', -0.2, 0.08), ('Q', -0.18, 0.23, 0.0, 0.235), ('Q', 0.19, 0.23, 0.2, 0.08),
            ('L', 0.21, -0.18), ('Q', 0.1, -0.23, -0.19, -0.21), ('Z',)],
           p.lingrad(-0.2, 0, 0.2, 0, [(0, shade(s, 0.75)), (0.6, shade(s, 1.2)), (1, shade(s, 0.9))]), so)
    # visor slit and breaths, crest and plume
    p.rect(0.1, 0.03, 0.2, 0.035, '#14181c', None, 0, 0.01)
    for yy in (-0.06, -0.1, -0.14):
        p.line([(0.12, yy), (0.18, yy)], '#2a2e34', 0.012)
    p.line([(0.0, 0.235), (0.0, -0.2)], shade(s, 0.8), 0.012)
    p.path([('M', -0.03, 0.22), ('Q', -0.05, 0.3, -0.15, 0.29), ('Q', -0.25, 0.27, -0.24, 0.16), ('Q', -0.16, 0.24, -0.03, 0.22), ('Z',)],
           '#c0202a', '#600a10', 0.008)


def kevlar_vest(p):
    c = '#2c3440'
    o = '#0e1218'
    p.path([('M', -0.16, 0.22), ('L', -0.07, 0.27), ('L', -0.02, 0.2), ('L', 0.07, 0.2), ('L', 0.12, 0.27), ('L', 0.17, 0.22),
            ('L', 0.16, -0.2), ('Q', 0.0, -0.23, -0.155, -0.2), ('Z',)], c, o)
    for x, y in [(0.06, 0.07), (0.06, -0.09), (-0.08, -0.09)]:
        p.rect(x, y, 0.1, 0.1, shade(c, 1.25), o, 0.008, 0.012)
        p.line([(x - 0.05, y + 0.03), (x + 0.05, y + 0.03)], o, 0.006)
    p.line([(-0.16, 0.02), (0.16, 0.02)], '#1a2028', 0.02)


def breastplate(p):
    s = '#c0c8d0'
    so = '#4a5058'
    p.path([('M', -0.17, 0.22), ('Q', -0.1, 0.28, -0.03, 0.24), ('L', 0.06, 0.24), ('Q', 0.13, 0.28, 0.18, 0.22),
            ('Q', 0.2, 0.0, 0.16, -0.2), ('Q', 0.0, -0.26, -0.15, -0.2), ('Q', -0.19, 0.0, -0.17, 0.22), ('Z',)],
           p.lingrad(-0.18, 0.2, 0.18, -0.2, [(0, '#f4f8fc'), (0.4, s), (1, shade(s, 0.7))]), so)
    p.path([('M', 0.02, 0.22), ('Q', 0.06, 0.0, 0.02, -0.21)], None, shade(s, 0.7), 0.01)
    p.path([('M', -0.16, -0.1), ('Q', 0.0, -0.14, 0.17, -0.1)], None, so, 0.01)
    for x, y in [(-0.12, 0.19), (0.14, 0.19), (-0.12, -0.16), (0.13, -0.16)]:
        p.circle(x, y, 0.012, '#d8b040', '#6a5010', 0.004)


OUTFITS = {
    'army_helmet': (army_helmet, 0.5, 0.42),
    'hard_hat': (hard_hat, 0.6, 0.38),
    'knight_helmet': (knight_helmet, 0.52, 0.62),
    'kevlar_vest': (kevlar_vest, 0.38, 0.56),
    'breastplate': (breastplate, 0.42, 0.58),
}


def team_marker(p):
    # White so that the renderer's colour gives the team's; the rim comes out a darker shade of it.
    p.circle(0, 0, 0.075, '#b8b8b8')
    p.circle(0, 0.005, 0.06, '#ffffff')
    p.circle(-0.02, 0.03, 0.018, '#ffffffff')


def drop(p):
    p.circle(0, 0, 0.045, '#ffffff')


def spark(p):
    p.path([('M', -0.06, 0.0), ('L', 0.0, 0.015), ('L', 0.06, 0.0), ('L', 0.0, -0.015), ('Z',)], '#ffffff')


MISC = {'team_marker': (team_marker, 0.16, 0.16), 'blood_drop': (drop, 0.1, 0.1), 'spark': (spark, 0.13, 0.04)}


def person_sprites():
    """(name, pen) of every part of every kind of person."""
    for k in KINDS:
        for part, (w, h) in CANVAS.items():
            p = Pen(w, h)
            draw_part(p, part, k)
            yield '%s_%s' % (k.name.lower(), part), p


def item_sprites():
    """(name, pen) of the weapons (pivot at the grip), the clothing and the small effects."""
    for name, (fn, w, h, grip) in WEAPONS.items():
        p = Pen(w, h, pivot=((w / 2 + grip) / w, 0.5))  # the grip is the sprite's origin
        fn(p)
        yield name, p
    for name, (fn, w, h) in list(OUTFITS.items()) + list(MISC.items()):
        p = Pen(w, h)
        fn(p)
        yield name, p
