/*
 * Ends an ad break when the player clicks the resume button or the panel itself. Both clicks lead
 * to ForceResumeGame, which leaves the work to the ad manager when there is one and otherwise
 * lifts the pause, restores the sound and hides the panel directly.
 */
#include "game/services/AdBreakResumeController.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/services/AdsManager.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(AdBreakResumeController);

// Paired with the removal in OnDisable, so switching the panel on and off does not stack up
// listeners.
void AdBreakResumeController::OnEnable() {
    if (Button* b = resumeButton.get()) b->onClick.AddListener(this, &AdBreakResumeController::OnResumeClicked);
}

void AdBreakResumeController::OnDisable() {
    if (Button* b = resumeButton.get()) b->onClick.RemoveListener(this, &AdBreakResumeController::OnResumeClicked);
}

void AdBreakResumeController::OnResumeClicked() {
    Debug::Log("AdBreakResumeController: Игрок нажал кнопку — снимаем паузу.");
    ForceResumeGame();
}

void AdBreakResumeController::OnPointerClick(PointerEventData&) {
    Debug::Log("AdBreakResumeController: Игрок кликнул по панели — снимаем паузу.");
    ForceResumeGame();
}

void AdBreakResumeController::ForceResumeGame() {
    if (AdsManager* ads = AdsManager::_instance()) {
        // Nothing below runs in this case; the fallback is for a scene without an ad manager.
        ads->ForceCompleteCurrentAd();
        return;
    }
    Debug::LogWarning("AdBreakResumeController: AdsManager не найден, снимаем паузу напрямую.");
    PauseController* p = PauseController::Instance();
    if (p) {
        using PauseSource = PauseController::PauseSource;
        // The ad source is released first, so the next test sees only a pause that something else
        // still holds. The manual toggle is then used only if the game is still paused.
        if (p->IsSourceActive(PauseSource::Ads)) p->ReleasePause(PauseSource::Ads);
        if (p->IsPaused()) p->ToggleManualPause();
    } else {
        // With no pause service to ask, the time scale is set back to normal speed by hand.
        Time::set_timeScale(1);
    }
    AudioListener::set_pause(false);
    HidePanel();
}

void AdBreakResumeController::HidePanel() {
    // Without an assigned panel, the component's own object is hidden instead.
    if (targetPanel) targetPanel->SetActive(false);
    else gameObject()->SetActive(false);
}

}  // namespace game
