// Shows the player once that the listed scroll views scroll: shortly after the scene starts it sweeps
// every view from one end to the other and back, repeatCount times, with a smooth ease, then stores
// the preferences entry prefKey so the hint never runs again. Game time: the hint freezes while the
// game is paused, and a hint cut short (the scene left) stores nothing and runs again next time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class UI_scrollHint : public vb::Behaviour {
    VB_COMPONENT(UI_scrollHint, vb::Behaviour)
public:
    std::vector<vb::Ref<vb::ScrollRect>> scrollPanels;
    float scrollDuration = 1.5f;
    int repeatCount = 2;
    float startDelay = 1;
    std::string prefKey = "UI_ScrollHintShown";
    bool showOnlyOnceEver = true;
    VB_FIELDS(scrollPanels, scrollDuration, repeatCount, startDelay, prefKey, showOnlyOnceEver)

    void ResetShownState();
    void ManualTriggerTest();
    VB_METHODS(ResetShownState, ManualTriggerTest)

    void Start() override;

private:
    vb::Routine ShowHintRoutine();
    vb::Routine ScrollAllPanels(float targetValue, float startValue, float duration);
    void SetAll(float value);
};

}  // namespace game
