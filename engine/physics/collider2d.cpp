/*
 * Builds the Box2D shapes of the collider components and answers geometric queries on them.
 * Enabling and disabling register a collider with the world, and the setters store a value and
 * then ask the world to rebuild, recreate or refresh. Each BuildShapes takes local geometry
 * through an affine map into the body frame and appends shapes, or none when the result is too
 * small. The bounds and point queries sync the collider first and then read its fixtures. Concave
 * outlines go through DecomposePolygon, since Box2D polygons must be convex.
 */
#include "engine/physics/collider2d.h"

#include "engine/physics/box2d_convert_internal.h"
#include "engine/physics/collider2d_internal.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_internal.h"

namespace vb {

VB_REGISTER(Collider2D);
VB_REGISTER(BoxCollider2D);
VB_REGISTER(CircleCollider2D);
VB_REGISTER(CapsuleCollider2D);
VB_REGISTER(PolygonCollider2D);
VB_REGISTER(EdgeCollider2D);

using physics_detail::Affine2;
using physics_detail::ShapeList;
using physics_detail::ShapeVariant;

namespace {
using physics_detail::B;
using physics_detail::V;
using physics_detail::W;

// Shorter sides than this make no shape (Box2D welds points closer than half of it).
constexpr float kMinSide = 2.0f * b2_linearSlop;

// Positive when b lies counter-clockwise from a; the turn and area tests below rely on this sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// A convex polygon in the body frame; false when it is too small for Box2D.
bool MakePolygon(const Vector2* pts, int n, b2PolygonShape& out) {
    // The upper limit also protects the fixed array below.
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        // Each point is compared with all points kept so far, not only the previous one, so
        // near-duplicates anywhere in the list are dropped.
        bool dup = false;
        for (int j = 0; j < m; ++j)
            if (b2DistanceSquared(v[j], B(pts[i])) < kMinSide * kMinSide) { dup = true; break; }
        if (!dup) v[m++] = B(pts[i]);
    }
    if (m < 3) return false;
    float area = 0;
    // This sum is twice the signed area, hence the half below; taking the absolute value accepts
    // either winding.
    for (int i = 0; i < m; ++i) area += b2Cross(v[i], v[(i + 1) % m]);
    if (std::fabs(area) * 0.5f < kMinSide * kMinSide) return false;
    // Box2D's Set expects at least three distinct points that are not on one line, so the checks
    // above must come first. It computes the hull itself, so the order of the points does not
    // matter.
    out.Set(v, m);
    return out.m_count >= 3;
}

// The length of the mapped unit axis, so a mirrored scale of -2 counts as 2.
float ScaleOf(const Affine2& m, Vector2 axis) { return m.ApplyLinear(axis).magnitude(); }
}  // namespace

// ---------------------------------------------------------------------------------------------

Collider2D::Collider2D() : native_(std::make_unique<Native>()) {}
// Repeats the removal done in OnDestroy, so the world is told to drop its pointers even if that
// callback did not run.
Collider2D::~Collider2D() {
    if (auto* w = W()) {
        w->RemoveCollider(this);
        w->ForgetCollider(this);
    }
}

void Collider2D::OnEnable() {
    if (auto* w = W()) w->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (auto* w = W()) w->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (auto* w = W()) {
        w->RemoveCollider(this);
        w->ForgetCollider(this);
    }
}

// The flag is set even for a collider outside the world, for which no rebuild runs here.
void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
    if (registered_ && W()) W()->RebuildShapes(this);
}

void Collider2D::set_offset(Vector2 o) {
    offset_ = o;
    ShapeChanged();
}

void Collider2D::set_isTrigger(bool t) {
    // Setting the same value again must not recreate the fixtures, because that would end and
    // restart the contacts.
    if (t == isTrigger_) return;
    isTrigger_ = t;
    // New fixtures, so that touching pairs leave and enter again as the other kind of contact.
    if (registered_ && W()) W()->RecreateShapes(this);
}

