/*
 * Turns a JSON description into a packed sprite. Load finds and parses the file, Build calls
 * Rasterize and hands the image to the atlas, and errors thrown on the way end up as a log line
 * and a null sprite. Rasterize reads each shape through Reader, which converts to pixels, and
 * paints it at once, so later shapes cover earlier ones. Shapes are signed distance functions:
 * PaintShape turns the distance at a pixel's centre into coverage and blends into a premultiplied
 * canvas, which is converted to straight alpha at the end.
 */
#include "engine/render/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

namespace {

struct V2 {
    float x, y;
};
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Premultiplied RGBA float canvas, rows from the bottom up.
struct Canvas {
    int w, h;
    std::vector<float> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}
    // Blends c over what is already there. Because the canvas is premultiplied, one formula serves
    // colour and alpha: opaque white at coverage 0.5 over opaque red gives (1, 0.5, 0.5, 1). x and
    // y are not checked here; PaintShape clips its loops to the canvas first.
    void Over(int x, int y, Color c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0) return;
        float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        float k = 1.0f - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }
};

// A fill: a flat colour or a gradient evaluated per pixel (in canvas pixels).
struct Paint {
    enum class Kind { None, Flat, Linear, Radial } kind = Kind::None;
    Color color;
    V2 from{0, 0}, to{0, 0};
    float radius = 1;
    std::vector<std::pair<float, Color>> stops;

    // Reduces a gradient to one number t from 0 to 1 and looks that up in the stops. Linear
    // projects p onto the line between from and to, so with from (0, 0) and to (0, 100) the point
    // (30, 25) gives t = 0.25. Radial uses the distance from the centre, held in from, divided by
    // radius. PaintShape does not call this for Kind::None.
    Color At(V2 p) const {
        if (kind == Kind::Flat) return color;
        float t = 0;
        if (kind == Kind::Linear) {
            V2 d = to - from;
            float l2 = Dot(d, d);
            t = l2 > 0 ? Dot(p - from, d) / l2 : 0;
        } else {
            t = radius > 0 ? Len(p - from) / radius : 0;
        }
        t = Mathf::Clamp01(t);
        if (stops.empty()) return Color::white();
        if (t <= stops.front().first) return stops.front().second;
        // Finds the first stop at or past t, which needs ascending offsets. Two stops at the same
        // offset make a hard edge: t exactly there takes the earlier colour, anything above it
        // starts from the later one.
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                float u = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
                return Color::Lerp(stops[i - 1].second, stops[i].second, u);
            }
        }
        return stops.back().second;
    }
};

// Reads values out of the description and scales lengths and points to pixels; Num, Text, Flag and
// colours are not scaled. Each Scope adds a key or index to the path that an error reports, and
// lasts until the end of its block. The lines after a c.Fail count on it not returning.
struct Reader {
    LoadContext& c;
    float scale;  // description units -> pixels

