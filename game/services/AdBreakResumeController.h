// The safety panel the ad service shows while an ad is open. If the ad never reports that it closed,
// the player taps the panel (or its button) and the game resumes.
#pragma once
#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace game {

class AdBreakResumeController : public vb::Behaviour, public vb::IPointerClickHandler {
    VB_COMPONENT(AdBreakResumeController, vb::Behaviour)
public:
    vb::Ref<vb::Button> resumeButton;
    vb::Ref<vb::GameObject> targetPanel;
    VB_FIELDS(resumeButton, targetPanel)

    void OnResumeClicked();
    void OnPointerClick(vb::PointerEventData& eventData) override;
    void ForceResumeGame();
    void HidePanel();
    VB_METHODS(OnResumeClicked, ForceResumeGame, HidePanel)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