// Friction does not alter the geometry, so the shape is not marked dirty.
void Collider2D::set_friction(float f) {
    friction_ = f;
    if (registered_ && W()) W()->RefreshFixtureProps(this);
}

void Collider2D::set_bounciness(float b) {
    bounciness_ = b;
    if (registered_ && W()) W()->RefreshFixtureProps(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While attached this can be null, namely for a collider on its own static body. Otherwise the
    // search goes up from the collider's own object, and the nearest body wins.
    if (attached_) return attached_->rb;
    // Not in the world: the body it would belong to.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

bool Collider2D::hasShape() const { return !native_->fixtures.empty(); }

Bounds Collider2D::bounds() const {
    // Syncs first, so that changes made since the last step are included.
    if (auto* w = W()) w->SyncCollider(this);
    Vector3 pos = transform()->position();
    if (native_->fixtures.empty() || !attached_ || !attached_->body) return Bounds(pos, Vector3());
    const b2Transform& xf = attached_->body->GetTransform();
    // The limits start inverted, so the first point added replaces all four.
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    // Grows the box by a point with a radius: centre (2, 3) and radius 1 cover 1 to 3 in x and 2
    // to 4 in y. Polygons and edges pass 0, which leaves out the thin skin Box2D gives them.
    auto add = [&](b2Vec2 p, float r) {
        lx = std::min(lx, p.x - r);
        ly = std::min(ly, p.y - r);
        hx = std::max(hx, p.x + r);
        hy = std::max(hy, p.y + r);
    };
    for (b2Fixture* f : native_->fixtures) {
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                add(b2Mul(xf, c->m_p), c->m_radius);
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(s);
                for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0);
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                add(b2Mul(xf, e->m_vertex1), 0);
                add(b2Mul(xf, e->m_vertex2), 0);
                break;
            }
            default: break;
        }
    }
    Bounds b;
    b.SetMinMax(Vector3(lx, ly, pos.z), Vector3(hx, hy, pos.z));
    return b;
}