    float Num(const Json& j, const char* key) {
        LoadContext::Scope s(c, key);
        return detail::ReadFloat(j, c);
    }
    // def is returned as it is, without scaling, so callers must pass it in pixels.
    float Len(const Json& obj, const char* key, float def) {
        if (!obj.contains(key)) return def;
        return Num(obj[key], key) * scale;
    }
    // Opens no scope of its own: the caller must have named the key or index for the error to
    // point at the right place.
    V2 Point(const Json& j) {
        if (!j.is_array() || j.size() != 2) c.Fail("expected [x, y]");
        return {detail::ReadFloat(j[0], c) * scale, detail::ReadFloat(j[1], c) * scale};
    }
    V2 PointAt(const Json& obj, const char* key, V2 def) {
        if (!obj.contains(key)) return def;
        LoadContext::Scope s(c, key);
        return Point(obj[key]);
    }
    std::string Text(const Json& obj, const char* key, const char* def) {
        if (!obj.contains(key)) return def;
        LoadContext::Scope s(c, key);
        if (!obj[key].is_string()) c.Fail("expected a text");
        return obj[key].get<std::string>();
    }
    bool Flag(const Json& obj, const char* key, bool def) {
        if (!obj.contains(key)) return def;
        LoadContext::Scope s(c, key);
        if (!obj[key].is_boolean()) c.Fail("expected true or false");
        return obj[key].get<bool>();
    }
    Color ColorOf(const Json& j) {
        Color col;
        FieldTraits<Color>::Read(col, j, c);
        return col;
    }
    // A missing or null key gives Kind::None, meaning no fill. An object is a gradient, and
    // anything else is read as a flat colour.
    Paint PaintOf(const Json& obj, const char* key) {
        Paint p;
        if (!obj.contains(key) || obj[key].is_null()) return p;
        LoadContext::Scope s(c, key);
        const Json& j = obj[key];
        if (!j.is_object()) {
            p.kind = Paint::Kind::Flat;
            p.color = ColorOf(j);
            return p;
        }
        CheckMembers(j, c, {"gradient", "from", "to", "center", "radius", "stops"});
        std::string g = Text(j, "gradient", "linear");
        if (g == "linear") {
            p.kind = Paint::Kind::Linear;
            p.from = PointAt(j, "from", {0, 0});
            // Without "to" the gradient runs straight up for one description unit, which is scale
            // pixels.
            p.to = PointAt(j, "to", {0, 1 * scale});
        } else if (g == "radial") {
            p.kind = Paint::Kind::Radial;
            p.from = PointAt(j, "center", {0, 0});
            p.radius = Len(j, "radius", 1 * scale);
        } else {
            LoadContext::Scope s2(c, "gradient");
            c.Fail("unknown gradient '" + g + "' (linear or radial)");
        }
        if (!j.contains("stops") || !j["stops"].is_array() || j["stops"].size() < 1) {
            LoadContext::Scope s2(c, "stops");
            c.Fail("expected [[offset, colour], ...]");
        }
        LoadContext::Scope s2(c, "stops");
        const Json& st = j["stops"];
        for (size_t i = 0; i < st.size(); ++i) {
            LoadContext::Scope s3(c, std::to_string(i));
            if (!st[i].is_array() || st[i].size() != 2) c.Fail("expected [offset, colour]");
            float t = detail::ReadFloat(st[i][0], c);
            // Paint::At relies on this order. Equal offsets are allowed for hard edges. Offsets
            // beyond 1 are accepted too, but as t stops at 1 their colour is only approached: with
            // stops at 0 and 2 the gradient ends halfway between them.
            if (!p.stops.empty() && t < p.stops.back().first) c.Fail("stop offsets must not decrease");
            p.stops.emplace_back(t, ColorOf(st[i][1]));
        }
        return p;
    }
    std::vector<V2> Points(const Json& obj, const char* key, size_t minCount) {
        // The scope opens before the checks so that a missing list is reported under its own key.
        LoadContext::Scope s(c, key);
        if (!obj.contains(key) || !obj[key].is_array()) c.Fail("expected a list of [x, y] points");
        const Json& j = obj[key];
        if (j.size() < minCount) c.Fail("expected at least " + std::to_string(minCount) + " points");
        std::vector<V2> out;
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s2(c, std::to_string(i));
            out.push_back(Point(j[i]));
        }
        return out;
    }
};

// Distance from p to the nearest point of the segment a-b. Clamping t keeps that point between the
// ends, and a segment of zero length counts as the single point a.
float SegDist(V2 p, V2 a, V2 b) {
    V2 ab = b - a;
    float l2 = Dot(ab, ab);
    float t = l2 > 0 ? Mathf::Clamp01(Dot(p - a, ab) / l2) : 0;
    return Len(p - (a + ab * t));
}

// A signed distance in pixels (negative inside) with the box it can be non-positive in.
struct Shape {
    enum class Kind { Rect, RoundedRect, Circle, Ellipse, Polygon, Line } kind;
    // half is half the size of a rectangle or the two radii of an ellipse; r is the corner radius
    // or the circle's radius. pts serves polygons and lines, while closed and lineHalf are set for
    // lines only. All lengths are in pixels.
    V2 c{0, 0}, half{0, 0};
    float r = 0;
    std::vector<V2> pts;
    bool closed = false;
    float lineHalf = 0;

