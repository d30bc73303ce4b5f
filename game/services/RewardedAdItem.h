// A spawn-menu button for one object (or a pair) that stays locked until the player watches a
// rewarded ad. It belongs to one of the game manager's six rewarded slots: while the slot is locked
// the button shows its ad badge and a press asks for the ad; once the slot is open a press arms the
// object like any spawn item, and the button that asked arms it at once when the reward comes.
#pragma once
#include <vector>

#include "engine/core/engine.h"

namespace game {

class GameManager;

class RewardedAdItem : public vb::Behaviour {
    VB_COMPONENT(RewardedAdItem, vb::Behaviour)
public:
    vb::Ref<GameManager> gm;
    std::vector<vb::Ref<vb::GameObject>> objects;
    int itemNum = 0;
    vb::Ref<vb::GameObject> adImage;
    VB_FIELDS(gm, objects, itemNum, adImage)

    bool IsUnlocked() const;
    void ChangeAdImage();
    void PlaceObjects();
    void ActivateAfterReward();
    VB_METHODS(PlaceObjects, ChangeAdImage)

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
