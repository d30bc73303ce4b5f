/*
 * Starts the particles on a press outside the interface and stops them on release.
 */
#include "game/Objects/Wind.h"

#include "engine/core/registration.h"
#include "game/Objects/ToolPointer.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Wind);

void Wind::Update() {
    ParticleSystem* ps = particles.get();
    if (!ps) return;
    // Stopping in each frame with another instrument chosen ends the wind even if the tool changes
    // in mid-press.
    if (GameManager::instrNum != Instrument) {
        ps->Stop();
        return;
    }
    if (ToolPointer::Pressed() && !ToolPointer::OverInterface()) ps->Play();
    else if (ToolPointer::Released()) ps->Stop();
}

}  // namespace game
