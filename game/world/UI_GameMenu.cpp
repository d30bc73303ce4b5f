/*
 * Opens and closes the menu panel from button clicks and keeps three things in step with it: the
 * pause, the button image and the static OnMenuStateChanged event. OpenMenu and CloseMenu are
 * guarded by isMenuOpen, so repeated clicks have no further effect. ApplyPause and SyncButtonImage
 * each keep a flag of what they did, which lets closing undo exactly that.
 */
#include "game/world/UI_GameMenu.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/ProjectNames.h"
#include "game/shell/ImageClickChange.h"
#include "game/shell/UISortingPriority.h"
#include "game/world/GameManager.h"
#include "game/world/PauseButtonView.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(UI_GameMenu);

void UI_GameMenu::Awake() {
    if (!gameManager) gameManager = GameManager::Instance();
    if (Button* b = openMenuButton.get()) b->onClick.AddListener(this, &UI_GameMenu::OpenMenu);
    for (auto& r : closeMenuButtons)
        if (Button* b = r.get()) b->onClick.AddListener(this, &UI_GameMenu::CloseMenu);
    if (menuPanel) {
        menuPanel->SetActive(false);
        UISortingPriority::Add(menuPanel.get(), 28000, SortingLayer::FrontLayer.name, true);
    }
}

void UI_GameMenu::OnDestroy() {
    if (Button* b = openMenuButton.get()) b->onClick.RemoveListener(this, &UI_GameMenu::OpenMenu);
    for (auto& r : closeMenuButtons)
        if (Button* b = r.get()) b->onClick.RemoveListener(this, &UI_GameMenu::CloseMenu);
    // Destroyed while open: give back the pause it holds and tell the listeners the menu is closed.
    if (isMenuOpen) {
        // Cleared first, so that a listener calling CloseMenu from the event returns at once.
        isMenuOpen = false;
        ApplyPause(false);
        OnMenuStateChanged.Raise(false);
    }
}

void UI_GameMenu::OpenMenu() {
    if (isMenuOpen) return;
    isMenuOpen = true;
    if (menuPanel) menuPanel->SetActive(true);
    ApplyPause(true);
    SyncButtonImage(true);
    OnMenuStateChanged.Raise(true);
}

void UI_GameMenu::CloseMenu() {
    if (!isMenuOpen) return;
    isMenuOpen = false;
    if (menuPanel) menuPanel->SetActive(false);
    ApplyPause(false);
    // Listeners are told after the pause is given back.
    OnMenuStateChanged.Raise(false);
    SyncButtonImage(false);
}

void UI_GameMenu::ApplyPause(bool p) {
    if (PauseController* pc = PauseController::Instance()) {
        if (p) {
            // Requesting Menu drops a manual pause, so closing the menu afterwards lets the game
            // run unless another source is held.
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
        if (!pauseAppliedByMenu && Time::timeScale() > 0) {
            // PauseGameProcess serves for both pausing and resuming here; the flag keeps the calls
            // in pairs.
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
    if (open && !imageToggled) {
        img->ChangeImage();
        imageToggled = true;
    } else if (!open && imageToggled) {
        img->ChangeImage();
        imageToggled = false;
    }
    // Runs after the image change, so the view sets its icon from the current pause state.
    if (auto* view = img->GetComponent<PauseButtonView>()) view->ForceSync();
}

}  // namespace game