    float Dist(V2 p) const {
        switch (kind) {
            case Kind::Rect:
            case Kind::RoundedRect: {
                // The corner radius cannot exceed the smaller half side: with half (10, 4) and r
                // 6, rr becomes 4 and the short sides turn into half circles.
                float rr = kind == Kind::RoundedRect ? std::min(r, std::min(half.x, half.y)) : 0.0f;
                // Measures against the rectangle shrunk by rr, then subtracts rr to grow it back
                // with round corners. outside is the distance beyond the shrunk box and is 0
                // within it, where the min term supplies the negative depth. For half (10, 4) and
                // rr 0 the centre gives q = (-10, -4) and a distance of -4.
                float qx = std::fabs(p.x - c.x) - (half.x - rr), qy = std::fabs(p.y - c.y) - (half.y - rr);
                float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
                return outside + std::min(std::max(qx, qy), 0.0f) - rr;
            }
            case Kind::Circle: return Len(p - c) - r;
            case Kind::Ellipse: {
                V2 q = p - c;
                // Protects the divisions below. The huge distance gives zero coverage, so an
                // ellipse without width or height draws nothing.
                if (half.x <= 0 || half.y <= 0) return 1e9f;
                // An estimate of the distance: k0 is 1 on the outline, and k1 converts the excess
                // to pixels. With radii (10, 5) and q = (12, 0), k0 is 1.2 and k1 is 0.12, giving
                // 1.2 * 0.2 / 0.12 = 2. Away from the axes it is approximate, but its zero is
                // still exactly on the outline.
                float k0 = Len({q.x / half.x, q.y / half.y});
                float k1 = Len({q.x / (half.x * half.x), q.y / (half.y * half.y)});
                // At the centre k1 is 0 and cannot be a divisor; the nearest outline point there
                // is one smaller radius away.
                if (k1 <= 1e-9f) return -std::min(half.x, half.y);
                return k0 * (k0 - 1.0f) / k1;
            }
            case Kind::Polygon: {
                float d = 1e30f;
                bool inside = false;
                size_t n = pts.size();
                // j trails i by one and starts at the last point, so the closing edge is included
                // and the list need not repeat its first point.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    d = std::min(d, SegDist(p, pts[j], pts[i]));
                    // Counts the edges crossed by a ray from p towards +x; an odd count is inside,
                    // so where a polygon overlaps itself a hole can appear. Comparing with > on
                    // both ends counts a vertex shared by two edges once, and it skips level
                    // edges, whose y difference would be a zero divisor.
                    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            }
            case Kind::Line: {
                float d = 1e30f;
                for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegDist(p, pts[i - 1], pts[i]));
                // With two points the closing segment would be the same segment again.
                if (closed && pts.size() > 2) d = std::min(d, SegDist(p, pts.back(), pts.front()));
                // Subtracting half the width from the distance to the path gives round ends and
                // round joints.
                return d - lineHalf;
            }
        }
        return 1e9f;
    }
    void Box(float& x0, float& y0, float& x1, float& y1) const {
        switch (kind) {
            case Kind::Rect:
            case Kind::RoundedRect:
            case Kind::Ellipse: x0 = c.x - half.x; x1 = c.x + half.x; y0 = c.y - half.y; y1 = c.y + half.y; return;
            case Kind::Circle: x0 = c.x - r; x1 = c.x + r; y0 = c.y - r; y1 = c.y + r; return;
            // Polygons and lines: the extent of the points, widened by lineHalf, which stays 0 for
            // polygons. With no points the box is left inside out, and PaintShape then skips it.
            default: {
                x0 = y0 = 1e30f;
                x1 = y1 = -1e30f;
                for (V2 q : pts) {
                    x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
                    x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
                }
                x0 -= lineHalf; y0 -= lineHalf; x1 += lineHalf; y1 += lineHalf;
            }
        }
    }
};

