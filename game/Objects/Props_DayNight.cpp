#include "game/Objects/Props_DayNight.h"

#include "engine/core/registration.h"
#include "game/Lighting/DarknessOverlay.h"

namespace game {
using namespace vb;

VB_REGISTER(Props_DayNight);

// The night overlay is reached through its static instance, state and change event; without one in
// the scene the prop only keeps its own state.

void Props_DayNight::Start() {
    launch = true;
    // Night falls when the first such prop is placed in daylight.
    if (!DarknessOverlay::IsActive()) ApplyState();
}

// Every day-and-night prop shows the overlay's state.
void Props_DayNight::OnEnable() { DarknessOverlay::OnDarknessChanged.Add(this, &Props_DayNight::OnDarknessChanged); }

void Props_DayNight::OnDisable() {
    DarknessOverlay::OnDarknessChanged.Remove(this, &Props_DayNight::OnDarknessChanged);
}

void Props_DayNight::ActivateEngine() {
    launch = !launch;
    ApplyState();
}

void Props_DayNight::ApplyState() {
    if (DarknessOverlay* overlay = DarknessOverlay::Instance()) overlay->SetDarkness(launch);
}

void Props_DayNight::OnDarknessChanged(bool isActive) { launch = isActive; }

void Props_DayNight::SyncFromDarkness() { launch = DarknessOverlay::IsActive(); }

}  // namespace game
