// Shared set-up for the physics tests: objects with bodies and colliders, and probes that record
// their callbacks.
#pragma once
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/fixture.h"

namespace vbtest {

// The parent is set before the position, so pos is applied through set_position with the parent
// already in place and is not a local offset.
inline vb::GameObject* Obj(const std::string& name, vb::Vector3 pos = {}, vb::Transform* parent = nullptr) {
    vb::GameObject* g = vb::GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->set_position(pos);
    return g;
}

inline vb::Rigidbody2D* Body(vb::GameObject* g, vb::RigidbodyType2D t = vb::RigidbodyType2D::Dynamic) {
    auto* rb = g->AddComponent<vb::Rigidbody2D>();
    rb->set_bodyType(t);
    return rb;
}

inline vb::BoxCollider2D* Box(vb::GameObject* g, vb::Vector2 size = {1, 1}) {
    auto* c = g->AddComponent<vb::BoxCollider2D>();
    c->set_size(size);
    return c;
}

inline vb::CircleCollider2D* Circle(vb::GameObject* g, float r = 0.5f) {
    auto* c = g->AddComponent<vb::CircleCollider2D>();
    c->set_radius(r);
    return c;
}

// A static floor whose top is at y = 0.
inline vb::BoxCollider2D* Floor(float width = 100) {
    // The box is 1 high and centred at y = -0.5, so it spans -1 to 0. It gets no Rigidbody2D,
    // which keeps it static.
    return Box(Obj("Floor", {0, -0.5f}), {width, 1});
}

// One recorded callback. Trigger callbacks have no Collision2D, so they fill only what, self,
// other and step; otherObject stays empty and contactCount stays 0.
struct ContactEvent {
    std::string what;    // "CollisionEnter", "TriggerStay", ...
    std::string self;    // receiving object
    std::string other;   // the other collider's object
    std::string otherObject;  // Collision2D::gameObject: the other body's object
    vb::Vector2 relativeVelocity;
    int contactCount = 0;
    vb::Vector2 normal;
    vb::Vector2 point;
    // StepCounter() at the time of the callback. It advances only while a StepCounterProbe is
    // running.
    uint64_t step = 0;
};
// Returned by reference, so a test can also clear the list between phases.
std::vector<ContactEvent>& Events();
uint64_t& StepCounter();
// An empty self matches each receiver; a name keeps only the events that object received.
int CountEvents(const std::string& what, const std::string& self = "");

// Each callback passes its own label to Rec or RecT, which append to Events().
class ContactProbe : public vb::Behaviour {
    VB_COMPONENT(ContactProbe, vb::Behaviour)
public:
    void OnCollisionEnter2D(vb::Collision2D& c) override { Rec("CollisionEnter", c); }
    void OnCollisionStay2D(vb::Collision2D& c) override { Rec("CollisionStay", c); }
    void OnCollisionExit2D(vb::Collision2D& c) override { Rec("CollisionExit", c); }
    void OnTriggerEnter2D(vb::Collider2D* o) override { RecT("TriggerEnter", o); }
    void OnTriggerStay2D(vb::Collider2D* o) override { RecT("TriggerStay", o); }
    void OnTriggerExit2D(vb::Collider2D* o) override { RecT("TriggerExit", o); }
    void FixedUpdate() override {}

private:
    void Rec(const char* what, vb::Collision2D& c);
    void RecT(const char* what, vb::Collider2D* o);
};

// Counts physics steps.
class StepCounterProbe : public vb::Behaviour {
    VB_COMPONENT(StepCounterProbe, vb::Behaviour)
public:
    // Each live probe adds one, so two of them would count every fixed step twice.
    void FixedUpdate() override { ++StepCounter(); }
};

}  // namespace vbtest
