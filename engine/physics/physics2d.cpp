/*
 * Answers overlap queries and ray casts against the Box2D world, and passes the global physics
 * settings on to that world. Each query syncs the transforms first, then narrows the candidates
 * with Box2D's tree, filters them through Keep and tests the exact shapes. Overlap queries all run
 * through Collect, which yields each collider once in creation order, while ray casts run through
 * CastRay and come out nearest first. Both mark colliders with a per-query stamp, so a collider
 * with several fixtures is not reported twice. Without a world, queries find nothing, setters do
 * nothing and getters return defaults.
 */
#include "engine/physics/physics2d.h"

#include "engine/physics/box2d_convert_internal.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_internal.h"

namespace vb {

namespace {

using physics_detail::B;
using physics_detail::V;
using physics_detail::W;

// Casts longer than this are cut (an "infinite" ray).
constexpr float kMaxCast = 100000.0f;

// Which colliders a query keeps: a layer mask (triggers included) or a contact filter.
struct Keep {
    // Selects which one of the two members below is consulted; the other is then ignored.
    bool useFilter = false;
    int mask = Physics2D::DefaultRaycastLayers;
    ContactFilter2D filter;
    bool operator()(const Collider2D* c) const {
        int layer = c->gameObject()->layer();
        // Bit `layer` of the mask decides: mask 5 (binary 101) keeps layers 0 and 2 and drops
        // layer 1.
        if (!useFilter) return (mask >> layer) & 1;
        if (filter.IsFilteringLayerMask(layer)) return false;
        if (filter.IsFilteringTrigger(c)) return false;
        return true;
    }
};
Keep ByMask(int mask) {
    Keep k;
    k.mask = mask;
    return k;
}
Keep ByFilter(const ContactFilter2D& f) {
    Keep k;
    k.useFilter = true;
    k.filter = f;
    return k;
}

// Distance between the cores of two shapes (circles: their centres).
float CoreDistance(const b2Shape* a, int ia, const b2Transform& xa, const b2Shape* b, int ib, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a, ia);
    in.proxyB.Set(b, ib);
    in.transformA = xa;
    in.transformB = xb;
    // Radii are left out here, so callers add RoundRadius themselves. A point 0.4 from the centre
    // of a circle of radius 0.5 gives 0.4, which the caller compares with 0.5.
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache to warm-start, so the count must be zeroed or it would start from
    // uninitialised data.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

// Polygons and edges also carry a small m_radius, the skin Box2D uses for contacts. It counts as 0
// here so that queries measure against the real outline.
float RoundRadius(const b2Shape* s) { return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f; }

// Every collider with a fixture that `test` accepts, once, sorted by creation order.
template <class Test>
void Collect(PhysicsWorld& w, const b2AABB& box, const Keep& keep, const Collider2D* skip, const b2Body* skipBody,
             Test&& test, std::vector<Collider2D*>& out) {
    // A local struct cannot capture variables, so everything the callback needs is handed over
    // through these members. The pointers refer to the arguments of Collect and are used only
    // during the QueryAABB call below.
    struct Cb : b2QueryCallback {
        PhysicsWorld* w;
        const Keep* keep;
        const Collider2D* skip;
        const b2Body* skipBody;
        // Test must deduce to a plain type, since a pointer to a reference is ill-formed. Pass the
        // test as a temporary lambda; a named one would not compile.
        Test* test;
        std::vector<Collider2D*>* out;
        uint32_t stamp;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld::ColliderOf(f);
            // Returning true tells Box2D to go on, so rejected fixtures skip only themselves and
            // do not end the query.
            if (!c || c == skip || PhysicsWorld::WasQueried(c, stamp)) return true;
            if (skipBody && f->GetBody() == skipBody) return true;
            if (!(*keep)(c)) return true;
            if (!(*test)(f)) return true;
            // Marked only after the test has passed: when one fixture of a collider misses, its
            // other fixtures still get their chance.
            PhysicsWorld::MarkQueried(c, stamp);
            out->push_back(c);
            return true;
        }
    } cb;
    cb.w = &w;
    cb.keep = &keep;
    cb.skip = skip;
    cb.skipBody = skipBody;
    cb.test = &test;
    cb.out = &out;
    // A fresh stamp for each query makes the marks of earlier queries stale without having to
    // clear them.
    cb.stamp = w.NextQueryStamp();
    // Results are appended, and only the part added by this call is sorted; entries already in the
    // vector keep their place.
    size_t first = out.size();
    if (!box.IsValid()) return;  // a query at or of a size that is not a finite number finds nothing
    w.world().QueryAABB(&cb, box);
    // The tree reports fixtures in an order of its own. Sorting by serial makes the result
    // repeatable and lets First return the earliest created collider.
    std::sort(out.begin() + first, out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

// A centre or radius that is not finite gives an invalid box, which Collect turns into an empty
// result.
b2AABB BoxAround(b2Vec2 p, float r) {
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - r, p.y - r);
    box.upperBound = b2Vec2(p.x + r, p.y + r);
    return box;
}

void PointQuery(Vector2 point, const Keep& keep, std::vector<Collider2D*>& out) {
    PhysicsWorld* w = W();
    if (!w) return;
    w->SyncTransforms();
    b2Vec2 p = B(point);
    // The box gets a small margin because a point has no extent; TestPoint then decides exactly.
    // Box2D's edge and chain shapes have no inside, so their TestPoint is false and a point query
    // does not find them.
    Collect(*w, BoxAround(p, 1e-4f), keep, nullptr, nullptr, [p](b2Fixture* f) { return f->TestPoint(p); }, out);
}

void CircleQuery(Vector2 centre, float radius, const Keep& keep, std::vector<Collider2D*>& out) {
    PhysicsWorld* w = W();
    if (!w) return;
    w->SyncTransforms();
    // A negative radius acts as 0, which makes the query a point test that can also find edges the
    // point lies on.
    radius = std::max(radius, 0.0f);
    b2CircleShape probe;
    // The probe is only the centre point; the query radius enters in the comparison below. With
    // radius 1 and a circle collider of radius 0.5, centres 1.4 apart overlap, since 1.4 <= 1.5.
    probe.m_radius = 0;
    b2Transform xp(B(centre), b2Rot(0));
    Collect(*w, BoxAround(B(centre), radius + 1e-4f), keep, nullptr, nullptr,
            [&](b2Fixture* f) {
                const b2Shape* s = f->GetShape();
                const b2Transform& xf = f->GetBody()->GetTransform();
                // A chain shape has one child per segment and each must be tested; the other
                // shapes have a single child.
                for (int i = 0; i < s->GetChildCount(); ++i)
                    if (CoreDistance(&probe, 0, xp, s, i, xf) <= radius + RoundRadius(s) + 1e-6f) return true;
                return false;
            },
            out);
}

void BoxQuery(Vector2 centre, Vector2 size, float angle, const Keep& keep, std::vector<Collider2D*>& out) {
    PhysicsWorld* w = W();
    if (!w) return;
    w->SyncTransforms();
    // Half extents; the sign of a size does not matter, so a negative size gives the same box as a
    // positive one.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    b2Transform xp(B(centre), b2Rot(angle * Mathf::Deg2Rad));
    // A box too thin for a polygon is tested as a segment or a point.
    b2PolygonShape poly;
    b2EdgeShape edge;
    b2CircleShape point;
    point.m_radius = 0;
    const b2Shape* probe;
    // Twice the Box2D slop is the smallest side treated as having thickness, 0.01 with the usual
    // slop of 0.005.
    float slop = 2.0f * b2_linearSlop;
    if (hx * 2 >= slop && hy * 2 >= slop) {
        poly.SetAsBox(hx, hy);
        poly.m_radius = 0;
        probe = &poly;
    } else if (hx * 2 >= slop || hy * 2 >= slop) {
        // The segment runs along the longer side. A size of (2, 0.001) becomes an edge from (-1,
        // 0) to (1, 0), which xp then rotates and places.
        edge.SetTwoSided(hx > hy ? b2Vec2(-hx, 0) : b2Vec2(0, -hy), hx > hy ? b2Vec2(hx, 0) : b2Vec2(0, hy));
        probe = &edge;
    } else {
        probe = &point;
    }
    // Half the diagonal, so the search box holds the query box at every angle: a size of (6, 8)
    // gives 5.
    float reach = std::sqrt(hx * hx + hy * hy);
    Collect(*w, BoxAround(B(centre), reach + 1e-4f), keep, nullptr, nullptr,
            [&](b2Fixture* f) {
                const b2Shape* s = f->GetShape();
                const b2Transform& xf = f->GetBody()->GetTransform();
                for (int i = 0; i < s->GetChildCount(); ++i) {
                    // Overlapping (or containing) convex shapes are at distance 0.
                    if (CoreDistance(probe, 0, xp, s, i, xf) <= RoundRadius(s) + 1e-6f) return true;
                }
                return false;
            },
            out);
}

// Relies on the creation order set by Collect; null means that nothing was found.
Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }

// While CastRay gathers hits, `fraction` is the share of the cast length; its last step turns it
// into a distance, which is what ToHit expects.
struct RayHit {
    Collider2D* c;
    b2Vec2 point, normal;
    float fraction;
};

// Every hit of the ray, nearest first (ties by creation order); a collider is hit once.
void CastRay(Vector2 origin, Vector2 direction, float distance, const Keep& keep, std::vector<RayHit>& hits) {
    // Cleared before the early returns, because callers pass a reused buffer that may still hold
    // the hits of an earlier cast.
    hits.clear();
    PhysicsWorld* w = W();
    if (!w) return;
    w->SyncTransforms();
    Vector2 dir = direction.normalized();
    // No direction, or a ray from or along numbers that are not finite: nothing is hit.
    if (!(dir.sqrMagnitude() > 0) || !B(origin).IsValid() || !B(dir).IsValid()) return;
    // An infinite distance becomes kMaxCast and a negative one 0. At 0 only the test at the origin
    // runs.
    float len = std::min(std::max(distance, 0.0f), kMaxCast);
    b2Vec2 p1 = B(origin);
    // Both passes share this stamp, so the ray pass recognises colliders already recorded at the
    // origin.
    uint32_t stamp = w->NextQueryStamp();
    // Colliders that hold the origin are hit at distance 0.
    {
        struct Cb : b2QueryCallback {
            const Keep* keep;
            b2Vec2 p;
            b2Vec2 n;
            uint32_t stamp;
            std::vector<RayHit>* hits;
            bool ReportFixture(b2Fixture* f) override {
                Collider2D* c = PhysicsWorld::ColliderOf(f);
                if (!c || PhysicsWorld::WasQueried(c, stamp) || !(*keep)(c) || !f->TestPoint(p)) return true;
                PhysicsWorld::MarkQueried(c, stamp);
                hits->push_back(RayHit{c, p, n, 0.0f});
                return true;
            }
        } cb;
        cb.keep = &keep;
        cb.p = p1;
        // Inside a shape there is no surface to take a normal from, so the hit faces back along
        // the ray.
        cb.n = b2Vec2(-dir.x, -dir.y);
        cb.stamp = stamp;
        cb.hits = &hits;
        w->world().QueryAABB(&cb, BoxAround(p1, 1e-4f));
    }
    // Box2D requires a ray of non-zero length, so a zero cast stops after the origin test.
    if (len > 0) {
        struct Cb : b2RayCastCallback {
            const Keep* keep;
            uint32_t stamp;
            std::vector<RayHit>* hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                Collider2D* c = PhysicsWorld::ColliderOf(f);
                // -1 makes Box2D ignore this fixture and continue with the ray unclipped.
                if (!c || !(*keep)(c)) return -1.0f;
                // A false result means the collider already has an entry, which is replaced only
                // by a nearer hit: 0.6 followed by 0.3 leaves 0.3. An origin hit has fraction 0
                // and so is never replaced.
                if (!PhysicsWorld::MarkQueried(c, stamp)) {
                    for (RayHit& h : *hits)
                        if (h.c == c && fraction < h.fraction) h = RayHit{c, point, normal, fraction};
                    return 1.0f;
                }
                hits->push_back(RayHit{c, point, normal, fraction});
                // Returning 1 keeps the full ray length. Returning `fraction` would clip the ray
                // and lose the farther hits that RaycastAll needs.
                return 1.0f;
            }
        } cb;
        cb.keep = &keep;
        cb.stamp = stamp;
        cb.hits = &hits;
        w->world().RayCast(&cb, p1, B(origin + dir * len));
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.c->serial() < b.c->serial();
    });
    for (RayHit& h : hits) h.fraction *= len;  // now a distance
}