namespace {
// Distance between a point and a shape's core (circles: their centre), with the nearest core point.
float CoreDistance(const b2Shape* shape, int child, const b2Transform& xf, b2Vec2 p, b2Vec2& nearest) {
    // b2Distance compares two shapes, so the point becomes a circle of radius zero.
    b2CircleShape pointShape;
    pointShape.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(&pointShape, 0);
    in.proxyB.Set(shape, child);
    in.transformA.Set(p, 0);
    in.transformB = xf;
    // Radii are left out of the distance; ClosestPoint subtracts a circle's radius itself.
    in.useRadii = false;
    b2SimplexCache cache;
    // A zero count means there is no earlier result to start from. It must be set, because
    // b2Distance reads the cache.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    nearest = out.pointB;
    return out.distance;
}
}  // namespace

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    if (auto* w = W()) w->SyncCollider(this);
    // With nothing to measure against, the query point itself is the answer.
    if (native_->fixtures.empty() || !attached_ || !attached_->body) return point;
    const b2Transform& xf = attached_->body->GetTransform();
    b2Vec2 p = B(point);
    float best = 1e30f;
    b2Vec2 bestPoint = p;
    for (b2Fixture* f : native_->fixtures) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2Vec2 q;
            float d = CoreDistance(s, i, xf, p, q);
            if (s->GetType() == b2Shape::e_circle) {
                float r = s->m_radius;
                // A point inside the circle is its own closest point. Returning here also
                // guarantees d > 0 for the division below.
                if (d <= r) return point;
                // Moves from the centre towards the point by the radius. Centre (0, 0), radius 1
                // and point (4, 0) give d = 4, the rim point (1, 0) and a remaining distance of 3.
                q = q + (r / d) * (p - q);
                d -= r;
            } else if (s->GetType() == b2Shape::e_polygon && d <= 0) {
                return point;
            }
            // The nearest result over all fixtures wins, as a capsule or a split polygon has
            // several.
            if (d < best) {
                best = d;
                bestPoint = q;
            }
        }
    }
    return V(bestPoint);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (auto* w = W()) w->SyncCollider(this);
    // Box2D's edges have no interior and fail this test, so an edge collider contains no point.
    for (b2Fixture* f : native_->fixtures)
        if (f->TestPoint(B(point))) return true;
    return false;
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    return Physics2D::OverlapCollider(this, filter, results);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other || !attached_ || !attached_->body) return false;
    for (b2ContactEdge* e = attached_->body->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap, so its existence alone does
        // not mean touching.
        if (!k->IsTouching()) continue;
        Collider2D* a = PhysicsWorld::ColliderOf(k->GetFixtureA());
        Collider2D* b = PhysicsWorld::ColliderOf(k->GetFixtureB());
        // Either collider may be fixture A, so both orders are tested.
        if ((a == this && b == other) || (a == other && b == this)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// shapes

void BoxCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
    // Half extents, with a negative size treated as its absolute value.
    Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    Vector2 o = offset();
    Vector2 ex = m.ApplyLinear({1, 0}), ey = m.ApplyLinear({0, 1});
    float sx = ex.magnitude(), sy = ey.magnitude();
    if (2 * h.x * sx < kMinSide || 2 * h.y * sy < kMinSide) return;
    b2PolygonShape poly;
    float dot = ex.x * ey.x + ex.y * ey.y;
    // The dot product is compared with the product of both lengths, so the test depends on the
    // angle between the axes and not on the scale.
    if (std::fabs(dot) <= 1e-6f * sx * sy) {
        // Scaled, turned or mirrored, not skewed: still a box (a mirrored box is the same box).
        // SetAsBox gives Box2D's exact box, the same as a box made directly on Box2D.
        float angle = (ex.y == 0 && ex.x > 0) ? 0.0f : std::atan2(ex.y, ex.x);
        // A 1x1 box scaled by (2, 3) gets half extents 1 and 1.5.
        poly.SetAsBox(h.x * sx, h.y * sy, B(m.Apply(o)), angle);
        out.emplace_back(poly);
        return;
    }
    // Under skew the box becomes a parallelogram, so its four corners are mapped one by one.
    Vector2 pts[4] = {m.Apply(o + Vector2(-h.x, -h.y)), m.Apply(o + Vector2(h.x, -h.y)),
                      m.Apply(o + Vector2(h.x, h.y)), m.Apply(o + Vector2(-h.x, h.y))};
    if (MakePolygon(pts, 4, poly)) out.emplace_back(poly);
}

void CircleCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
    // Box2D has no ellipses, so the larger axis scale is used: radius 0.5 under scale (2, 3)
    // becomes 1.5.
    float s = std::max(ScaleOf(m, {1, 0}), ScaleOf(m, {0, 1}));
    float r = std::fabs(radius_) * s;
    if (r < b2_linearSlop) return;
    b2CircleShape c;
    c.m_p = B(m.Apply(offset()));
    c.m_radius = r;
    out.emplace_back(c);
}

void CapsuleCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    Vector2 axis = vertical ? Vector2(0, 1) : Vector2(1, 0);
    Vector2 perp = vertical ? Vector2(1, 0) : Vector2(0, 1);
    float across = std::fabs(vertical ? size_.x : size_.y) * ScaleOf(m, perp);
    float along = std::fabs(vertical ? size_.y : size_.x) * ScaleOf(m, axis);
    float r = across * 0.5f;
    if (r < b2_linearSlop) return;
    Vector2 c = m.Apply(offset());
    float half = std::max(0.0f, along * 0.5f - r);
    Vector2 dir = m.ApplyLinear(axis).normalized();
    // With hardly any straight part a single circle is enough. A vertical 2x1 capsule has r = 1
    // and half = 0, and becomes a circle of radius 1.
    if (half < kMinSide || dir.sqrMagnitude() == 0) {
        b2CircleShape circle;
        circle.m_p = B(c);
        circle.m_radius = std::max(r, along * 0.5f);
        out.emplace_back(circle);
        return;
    }
    // Taken at right angles to the mapped direction instead of mapping perp, so the middle part
    // stays a rectangle even when the map is skewed.
    Vector2 n{-dir.y, dir.x};
    Vector2 e1 = c + dir * half, e0 = c - dir * half;
    Vector2 pts[4] = {e0 - n * r, e0 + n * r, e1 + n * r, e1 - n * r};
    b2PolygonShape poly;
    if (MakePolygon(pts, 4, poly)) out.emplace_back(poly);
    for (Vector2 e : {e0, e1}) {
        b2CircleShape circle;
        circle.m_p = B(e);
        circle.m_radius = r;
        out.emplace_back(circle);
    }
}

void PolygonCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
    if (points_.size() < 3) return;
    std::vector<Vector2> local;
    local.reserve(points_.size());
    for (Vector2 p : points_) local.push_back(p + offset());
    std::vector<std::vector<Vector2>> pieces;
    // Splitting happens before mapping; an affine map keeps convex pieces convex, and MakePolygon
    // accepts the reversed winding of a mirrored one.
    physics_detail::DecomposePolygon(local, pieces);
    Vector2 pts[b2_maxPolygonVertices];
    for (const auto& piece : pieces) {
        int n = static_cast<int>(piece.size());
        // The pieces fit into pts because DecomposePolygon limits them to b2_maxPolygonVertices.
        for (int i = 0; i < n; ++i) pts[i] = m.Apply(piece[i]);
        b2PolygonShape poly;
        if (MakePolygon(pts, n, poly)) out.emplace_back(poly);
    }
}

void EdgeCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
    // An open chain: n points give n - 1 segments, and the last is not joined to the first.
    // Writing i + 1 < size avoids the unsigned wrap that size - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Vector2 a = m.Apply(points_[i] + offset()), b = m.Apply(points_[i + 1] + offset());
        if ((b - a).magnitude() < kMinSide) continue;
        b2EdgeShape e;
        // Two-sided edges collide from both sides, so the order of the points does not matter.
        e.SetTwoSided(B(a), B(b));
        out.emplace_back(e);
    }
}

// ---------------------------------------------------------------------------------------------
// convex decomposition: ear clipping, then merging neighbours while the result stays convex

namespace physics_detail {

namespace {
// Expects a counter-clockwise triangle. Points on its border count as inside, so an ear that
// touches another vertex is refused.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
// Every corner must turn left; the small tolerance lets nearly straight corners pass. The vertices
// must be in counter-clockwise order.
bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& v) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = v[poly[i]], b = v[poly[(i + 1) % n]], c = v[poly[(i + 2) % n]];
        if (Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}
}  // namespace

