// Switches two sets of scene objects between peace mode and battle mode. (The class name keeps its
// double i.)
#pragma once
#include <vector>

#include "engine/core/engine.h"

namespace game {

class TextCliickChange : public vb::Behaviour {
    VB_COMPONENT(TextCliickChange, vb::Behaviour)
public:
    std::vector<vb::Ref<vb::GameObject>> peaceModeObjects;
    std::vector<vb::Ref<vb::GameObject>> battleModeObjects;
    bool isBattleMode = false;
    VB_FIELDS(peaceModeObjects, battleModeObjects, isBattleMode)

    void ToggleMode();
    void UpdateObjectsState();
    void HandleBattleStarted();
    void HandleBattleStopped();
    VB_METHODS(ToggleMode, UpdateObjectsState)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