RaycastHit2D ToHit(const RayHit& h, float castLength) {
    RaycastHit2D r;
    r.collider = h.c;
    r.rigidbody = h.c->attachedRigidbody();
    // The object hit is the body's, or the collider's own when it has no body.
    r.transform = r.rigidbody ? r.rigidbody->transform() : h.c->transform();
    r.point = V(h.point);
    r.normal = V(h.normal);
    r.distance = h.fraction;
    // Relative to the length the caller asked for, not the capped one: a hit at 2 on a cast of 8
    // gives 0.25. Zero and infinite casts have no meaningful share and report 0.
    r.fraction = castLength > 0 && std::isfinite(castLength) ? h.fraction / castLength : 0.0f;
    return r;
}

// One buffer per thread, kept to avoid allocating on each cast. The next cast on the same thread
// overwrites it, so callers convert the hits before returning and must not keep the reference.
std::vector<RayHit>& Scratch() {
    static thread_local std::vector<RayHit> v;
    return v;
}

}  // namespace

// A null collider is never filtered out here.
bool ContactFilter2D::IsFilteringTrigger(const Collider2D* c) const { return !useTriggers && c && c->isTrigger(); }

// ---------------------------------------------------------------------------------------------

namespace Physics2D {

Vector2 gravity() { return W() ? W()->gravity() : Vector2(0, -9.81f); }
void set_gravity(Vector2 g) {
    if (W()) W()->set_gravity(g);
}
int velocityIterations() { return W() ? W()->velocityIterations() : 8; }
int positionIterations() { return W() ? W()->positionIterations() : 3; }

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!W() || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // Nothing to do when the pair already has the wanted state, which also saves refiltering
    // everything.
    if (W()->LayersCollide(layer1, layer2) == !ignore) return;
    W()->SetLayersCollide(layer1, layer2, !ignore);
    W()->RefilterAll();
}
bool GetIgnoreLayerCollision(int layer1, int layer2) {
    // Without a world or with a layer outside 0 to 31 the pair reads as not ignored.
    if (!W() || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !W()->LayersCollide(layer1, layer2);
}
int GetLayerCollisionMask(int layer) {
    if (!W() || layer < 0 || layer > 31) return 0;
    // The mask is unsigned inside the world, so a layer that collides with all 32 layers comes
    // back as -1.
    return static_cast<int>(W()->LayerMaskOf(layer));
}
void SetLayerCollisionMask(int layer, int mask) {
    if (!W() || layer < 0 || layer > 31) return;
    // Replaces the layer's whole mask, unlike IgnoreLayerCollision, which changes a single pair.
    // Refiltering has to come after the change to work from the new mask.
    W()->SetLayerMaskOf(layer, static_cast<uint32_t>(mask));
    W()->RefilterAll();
}

void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (W()) W()->IgnorePair(a, b, ignore);
}
bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) { return W() && W()->PairIgnored(a, b); }