// Coverage is 0.5 - d clamped to 0..1: a pixel centre half a pixel or more inside is fully
// covered, one on the edge is half covered, and one half a pixel outside is not covered. That
// one-pixel ramp is the anti-aliasing. The fill goes first so that the outline lies on top of it.
// A null outline means none.
void PaintShape(Canvas& cv, const Shape& s, const Paint& fill, const Color* outline, float outlineWidth) {
    float x0, y0, x1, y1;
    s.Box(x0, y0, x1, y1);
    if (!(x0 <= x1 && y0 <= y1)) return;  // empty, or not a number
    // The box clipped to the canvas (with a pixel of margin) before it becomes whole pixels.
    auto px = [](float v, int n) { return static_cast<int>(std::clamp(v, -2.0f, static_cast<float>(n) + 2.0f)); };
    int ix0 = std::max(0, px(std::floor(x0), cv.w) - 1), iy0 = std::max(0, px(std::floor(y0), cv.h) - 1);
    int ix1 = std::min(cv.w - 1, px(std::ceil(x1), cv.w) + 1), iy1 = std::min(cv.h - 1, px(std::ceil(y1), cv.h) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            float d = s.Dist(p);
            float cov = Mathf::Clamp01(0.5f - d);
            if (cov <= 0) continue;
            if (fill.kind != Paint::Kind::None) cv.Over(x, y, fill.At(p), cov);
            if (outline && outlineWidth > 0) {
                // The outline lies inside the edge and does not make the shape larger. inner is
                // the coverage of the shape shrunk by outlineWidth, and the band is what remains.
                // With width 2, d = -1 gives band 1, d = -2 gives 0.5 and d = -3 gives 0.
                float inner = Mathf::Clamp01(0.5f - (d + outlineWidth));
                float band = cov - inner;
                if (band > 0) cv.Over(x, y, *outline, band);
            }
        }
    }
}

}  // namespace

