// The day-and-night prop: its switch turns the night overlay on and off, and every such prop shows the
// overlay's state. Night falls when the first one is placed in daylight.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Props_DayNight : public ObjectA {
    VB_COMPONENT(Props_DayNight, ObjectA)
public:
    bool launch = false;  // night is on
    VB_FIELDS(launch)

    // Inverts the state and applies it to the overlay.
    void ActivateEngine();
    // Hands the state to the overlay, when there is one.
    void ApplyState();
    // The overlay announced a change.
    void OnDarknessChanged(bool isActive);
    // Takes the overlay's state (a designer command).
    void SyncFromDarkness();
    VB_METHODS(ActivateEngine, ApplyState, SyncFromDarkness)

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