void SyncTransforms() {
    if (W()) W()->SyncTransforms();
}

Collider2D* OverlapPoint(Vector2 point, int layerMask) { return First(OverlapPointAll(point, layerMask)); }
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    PointQuery(point, ByMask(layerMask), out);
    return out;
}
int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    // Collect appends, so without this the old contents would stay and be counted in the return
    // value.
    results.clear();
    PointQuery(point, ByFilter(filter), results);
    return static_cast<int>(results.size());
}

Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask) {
    return First(OverlapCircleAll(centre, radius, layerMask));
}
std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    CircleQuery(centre, radius, ByMask(layerMask), out);
    return out;
}
int OverlapCircle(Vector2 centre, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    results.clear();
    CircleQuery(centre, radius, ByFilter(filter), results);
    return static_cast<int>(results.size());
}

Collider2D* OverlapBox(Vector2 centre, Vector2 size, float angle, int layerMask) {
    return First(OverlapBoxAll(centre, size, angle, layerMask));
}
std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    BoxQuery(centre, size, angle, ByMask(layerMask), out);
    return out;
}
int OverlapBox(Vector2 centre, Vector2 size, float angle, const ContactFilter2D& filter,
               std::vector<Collider2D*>& results) {
    results.clear();
    BoxQuery(centre, size, angle, ByFilter(filter), results);
    return static_cast<int>(results.size());
}