// Checks the header fields, paints the shapes in list order, then converts the canvas to a
// texture. The order of the first steps matters: pixelsPerUnit must be known before "coordinates"
// can give the scale, and the scale before any length is read. border comes back in pixels, pivot
// as a fraction of the size.
std::shared_ptr<Texture2D> SpriteShapes::Rasterize(const Json& desc, LoadContext& c, float& ppu, Vector2& pivot,
                                                   float border[4], FilterMode& filter) {
    if (!desc.is_object()) c.Fail("expected a sprite description object");
    CheckMembers(desc, c, {"size", "pixelsPerUnit", "coordinates", "pivot", "border", "filter", "shapes"});
    ppu = 100;
    if (desc.contains("pixelsPerUnit")) {
        LoadContext::Scope s(c, "pixelsPerUnit");
        ppu = detail::ReadFloat(desc["pixelsPerUnit"], c);
        // Written as a negation so that a value that is not a number is refused as well.
        if (!(ppu > 0)) c.Fail("must be positive");
    }
    // The scale depends on this text, so a temporary Reader with scale 1 reads it.
    std::string coords = Reader{c, 1}.Text(desc, "coordinates", "units");
    float scale;
    if (coords == "units") scale = ppu;
    else if (coords == "pixels") scale = 1;
    else {
        LoadContext::Scope s(c, "coordinates");
        c.Fail("expected \"units\" or \"pixels\"");
    }
    Reader rd{c, scale};
    if (!desc.contains("size")) c.Fail("missing \"size\" ([width, height])");
    V2 size;
    {
        LoadContext::Scope s(c, "size");
        size = rd.Point(desc["size"]);
    }
    // Bounds the canvas before it is allocated, and the negated test also refuses a size that is
    // not a number.
    if (!(size.x - 1e-3f <= 8192 && size.y - 1e-3f <= 8192)) {
        LoadContext::Scope s(c, "size");
        c.Fail("larger than 8192 pixels");
    }
    // Rounds up to whole pixels but forgives the small error of scaling: 64.00001 stays 64, while
    // 64.2 becomes 65. Zero and negative sizes become one pixel.
    int w = std::max(1, static_cast<int>(std::ceil(std::max(size.x, 0.0f) - 1e-3f)));
    int h = std::max(1, static_cast<int>(std::ceil(std::max(size.y, 0.0f) - 1e-3f)));
    pivot = {0.5f, 0.5f};
    if (desc.contains("pivot")) {
        LoadContext::Scope s(c, "pivot");
        // The pivot is a fraction of the sprite, so it must not be scaled like other points.
        Reader unit{c, 1};
        V2 p = unit.Point(desc["pivot"]);
        pivot = {p.x, p.y};
    }
    for (int i = 0; i < 4; ++i) border[i] = 0;
    if (desc.contains("border")) {
        LoadContext::Scope s(c, "border");
        detail::ReadFloats(desc["border"], c, border, 4, 4);
        for (int i = 0; i < 4; ++i) border[i] *= scale;
    }
    filter = FilterMode::Bilinear;
    if (desc.contains("filter")) {
        LoadContext::Scope s(c, "filter");
        if (!desc["filter"].is_string() || !ParseEnum(desc["filter"].get<std::string>(), filter))
            c.Fail("expected \"Point\" or \"Bilinear\"");
    }

    // Starts fully transparent, and stays so when the description has no "shapes".
    Canvas cv(w, h);
    if (desc.contains("shapes")) {
        LoadContext::Scope ss(c, "shapes");
        const Json& shapes = desc["shapes"];
        if (!shapes.is_array()) c.Fail("expected a list of shapes");
        for (size_t i = 0; i < shapes.size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& sj = shapes[i];
            if (!sj.is_object() || !sj.contains("type") || !sj["type"].is_string())
                c.Fail("expected a shape with a \"type\"");
            std::string type = sj["type"].get<std::string>();
            Shape s{};
            if (type == "rect" || type == "roundedRect") {
                CheckMembers(sj, c, {"type", "rect", "radius", "fill", "outline", "outlineWidth"});
                s.kind = type == "rect" ? Shape::Kind::Rect : Shape::Kind::RoundedRect;
                // x, y, width and height in description units. The default is the whole sprite,
                // divided by scale because the lines below multiply by it again.
                float r[4] = {0, 0, size.x / scale, size.y / scale};
                if (sj.contains("rect")) {
                    LoadContext::Scope sr(c, "rect");
                    detail::ReadFloats(sj["rect"], c, r, 4, 4);
                }
                // The rectangle is given by its lower left corner but kept by its centre. At 100
                // pixels per unit, [0.1, 0.2, 0.4, 0.6] gives half (20, 30) and centre (30, 50).
                s.half = {r[2] * scale * 0.5f, r[3] * scale * 0.5f};
                s.c = {r[0] * scale + s.half.x, r[1] * scale + s.half.y};
                s.r = rd.Len(sj, "radius", 0);
            } else if (type == "circle") {
                CheckMembers(sj, c, {"type", "center", "radius", "fill", "outline", "outlineWidth"});
                s.kind = Shape::Kind::Circle;
                s.c = rd.PointAt(sj, "center", {size.x * 0.5f, size.y * 0.5f});
                s.r = rd.Len(sj, "radius", std::min(size.x, size.y) * 0.5f);
            } else if (type == "ellipse") {
                CheckMembers(sj, c, {"type", "center", "radii", "fill", "outline", "outlineWidth"});
                s.kind = Shape::Kind::Ellipse;
                s.c = rd.PointAt(sj, "center", {size.x * 0.5f, size.y * 0.5f});
                s.half = rd.PointAt(sj, "radii", {size.x * 0.5f, size.y * 0.5f});
            } else if (type == "polygon") {
                CheckMembers(sj, c, {"type", "points", "fill", "outline", "outlineWidth"});
                s.kind = Shape::Kind::Polygon;
                s.pts = rd.Points(sj, "points", 3);
            } else if (type == "line") {
                CheckMembers(sj, c, {"type", "points", "width", "color", "closed"});
                s.kind = Shape::Kind::Line;
                s.pts = rd.Points(sj, "points", 2);
                // The default of 1 is one pixel in either coordinate system, as Len does not scale
                // it.
                s.lineHalf = rd.Len(sj, "width", 1) * 0.5f;
                s.closed = rd.Flag(sj, "closed", false);
                Paint lineColor;
                lineColor.kind = Paint::Kind::Flat;
                lineColor.color = Color::white();
                if (sj.contains("color")) {
                    LoadContext::Scope sc(c, "color");
                    lineColor.color = rd.ColorOf(sj["color"]);
                }
                PaintShape(cv, s, lineColor, nullptr, 0);
                // A line has one colour and no outline, so it skips the fill and outline code that
                // the other shapes share.
                continue;
            } else {
                LoadContext::Scope st(c, "type");
                c.Fail("unknown shape '" + type + "' (rect, roundedRect, circle, ellipse, polygon, line)");
            }
            Paint fill = rd.PaintOf(sj, "fill");
            Color outline;
            bool hasOutline = sj.contains("outline") && !sj["outline"].is_null();
            if (hasOutline) {
                LoadContext::Scope so(c, "outline");
                outline = rd.ColorOf(sj["outline"]);
            }
            // Without a width, an outline in units is 0.02 units thick, which is 2 pixels at 100
            // pixels per unit. In pixel coordinates scale is 1 and this would give 0.02 pixels, so
            // the next line replaces it with 1.
            float ow = rd.Len(sj, "outlineWidth", hasOutline ? scale * 0.02f : 0.0f);
            if (coords == "pixels" && hasOutline && !sj.contains("outlineWidth")) ow = 1;
            PaintShape(cv, s, fill, hasOutline ? &outline : nullptr, ow);
        }
    }

    // Straight alpha; fully transparent pixels take the colour of their neighbours so that filtering
    // does not darken edges.
    auto tex = std::make_shared<Texture2D>(w, h);
    std::vector<float> rgb(static_cast<size_t>(w) * h * 3, 0.0f);
    // Marks the pixels whose rgb is meaningful: first the painted ones, then those filled in by
    // the passes below.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* p = &cv.px[(static_cast<size_t>(y) * w + x) * 4];
            size_t i = static_cast<size_t>(y) * w + x;
            // Undoes the premultiplication: (0.25, 0, 0) at alpha 0.5 becomes red 0.5. Below the
            // threshold there is no usable colour to recover, and the division could be by zero.
            if (p[3] > 1e-6f) {
                rgb[i * 3] = p[0] / p[3];
                rgb[i * 3 + 1] = p[1] / p[3];
                rgb[i * 3 + 2] = p[2] / p[3];
                known[i] = 1;
            }
        }
    // Each pass spreads colour outwards by one pixel, so transparent pixels up to two away from
    // painted ones get a colour and those farther off stay black.
    for (int pass = 0; pass < 2; ++pass) {
        // New marks go into a copy, so a pixel filled in this pass is not a source until the next
        // one and the result does not depend on scan order.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                float acc[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) acc[k] += rgb[j * 3 + k];
                        ++n;
                    }
                if (n) {
                    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = acc[k] / n;
                    next[i] = 1;
                }
            }
        known.swap(next);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            // Alpha comes from the canvas, so the pixels filled in above change colour but stay
            // transparent.
            tex->SetPixel(x, y, Color(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], cv.px[i * 4 + 3]));
        }
    tex->set_filterMode(filter);
    tex->Apply();
    return tex;
}

