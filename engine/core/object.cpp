/*
 * Gives each object an increasing id and a life record, which the destructor marks dead and clears
 * before passing it to Release.
 */
#include "engine/core/object.h"

#include "engine/core/reflection.h"

namespace vb {

const TypeInfo& Object::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Object";
        return t;
    }();
    return info;
}

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : id_(g_nextInstanceId++), life_(new detail::Life{this, 1, true}) {}
Object::~Object() {
    life_->alive = false;
    life_->obj = nullptr;
    detail::Release(life_);
}
// The object itself stays in place, and the record still points to it.
void Object::MarkDead() { life_->alive = false; }

}  // namespace vb
