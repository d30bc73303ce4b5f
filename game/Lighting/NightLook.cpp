#include "game/Lighting/NightLook.h"

#include "engine/core/registration.h"
#include "game/Lighting/DarknessOverlay.h"

namespace game {
using namespace vb;

VB_REGISTER(NightLook);

void NightLook::OnEnable() {
    if (DarknessOverlay* o = DarknessOverlay::Instance(); o && !DarknessOverlay::IsActive()) o->SetDarkness(true);
}

void NightLook::Start() { OnEnable(); }

void NightLook::OnDisable() {
    // Only the scene's live overlay: when the scene itself goes, there is nothing to switch back.
    if (DarknessOverlay* o = DarknessOverlay::Instance(); o && DarknessOverlay::IsActive()) o->SetDarkness(false);
}

}  // namespace game
