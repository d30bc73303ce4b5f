/*
 * Hands the first two entries of the button's template list to the placing service that the called
 * method serves. Both entry points fetch their templates through Pair, so a list that is too short
 * stops either of them before anything is armed.
 */
#include "game/Objects/TwoItemsPlace.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/Battle/BattleMode.h"

namespace game {
using namespace vb;

VB_REGISTER(TwoItemsPlace);

bool TwoItemsPlace::Pair(GameObject*& a, GameObject*& b) const {
    // Only the count is checked: a list of three still yields entries 0 and 1, and the outputs
    // stay untouched on failure.
    if (objects.size() < 2) {
        Debug::LogWarning("TwoItemsPlace: {0} needs two objects, has {1}", gameObject()->name(),
                          static_cast<int>(objects.size()));
        return false;
    }
    a = objects[0].get();
    b = objects[1].get();
    return true;
}

// ---- the sandbox ----

void TwoItemsPlace::PlaceObjects() {
    GameManager* manager = gm ? gm.get() : GameManager::Instance();
    GameObject *a = nullptr, *b = nullptr;
    // A missing manager ends the call silently, before Pair can warn about the list.
    if (!manager || !Pair(a, b)) return;
    manager->PlaceObjects(a, b);
}

// ---- the two-team battle ----

void TwoItemsPlace::PlaceBattleObjects() {
    GameObject *a = nullptr, *b = nullptr;
    if (!bm) {
        Debug::LogWarning("TwoItemsPlace: {0} has no battle controller", gameObject()->name());
        return;
    }
    if (!Pair(a, b)) return;
    bm->PlaceObjects(a, b);
}

}  // namespace game
