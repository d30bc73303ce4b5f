// A spawn-menu button that hands two templates at once to the placing code: in the two-team battle
// the left and the right unit of the next tap.
#pragma once
#include <vector>

#include "engine/core/engine.h"

namespace game {

class GameManager;
class BattleMode;

class TwoItemsPlace : public vb::Behaviour {
    VB_COMPONENT(TwoItemsPlace, vb::Behaviour)
public:
    vb::Ref<GameManager> gm;
    vb::Ref<BattleMode> bm;
    std::vector<vb::Ref<vb::GameObject>> objects;
    VB_FIELDS(gm, bm, objects)

    // Arms the first template for the left half and the second for the right half of the battle.
    void PlaceBattleObjects();
    VB_METHODS(PlaceBattleObjects)
};

}  // namespace game
