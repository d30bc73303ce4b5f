#include "game/Objects/TwoItemsPlace.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/Battle/BattleMode.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(TwoItemsPlace);

void TwoItemsPlace::PlaceBattleObjects() {
    BattleMode* mode = bm.get();
    if (!mode || objects.size() < 2) {
        Debug::LogWarning("[TwoItemsPlace] {0}: needs a battle controller and two templates", name());
        return;
    }
    mode->PlaceObjects(objects[0].get(), objects[1].get());
}

}  // namespace game
