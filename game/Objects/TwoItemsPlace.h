// A spawn-menu button that hands two variants of one item to the placing code: in the sandbox an item
// and its mirrored variant (the game manager arms the one that matches the mirror switch), in the
// two-team battle the left and the right unit of the next tap.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "game/world/GameManager.h"

namespace game {

class BattleMode;

class TwoItemsPlace : public vb::Behaviour {
    VB_COMPONENT(TwoItemsPlace, vb::Behaviour)
public:
    vb::Ref<GameManager> gm;                    // none: the scene's game manager
    vb::Ref<BattleMode> bm;                     // the battle's controller
    std::vector<vb::Ref<vb::GameObject>> objects;  // the two templates
    VB_FIELDS(gm, bm, objects)

    // ---- the sandbox ----
    // Arms the first template, or the second when placing is mirrored.
    void PlaceObjects();

    // ---- the two-team battle ----
    // Arms the first template for the left half and the second for the right half of the battle.
    void PlaceBattleObjects();

    VB_METHODS(PlaceObjects, PlaceBattleObjects)

private:
    // The two templates, or false (with a warning) when the button has fewer than two.
    bool Pair(vb::GameObject*& a, vb::GameObject*& b) const;
};

}  // namespace game
