/*
 * Drives what the player sees of a pause. Opening the menu requests a pause from PauseController,
 * whose event switches the button's icon and enables the pulse; closing the menu releases it
 * again. Without a controller the menu falls back on GameManager and its own flag. Panel stands
 * apart and writes the time scale directly.
 */
#include "game/world/PauseUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/shell/InterfaceHelpers.h"
#include "game/shell/MenuPanels.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(PauseButtonPulse);
VB_REGISTER(PauseButtonView);
VB_REGISTER(UI_GameMenu);
VB_REGISTER(Panel);

// ---- pulse ----

void PauseButtonPulse::Awake() {
    // A target set beforehand wins; the cast leaves it empty when the object's transform is not a
    // RectTransform, and Update then does nothing.
    if (!target) target = dynamic_cast<RectTransform*>(transform());
    _baseScale = target ? target->localScale() : Vector3{1, 1, 1};
    startTime = Time::unscaledTime();
}

float PauseButtonPulse::FactorAt(float t) const {
    // The floor of 0.01 keeps h and P above zero for a zero or negative period, since both are
    // divisors below.
    float h = std::max(pulsePeriodSeconds * 0.5f, 0.01f);
    float P = 2 * h;
    t = t - P * std::floor(t / P);
    // A triangle wave, 0 at the ends of the period and 1 in the middle: with the defaults t = 0.1
    // gives phase 0.2 and factor 0.96.
    float phase = (h - std::fabs(Mathf::Clamp(t, 0.0f, P) - h)) / h;
    return maxScale + (minScale - maxScale) * Mathf::Clamp01(phase);
}

void PauseButtonPulse::Update() {
    RectTransform* t = target.get();
    if (!t) return;
    if (Time::timeScale() < pauseThreshold) t->set_localScale(_baseScale * FactorAt(Time::unscaledTime() - startTime));
    else t->set_localScale(_baseScale);
}

void PauseButtonPulse::OnDisable() {
    // Puts the size back, since a disabled pulse gets no further Update to do it.
    if (RectTransform* t = target.get()) t->set_localScale(_baseScale);
}

// ---- view ----

void PauseButtonView::Awake() {
    if (!targetImage) targetImage = GetComponent<Image>();
    if (!pulse) pulse = GetComponent<PauseButtonPulse>();
}

void PauseButtonView::OnEnable() {
    PauseController::EnsureInstance();
    if (PauseController* p = PauseController::Instance()) p->OnPauseStateChanged.Add(this, &PauseButtonView::SetIcon);
    // Picks up a pause that began before this button subscribed.
    ForceSync();
}

void PauseButtonView::OnDisable() {
    if (PauseController* p = PauseController::Instance()) p->OnPauseStateChanged.Remove(this, &PauseButtonView::SetIcon);
}

void PauseButtonView::ForceSync() {
    PauseController* p = PauseController::Instance();
    SetIcon(p && p->IsPaused());
}

void PauseButtonView::SetIcon(bool paused) {
    if (Image* img = targetImage.get()) img->sprite = paused ? playSprite : pauseSprite;
    if (PauseButtonPulse* p = pulse.get()) p->set_enabled(paused);
}

// ---- game menu ----

void UI_GameMenu::Awake() {
    if (!gameManager) gameManager = GameManager::Instance();
    if (Button* b = openMenuButton.get()) b->onClick.AddListener(this, &UI_GameMenu::OpenMenu);
    for (auto& r : closeMenuButtons)
        if (Button* b = r.get()) b->onClick.AddListener(this, &UI_GameMenu::CloseMenu);
    if (menuPanel) {
        // Starts hidden to match isMenuOpen, whatever the scene had saved.
        menuPanel->SetActive(false);
        UISortingPriority::Add(menuPanel.get(), 28000, "FrontLayer", true);
    }
}

void UI_GameMenu::OnDestroy() {
    if (Button* b = openMenuButton.get()) b->onClick.RemoveListener(this, &UI_GameMenu::OpenMenu);
    for (auto& r : closeMenuButtons)
        if (Button* b = r.get()) b->onClick.RemoveListener(this, &UI_GameMenu::CloseMenu);
    // Destroyed while open: give back the pause it holds and tell the listeners the menu is closed.
    if (isMenuOpen) {
        isMenuOpen = false;
        ApplyPause(false);
        OnMenuStateChanged.Raise(false);
    }
}

void UI_GameMenu::OpenMenu() {
    if (isMenuOpen) return;
    isMenuOpen = true;
    if (menuPanel) menuPanel->SetActive(true);
    // The pause comes before the image sync, because ForceSync reads the controller's state to
    // choose the icon.
    ApplyPause(true);
    SyncButtonImage(true);
    OnMenuStateChanged.Raise(true);
}

void UI_GameMenu::CloseMenu() {
    if (!isMenuOpen) return;
    isMenuOpen = false;
    if (menuPanel) menuPanel->SetActive(false);
    ApplyPause(false);
    OnMenuStateChanged.Raise(false);
    SyncButtonImage(false);
}

// pauseAppliedByMenu makes the release match a pause this menu made, so closing cannot undo one
// made elsewhere.
void UI_GameMenu::ApplyPause(bool p) {
    if (PauseController* pc = PauseController::Instance()) {
        if (p) {
            pc->RequestPause(PauseController::PauseSource::Menu);
            pauseAppliedByMenu = true;
        } else if (pauseAppliedByMenu) {
            pc->ReleasePause(PauseController::PauseSource::Menu);
            pauseAppliedByMenu = false;
        }
        return;
    }
    GameManager* gm = gameManager.get();
    if (!gm) return;
    if (p) {
        // If time already stands still nothing is called and the flag stays false, so closing
        // leaves that pause alone.
        if (!pauseAppliedByMenu && Time::timeScale() > 0) {
            gm->PauseGameProcess();
            pauseAppliedByMenu = true;
        }
    } else if (pauseAppliedByMenu) {
        gm->PauseGameProcess();
        pauseAppliedByMenu = false;
    }
}

void UI_GameMenu::SyncButtonImage(bool open) {
    ImageClickChange* img = menuButtonImage.get();
    if (!img) return;
    // ChangeImage is called for both directions, so the flag pairs one call on opening with one on
    // closing.
    if (open && !imageToggled) {
        img->ChangeImage();
        imageToggled = true;
    } else if (!open && imageToggled) {
        img->ChangeImage();
        imageToggled = false;
    }
    if (auto* view = img->GetComponent<PauseButtonView>()) view->ForceSync();
}

// ---- panel ----

void Panel::ActivatePanel() {
    Time::set_timeScale(0);
    gameObject()->SetActive(true);
}

void Panel::ClosePanel() {
    Time::set_timeScale(1);
    gameObject()->SetActive(false);
}

}  // namespace game
