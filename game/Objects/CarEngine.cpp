#include "game/Objects/CarEngine.h"

#include "engine/core/registration.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(CarEngine);

void CarEngine::Start() { audioSource = GetComponent<AudioSource>(); }

void CarEngine::ActivateEngine() {
    launch = !launch;
    EventManager::SendActivateStateObject(launch);
}

void CarEngine::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) return;
    if (Rigidbody2D* wheel = wheelRb.get()) wheel->AddTorque(reverse ? force : -force);
    // PlaySound starts the clip only while the source is silent, so the engine sound repeats.
    if (audioSource && !sounds.empty()) PlaySound(0);
}

}  // namespace game
