/*
 * Listens to the pause service while enabled and maps its state to a sprite and to the pulse's
 * enabled flag. OnEnable makes sure the service exists, subscribes, then syncs once, because the
 * event only reports changes.
 */
#include "game/world/PauseButtonView.h"

#include "engine/core/registration.h"
#include "game/world/PauseButtonPulse.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(PauseButtonView);

void PauseButtonView::Awake() {
    if (!targetImage) targetImage = GetComponent<Image>();
    if (!pulse) pulse = GetComponent<PauseButtonPulse>();
}

void PauseButtonView::OnEnable() {
    PauseController::EnsureInstance();
    if (PauseController* p = PauseController::Instance()) p->OnPauseStateChanged.Add(this, &PauseButtonView::SetIcon);
    ForceSync();
}

void PauseButtonView::OnDisable() {
    if (PauseController* p = PauseController::Instance()) p->OnPauseStateChanged.Remove(this, &PauseButtonView::SetIcon);
}

void PauseButtonView::ForceSync() {
    PauseController* p = PauseController::Instance();
    // With no service the button shows the running state.
    SetIcon(p && p->IsPaused());
}

void PauseButtonView::SetIcon(bool paused) {
    if (Image* img = targetImage.get()) img->sprite = paused ? playSprite : pauseSprite;
    if (PauseButtonPulse* p = pulse.get()) p->set_enabled(paused);
}

}  // namespace game