int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    results.clear();
    PhysicsWorld* w = W();
    if (!w || !collider) return 0;
    w->SyncTransforms();
    const auto& mine = collider->native().fixtures;
    // Without fixtures there is neither a shape to test nor a body to take the transform from.
    if (mine.empty()) return 0;
    const b2Body* own = mine.front()->GetBody();
    // With a rigidbody, its other colliders are skipped too, as they share the body; without one,
    // only the collider itself is left out.
    const b2Body* skipBody = collider->attachedRigidbody() ? own : nullptr;
    Keep keep = ByFilter(filter);
    b2AABB box;
    bool any = false;
    for (b2Fixture* f : mine) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, own->GetTransform(), i);
            // The first box is copied because `box` starts uninitialised; later ones widen it
            // until it spans every child of every fixture.
            if (!any) box = a;
            else box.Combine(a);
            any = true;
        }
    }
    Collect(*w, box, keep, collider, skipBody,
            [&](b2Fixture* f) {
                const b2Shape* s = f->GetShape();
                const b2Transform& xf = f->GetBody()->GetTransform();
                // Each child of this collider is tested against each child of the candidate, and
                // the first pair that touches settles it.
                for (b2Fixture* m : mine) {
                    const b2Shape* ms = m->GetShape();
                    for (int i = 0; i < ms->GetChildCount(); ++i)
                        for (int j = 0; j < s->GetChildCount(); ++j)
                            if (CoreDistance(ms, i, own->GetTransform(), s, j, xf) <=
                                RoundRadius(ms) + RoundRadius(s) + 1e-6f)
                                return true;
                }
                return false;
            },
            results);
    return static_cast<int>(results.size());
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto& hits = Scratch();
    CastRay(origin, direction, distance, ByMask(layerMask), hits);
    // The hits are sorted, so the front one is the nearest; a miss returns a default RaycastHit2D.
    return hits.empty() ? RaycastHit2D{} : ToHit(hits.front(), distance);
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto& hits = Scratch();
    CastRay(origin, direction, distance, ByMask(layerMask), hits);
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (const RayHit& h : hits) out.push_back(ToHit(h, distance));
    return out;
}

int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
            float distance) {
    auto& hits = Scratch();
    CastRay(origin, direction, distance, ByFilter(filter), hits);
    // The span is never overrun: 5 hits into a span of 3 keep the 3 nearest and return 3. Elements
    // past the returned count are left untouched.
    size_t n = std::min(hits.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = ToHit(hits[i], distance);
    return static_cast<int>(n);
}

int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
            float distance) {
    auto& hits = Scratch();
    CastRay(origin, direction, distance, ByFilter(filter), hits);
    // Unlike the span overload, this one replaces the whole content and grows to hold every hit.
    results.clear();
    for (const RayHit& h : hits) results.push_back(ToHit(h, distance));
    return static_cast<int>(results.size());
}

}  // namespace Physics2D

}  // namespace vb