std::shared_ptr<Sprite> SpriteShapes::Build(const Json& desc, const std::string& name, LoadContext& c) {
    float ppu;
    Vector2 pivot;
    float border[4];
    FilterMode filter;
    auto img = Rasterize(desc, c, ppu, pivot, border, filter);
    // Add copies the pixels, so img can go when this function returns. Name and border are not
    // among Add's parameters and are set on the new sprite afterwards.
    auto s = SpriteAtlas::Shared().Add(*img, pivot, ppu, filter);
    s->name = name;
    for (int i = 0; i < 4; ++i) s->border[i] = border[i];
    return s;
}

namespace {
// Tries the exact path first, which also allows a name with folders in it, then searches the tree
// for a file with that bare name. Returns an empty string when nothing is found. The calls that
// take ec report trouble there instead of throwing.
std::string FindSpriteFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::string direct = Resources::ContentPath("sprites/" + name + ".json");
    std::error_code ec;
    if (fs::is_regular_file(direct, ec)) return direct;
    fs::path root = Resources::ContentPath("sprites");
    if (!fs::is_directory(root, ec)) return {};
    std::vector<std::string> hits;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file(ec) && it->path().extension() == ".json" && it->path().stem() == name)
            hits.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting makes the choice among files of the same name
    // repeatable, with the lowest path winning.
    std::sort(hits.begin(), hits.end());
    return hits.empty() ? std::string() : hits.front();
}
}  // namespace

