"""SVG sprite documents as the engine reads them (docs/render.md, "Sprite files").

A document is drawn in its own coordinates with the origin at the bottom-left corner and y up, as the
world is; the writer turns them into SVG's (origin top-left, y down). Outlines lie inside a shape's
edge, so that a shape never grows past the size it is given: they are written as strokes along the
edge moved inwards by half the outline's width. Only what SDL_image's SVG reader (nanosvg) draws is
written: rect, circle, ellipse, polygon and polyline elements, flat colours with fill-opacity, linear
and radial gradients in user space, and strokes with round caps and joins.
"""
import math

SVG_NS = "http://www.w3.org/2000/svg"
SPRITE_NS = "urn:vorblen:sprite"


def num(v):
    """A number as short as it can be written without losing what matters at sprite sizes."""
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def colour(c):
    """'#RRGGBB', '#RRGGBBAA' or [r, g, b(, a)] in 0..1 -> ('#rrggbb', opacity)."""
    if isinstance(c, str):
        h = c.lstrip("#")
        if len(h) not in (6, 8):
            raise ValueError(f"colour {c!r}: expected #RRGGBB or #RRGGBBAA")
        a = int(h[6:8], 16) / 255 if len(h) == 8 else 1.0
        return "#" + h[:6].lower(), a
    r, g, b = (max(0, min(255, round(x * 255))) for x in c[:3])
    return f"#{r:02x}{g:02x}{b:02x}", (c[3] if len(c) > 3 else 1.0)


class Gradient:
    def __init__(self, gid):
        self.gid = gid

    def __str__(self):
        return f"url(#{self.gid})"


