// Pointer callbacks on colliders: OnMouseDown when the primary pointer goes down over a collider,
// OnMouseDrag every following frame while it is held (wherever it is), OnMouseUp when it is released;
// all three to the behaviours of the pressed collider's object.
//
// Picking: among the colliders containing the pointer's world point (every layer but 2, triggers
// included) whose object has a pointer handler, the nearest to the camera (smallest z) wins, and of
// equally near ones the newest.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace vb {

namespace {

bool HasPointerHandler(GameObject* go) {
    for (Component* c : go->components())
        if ((c->GetType().callbacks & kCbPointer) && c->isActiveAndEnabled()) return true;
    return false;
}

void Send(GameObject* go, void (Component::*m)(), const char* what) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : go->components())
        if (c->GetType().callbacks & kCbPointer) targets.emplace_back(c);
    for (const Ref<Component>& t : targets) {
        Component* c = t.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            (c->*m)();
        } catch (const std::exception& e) {
            Engine::ReportException(&e, what);
        } catch (...) {
            Engine::ReportException(nullptr, what);
        }
    }
}

}  // namespace

Collider2D* PhysicsWorld::PickCollider(Vector2 point) {
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(point, Physics2D::DefaultRaycastLayers);
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : hits) {  // creation order, so a later one of equal depth is newer
        if (!HasPointerHandler(c->gameObject())) continue;
        float z = c->transform()->position().z;
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

void PhysicsWorld::PointerCallbacks() {
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    if (down) {
        pressed_ = nullptr;
        if (Camera* cam = Camera::main()) {
            Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
            if (Collider2D* c = PickCollider(Vector2(w.x, w.y))) {
                pressed_ = c->gameObject();
                Send(pressed_.get(), &Component::OnMouseDown, "OnMouseDown");
            }
        }
    } else if (held && pressed_) {
        Send(pressed_.get(), &Component::OnMouseDrag, "OnMouseDrag");
    }
    if (up && pressed_) {
        GameObject* go = pressed_.get();
        pressed_ = nullptr;
        Send(go, &Component::OnMouseUp, "OnMouseUp");
    }
}

}  // namespace vb
