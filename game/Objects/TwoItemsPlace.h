// A spawn-menu button that hands two variants of one item to the placing code: in the sandbox an item
// and its mirrored variant (the game manager arms the one that matches the mirror switch).
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "game/world/GameManager.h"

namespace game {

class TwoItemsPlace : public vb::Behaviour {
    VB_COMPONENT(TwoItemsPlace, vb::Behaviour)
public:
    vb::Ref<GameManager> gm;                    // none: the scene's game manager
    std::vector<vb::Ref<vb::GameObject>> objects;  // the two templates
    VB_FIELDS(gm, objects)

    // ---- the sandbox ----
    // Arms the first template, or the second when placing is mirrored.
    void PlaceObjects();

    // ---- the two-team battle ----
    // PlaceBattleObjects (the left and the right unit of the next tap) and its battle-mode field come
    // with the battle scene and go here.

    VB_METHODS(PlaceObjects)

private:
    // The two templates, or false (with a warning) when the button has fewer than two.
    bool Pair(vb::GameObject*& a, vb::GameObject*& b) const;
};

}  // namespace game