class Svg:
    """One sprite. `size` is in world units (or in pixels with `pixels=True`); `ppu` is the sprite's
    pixels per unit. The picture is the size rounded up to whole pixels."""

    def __init__(self, size, ppu, pixels=False, pivot=None, border=None, filter=None):
        self.scale = 1 if pixels else ppu  # drawing units -> pixels
        self.size = tuple(size)  # as given; shapes default to it (the picture may be a fraction larger)
        self.px = [max(1, math.ceil(s * self.scale - 1e-3)) for s in size]
        self.w, self.h = (p / self.scale for p in self.px)  # the drawing's size in its own units
        self.ppu = ppu
        self.pivot = pivot
        self.border = border
        self.filter = filter
        self.defs = []
        self.body = []

    # ---- paints

    def _stops(self, stops):
        out = []
        for offset, c in stops:
            hexc, a = colour(c)
            op = "" if a >= 1 else f' stop-opacity="{num(a)}"'
            out.append(f'<stop offset="{num(offset)}" stop-color="{hexc}"{op}/>')
        return "".join(out)

    def linear(self, start, end, stops):
        g = Gradient(f"g{len(self.defs) + 1}")
        self.defs.append(f'<linearGradient id="{g.gid}" gradientUnits="userSpaceOnUse" x1="{num(start[0])}" '
                         f'y1="{num(self.h - start[1])}" x2="{num(end[0])}" y2="{num(self.h - end[1])}">'
                         f'{self._stops(stops)}</linearGradient>')
        return g

    def radial(self, center, radius, stops):
        g = Gradient(f"g{len(self.defs) + 1}")
        self.defs.append(f'<radialGradient id="{g.gid}" gradientUnits="userSpaceOnUse" cx="{num(center[0])}" '
                         f'cy="{num(self.h - center[1])}" r="{num(radius)}">{self._stops(stops)}</radialGradient>')
        return g

    @staticmethod
    def _fill(fill):
        if fill is None:
            return 'fill="none"'
        if isinstance(fill, Gradient):
            return f'fill="{fill}"'
        hexc, a = colour(fill)
        return f'fill="{hexc}"' + ("" if a >= 1 else f' fill-opacity="{num(a)}"')

    @staticmethod
    def _stroke(c, width):
        hexc, a = colour(c)
        return (f'fill="none" stroke="{hexc}"' + ("" if a >= 1 else f' stroke-opacity="{num(a)}"') +
                f' stroke-width="{num(width)}"')

    # ---- shapes (bottom-left origin, y up)

    def rect(self, x=0, y=0, w=None, h=None, fill=None, outline=None, outline_width=0, radius=0):
        """A rectangle (the whole picture by default), optionally with round corners."""
        w = self.size[0] if w is None else w
        h = self.size[1] if h is None else h
        r = min(radius, w / 2, h / 2)

        def element(x, y, w, h, r, paint):
            rr = f' rx="{num(r)}" ry="{num(r)}"' if r > 0 else ""
            return (f'<rect x="{num(x)}" y="{num(self.h - y - h)}" width="{num(w)}" height="{num(h)}"{rr} '
                    f'{paint}/>')
        if fill is not None:
            self.body.append(element(x, y, w, h, r, self._fill(fill)))
        if outline is not None and outline_width > 0:
            o = outline_width / 2
            self.body.append(element(x + o, y + o, w - 2 * o, h - 2 * o, max(0, r - o), self._stroke(outline, outline_width)))

    def circle(self, center=None, radius=None, fill=None, outline=None, outline_width=0):
        cx, cy = center if center is not None else (self.size[0] / 2, self.size[1] / 2)
        r = radius if radius is not None else min(self.size) / 2
        head = f'<circle cx="{num(cx)}" cy="{num(self.h - cy)}" '
        if fill is not None:
            self.body.append(head + f'r="{num(r)}" {self._fill(fill)}/>')
        if outline is not None and outline_width > 0:
            self.body.append(head + f'r="{num(r - outline_width / 2)}" {self._stroke(outline, outline_width)}/>')

    def ellipse(self, center=None, radii=None, fill=None, outline=None, outline_width=0):
        cx, cy = center if center is not None else (self.size[0] / 2, self.size[1] / 2)
        rx, ry = radii if radii is not None else (self.size[0] / 2, self.size[1] / 2)
        head = f'<ellipse cx="{num(cx)}" cy="{num(self.h - cy)}" '
        if fill is not None:
            self.body.append(head + f'rx="{num(rx)}" ry="{num(ry)}" {self._fill(fill)}/>')
        if outline is not None and outline_width > 0:
            o = outline_width / 2
            self.body.append(head + f'rx="{num(rx - o)}" ry="{num(ry - o)}" {self._stroke(outline, outline_width)}/>')

    def _points(self, pts):
        return " ".join(f"{num(x)},{num(self.h - y)}" for x, y in pts)

    def polygon(self, points, fill=None, outline=None, outline_width=0):
        """A polygon filled even-odd."""
        if fill is not None:
            self.body.append(f'<polygon points="{self._points(points)}" fill-rule="evenodd" {self._fill(fill)}/>')
        if outline is not None and outline_width > 0:
            inner = inset(points, outline_width / 2)
            self.body.append(f'<polygon points="{self._points(inner)}" stroke-linejoin="miter" '
                             f'{self._stroke(outline, outline_width)}/>')

    def line(self, points, width, color, closed=False):
        """A stroke through the points with round caps and joins."""
        tag = "polygon" if closed else "polyline"
        self.body.append(f'<{tag} points="{self._points(points)}" stroke-linecap="round" stroke-linejoin="round" '
                         f'{self._stroke(color, width)}/>')

    def path(self, d, fill=None, stroke=None, width=0):
        """Raw SVG path data, in SVG's own coordinates (origin top-left, y down)."""
        paint = self._fill(fill) if stroke is None else (self._stroke(stroke, width) +
                                                           ' stroke-linecap="round" stroke-linejoin="round"')
        self.body.append(f'<path d="{d}" {paint}/>')

    # ---- the document

    def text(self):
        attrs = [f'xmlns="{SVG_NS}"', f'xmlns:vorblen="{SPRITE_NS}"', f'width="{self.px[0]}"', f'height="{self.px[1]}"',
                 f'viewBox="0 0 {num(self.w)} {num(self.h)}"', f'vorblen:pixelsPerUnit="{num(self.ppu)}"']
        if self.pivot is not None:
            attrs.append(f'vorblen:pivot="{num(self.pivot[0])} {num(self.pivot[1])}"')
        if self.border is not None:
            # Given in drawing units, written in pixels.
            attrs.append('vorblen:border="' + " ".join(num(b * self.scale) for b in self.border) + '"')
        if self.filter is not None:
            attrs.append(f'vorblen:filter="{self.filter}"')
        lines = ["<svg " + " ".join(attrs) + ">"]
        if self.defs:
            lines.append("<defs>")
            lines += self.defs
            lines.append("</defs>")
        lines += self.body
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def inset(points, d):
    """The polygon moved inwards by d along each edge (corners mitred)."""
    n = len(points)
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    sign = 1 if area > 0 else -1  # counter-clockwise: the inside is to the left of each edge
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        length = math.hypot(ex, ey)
        nx, ny = -ey / length * sign, ex / length * sign
        lines.append(((x0 + nx * d, y0 + ny * d), (ex, ey)))
    out = []
    for i in range(n):
        (p, e), (q, f) = lines[i - 1], lines[i]
        den = e[0] * f[1] - e[1] * f[0]
        if abs(den) < 1e-9:
            out.append(q)
            continue
        t = ((q[0] - p[0]) * f[1] - (q[1] - p[1]) * f[0]) / den
        out.append((p[0] + e[0] * t, p[1] + e[1] * t))
    return out