// Fills pieces with convex, counter-clockwise polygons, or leaves it empty when fewer than three
// useful points remain.
void DecomposePolygon(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    // Drop repeated and collinear points.
    std::vector<Vector2> v;
    for (Vector2 p : outline)
        if (v.empty() || (p - v.back()).sqrMagnitude() > 1e-12f) v.push_back(p);
    while (v.size() > 1 && (v.front() - v.back()).sqrMagnitude() <= 1e-12f) v.pop_back();
    // After an erase the index stays, since the next corner has moved into its place.
    for (size_t i = 0; v.size() >= 3 && i < v.size();) {
        Vector2 a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
        if (std::fabs(Cross(b - a, c - b)) <= 1e-9f * std::max(1.0f, (c - a).sqrMagnitude())) v.erase(v.begin() + i);
        else ++i;
    }
    if (v.size() < 3) return;
    float area = 0;
    // A negative sum means clockwise; the outline is then reversed, because the ear and convexity
    // tests assume counter-clockwise order.
    for (size_t i = 0; i < v.size(); ++i) area += Cross(v[i], v[(i + 1) % v.size()]);
    if (area < 0) std::reverse(v.begin(), v.end());
    std::vector<int> all(v.size());
    for (size_t i = 0; i < v.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<std::vector<int>> polys;
    // An outline that is already convex and small enough is kept whole.
    if (v.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(all, v)) {
        polys.push_back(all);
    } else {
        // Ear clipping.
        std::vector<int> rest = all;
        int guard = 0;
        while (rest.size() > 3 && guard < 100000) {
            ++guard;
            bool clipped = false;
            size_t n = rest.size();
            for (size_t i = 0; i < n; ++i) {
                // The ear candidate is the triangle of a vertex and its two neighbours in the
                // remaining outline. It can be cut off if it turns left and no other remaining
                // vertex lies in it.
                int ia = rest[(i + n - 1) % n], ib = rest[i], ic = rest[(i + 1) % n];
                Vector2 a = v[ia], b = v[ib], c = v[ic];
                if (Cross(b - a, c - b) <= 0) continue;  // reflex
                bool inside = false;
                for (int j : rest) {
                    if (j == ia || j == ib || j == ic) continue;
                    if (PointInTriangle(v[j], a, b, c)) { inside = true; break; }
                }
                if (inside) continue;
                polys.push_back({ia, ib, ic});
                rest.erase(rest.begin() + i);
                clipped = true;
                // The erase makes n and the index stale, so the search starts again on the shorter
                // outline.
                break;
            }
            if (!clipped) break;  // not a simple polygon: keep what was found
        }
        if (rest.size() == 3) polys.push_back(rest);
        // Merge triangles that share an edge while the union stays convex and small enough.
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t p = 0; p < polys.size() && !merged; ++p) {
                for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
                    const auto& P = polys[p];
                    const auto& Q = polys[q];
                    // The two shared vertices are counted once: two triangles give 3 + 3 - 2 = 4.
                    if (P.size() + Q.size() - 2 > static_cast<size_t>(b2_maxPolygonVertices)) continue;
                    for (size_t i = 0; i < P.size() && !merged; ++i) {
                        int u = P[i], w = P[(i + 1) % P.size()];
                        for (size_t j = 0; j < Q.size(); ++j) {
                            // Both polygons run counter-clockwise, so the shared edge appears in
                            // opposite directions in them.
                            if (Q[j] != w || Q[(j + 1) % Q.size()] != u) continue;
                            // P: ... u w ...; Q: ... w u ...; the union goes round P from w to u,
                            // then round Q from u to w.
                            std::vector<int> U;
                            for (size_t k = 0; k < P.size(); ++k) U.push_back(P[(i + 1 + k) % P.size()]);
                            for (size_t k = 2; k < Q.size(); ++k) U.push_back(Q[(j + k) % Q.size()]);
                            // For P = {0, 1, 2} and Q = {0, 2, 3} the shared edge is 2-0 and the
                            // union is {0, 1, 2, 3}. It replaces P only if it is convex.
                            if (IsConvex(U, v)) {
                                polys[p] = U;
                                polys.erase(polys.begin() + q);
                                // Ends all the loops over the changed list, and the outer loop
                                // scans again from the start, since the larger polygon may merge
                                // further.
                                merged = true;
                            }
                            break;
                        }
                    }
                }
            }
        }
    }
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int i : poly) piece.push_back(v[i]);
        pieces.push_back(std::move(piece));
    }
}

bool UsableShape(const ShapeVariant& shape) {
    // A million units from the body's origin: areas and inertias stay well inside float's range.
    constexpr float kFar = 1e6f;
    // Comparisons with NaN are false, so a NaN coordinate is rejected along with the distant ones.
    auto ok = [](b2Vec2 v) { return std::fabs(v.x) <= kFar && std::fabs(v.y) <= kFar; };
    if (auto* p = std::get_if<b2PolygonShape>(&shape)) {
        for (int i = 0; i < p->m_count; ++i)
            if (!ok(p->m_vertices[i])) return false;
        return p->m_count >= 3 && ok(p->m_centroid);
    }
    if (auto* c = std::get_if<b2CircleShape>(&shape)) return ok(c->m_p) && c->m_radius <= kFar;
    auto* e = std::get_if<b2EdgeShape>(&shape);
    return e && ok(e->m_vertex1) && ok(e->m_vertex2);
}

}  // namespace physics_detail

}  // namespace vb
