/*
 * Writes the global time scale, 0 on opening and 1 on closing, then switches its own object.
 */
#include "game/world/Panel.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(Panel);

void Panel::ActivatePanel() {
    Time::set_timeScale(0);
    gameObject()->SetActive(true);
}

void Panel::ClosePanel() {
    Time::set_timeScale(1);
    gameObject()->SetActive(false);
}

}  // namespace game
