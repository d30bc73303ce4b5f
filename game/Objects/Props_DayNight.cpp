#include "game/Objects/Props_DayNight.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(Props_DayNight);

// The night overlay is reached through its static instance, state and change event; without one in
// the scene the prop only keeps its own state.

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
