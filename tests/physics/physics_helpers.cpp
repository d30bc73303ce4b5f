/*
 * Gathers physics callbacks into one list shared by the whole program, which tests read directly
 * or count by label and receiver. Each record is stamped with the shared step count. Nothing here
 * empties the list or resets the count, so both carry over until a caller does it.
 */
#include "physics_helpers.h"

#include "engine/core/registration.h"

namespace vbtest {

VB_REGISTER(ContactProbe);
VB_REGISTER(StepCounterProbe);

std::vector<ContactEvent>& Events() {
    static std::vector<ContactEvent> e;
    return e;
}
uint64_t& StepCounter() {
    static uint64_t n = 0;
    return n;
}

int CountEvents(const std::string& what, const std::string& self) {
    int n = 0;
    for (const auto& e : Events())
        if (e.what == what && (self.empty() || e.self == self)) ++n;
    return n;
}

void ContactProbe::Rec(const char* what, vb::Collision2D& c) {
    ContactEvent e;
    e.what = what;
    e.self = gameObject()->name();
    e.other = c.collider->gameObject()->name();
    e.otherObject = c.gameObject->name();
    e.relativeVelocity = c.relativeVelocity;
    e.contactCount = c.contactCount;
    // GetContact(0) needs at least one contact; without one, normal and point keep their
    // default-constructed values.
    if (c.contactCount > 0) {
        e.normal = c.GetContact(0).normal;
        e.point = c.GetContact(0).point;
    }
    e.step = StepCounter();
    Events().push_back(e);
}

void ContactProbe::RecT(const char* what, vb::Collider2D* o) {
    ContactEvent e;
    e.what = what;
    e.self = gameObject()->name();
    e.other = o->gameObject()->name();
    e.step = StepCounter();
    Events().push_back(e);
}

}  // namespace vbtest
