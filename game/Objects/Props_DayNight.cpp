#include "game/Objects/Props_DayNight.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(Props_DayNight);

// The night overlay comes with the lighting. Until the game has it, the prop keeps its own state:
// ApplyState and SyncFromDarkness have no overlay to reach, and no change event calls OnDarknessChanged.

void Props_DayNight::Start() {
    launch = true;
    ApplyState();
}

void Props_DayNight::ActivateEngine() {
    launch = !launch;
    ApplyState();
}

void Props_DayNight::ApplyState() {}

void Props_DayNight::OnDarknessChanged(bool isActive) { launch = isActive; }

void Props_DayNight::SyncFromDarkness() {}

}  // namespace game
