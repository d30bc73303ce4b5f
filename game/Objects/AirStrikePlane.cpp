/*
 * Moves the plane each frame while a coroutine drops the bombs. By default they fall from 0.75 s
 * to 1.75 s, within the 2.5 s flight; the drops end with the plane, so a longer row would be cut
 * short.
 */
#include "game/Objects/AirStrikePlane.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(AirStrikePlane);

void AirStrikePlane::Start() {
    StartCoroutine(Drop());
    Destroy(gameObject(), flightTime);
}

void AirStrikePlane::Update() {
    transform()->set_position(transform()->position() + transform()->right() * (speed * Time::deltaTime()));
}

Routine AirStrikePlane::Drop() {
    co_await WaitForSeconds(firstDrop);
    for (int i = 0; i < bombCount; ++i) {
        if (GameObject* tmpl = bombPrefab.get()) {
            Transform* bay = dropPoint ? dropPoint.get() : transform();
            if (Instantiate(tmpl, bay->position(), Quaternion::identity())) ++dropped_;
        }
        co_await WaitForSeconds(dropInterval);
    }
}

}  // namespace game