std::shared_ptr<Sprite> SpriteShapes::Load(const std::string& name) {
    std::string file = FindSpriteFile(name);
    if (file.empty()) {
        Debug::LogError("Sprite '" + name + "': no file content/sprites/" + name + ".json");
        return nullptr;
    }
    std::ifstream in(file);
    std::stringstream ss;
    // A file that cannot be read leaves the text empty, which the parser rejects, so that case is
    // logged below as well.
    ss << in.rdbuf();
    LoadContext c;
    c.file = file;
    try {
        Json j = Json::parse(ss.str());
        return Build(j, name, c);
    } catch (const Json::exception& e) {
        // JSON errors do not know the file, so its path is added here; those raised through c.Fail
        // name it themselves. This handler must precede the one for std::exception, which is its
        // base class.
        Debug::LogError(file + ": " + e.what());
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
    return nullptr;
}

// ---- atlas ----

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas a;
    return a;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Texture2D& img, Vector2 pivot, float ppu, FilterMode filter) {
    const int w = img.width(), h = img.height(), pad = kPadding;
    const int sw = w + 2 * pad, sh = h + 2 * pad;
    // Half a page is the limit for a slot, padding included: a side of 1020 makes a slot of 1024
    // and is packed, while 1021 gets a texture of its own.
    if (sw > kPageSize / 2 || sh > kPageSize / 2) {
        auto own = std::make_shared<Texture2D>(w, h);
        std::copy(img.data(), img.data() + static_cast<size_t>(w) * h * 4, own->mutableData());
        own->set_filterMode(filter);
        own->Apply();
        return Sprite::Create(own, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
    }
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture.expired(); }),
                 pages_.end());
    std::shared_ptr<Texture2D> tex;
    int px = 0, py = 0;  // slot position, top-left origin
    for (Page& p : pages_) {
        // The filter belongs to the whole texture, so sprites with different filters cannot share
        // a page.
        if (p.filter != filter) continue;
        // Only the last shelf of a page is open. Slots of 100x50, 200x40 and 100x60 land at (0,
        // 0), (100, 0) and (0, 50): the third is taller than the first shelf, so it opens a new
        // one and the rest of the first stays unused. Room left by a released sprite is not reused
        // until the whole page goes.
        if (p.cursorX + sw <= kPageSize && sh <= p.shelfH) {
            px = p.cursorX;
            py = p.shelfY;
        } else if (p.shelfY + p.shelfH + sh <= kPageSize) {
            p.shelfY += p.shelfH;
            p.shelfH = sh;
            p.cursorX = 0;
            px = 0;
            py = p.shelfY;
        } else {
            continue;
        }
        p.cursorX = px + sw;
        tex = p.texture.lock();
        break;
    }
    if (!tex) {
        tex = std::make_shared<Texture2D>(kPageSize, kPageSize);
        // The counter does not go down when pages die, so page names are not reused.
        tex->name = "SpriteAtlas" + std::to_string(++pagesMade_);
        tex->set_filterMode(filter);
        Page p;
        p.texture = tex;
        p.filter = filter;
        p.shelfY = 0;
        p.shelfH = sh;
        p.cursorX = sw;
        pages_.push_back(p);
    }
    // Copy with the outer ring of the image repeated into the first padding pixel.
    uint8_t* dst = tex->mutableData();
    const uint8_t* src = img.data();
    // Runs one pixel past the image on each side, and clamping the source repeats the edge there,
    // so filtering at the border blends with the image's own colour. The outermost pixel of the
    // slot is not written and separates neighbours.
    for (int y = -1; y <= h; ++y) {
        int sy = std::clamp(y, 0, h - 1);
        for (int x = -1; x <= w; ++x) {
            int sx = std::clamp(x, 0, w - 1);
            const uint8_t* s = src + (static_cast<size_t>(sy) * w + sx) * 4;
            uint8_t* d = dst + (static_cast<size_t>(py + pad + y) * kPageSize + (px + pad + x)) * 4;
            std::copy(s, s + 4, d);
        }
    }
    tex->Apply();
    // Rect origin is bottom-left.
    float rx = static_cast<float>(px + pad);
    float ry = static_cast<float>(kPageSize - (py + pad + h));
    return Sprite::Create(tex, Rect(rx, ry, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
}

namespace {
// Returns the sprite as its Asset base for the loader below; a null from Load passes through.
std::shared_ptr<Asset> LoadSpriteAsset(const std::string& name) { return SpriteShapes::Load(name); }
}  // namespace
VB_ASSET_LOADER(Sprite, LoadSpriteAsset);

}  // namespace vb
