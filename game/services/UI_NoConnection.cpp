/*
 * Shows and hides the no-connection panel. An event opens it while this component is enabled, and
 * the close button ends it; opening requests a pause and closing releases the same source.
 */
#include "game/services/UI_NoConnection.h"

#include "engine/core/registration.h"
#include "game/ProjectNames.h"
#include "game/services/FirebaseAnalyticsBridge.h"
#include "game/shell/UISortingPriority.h"
#include "game/world/EventManager.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(UI_NoConnection);

void UI_NoConnection::Awake() {
    if (Button* b = closeButton.get()) b->onClick.AddListener(this, &UI_NoConnection::CloseWindow);
    if (GameObject* panel = noConnectionPanel.get()) {
        // Hidden from the start, whatever state the scene saved, since ShowWindow ignores a panel
        // that is already active.
        panel->SetActive(false);
        UISortingPriority::Add(panel, SortingOrder, SortingLayer::FrontLayer.name, true);
    }
}

void UI_NoConnection::OnEnable() { EventManager::OnShowNoInternetWindow.Add(this, &UI_NoConnection::ShowWindow); }

void UI_NoConnection::OnDisable() { EventManager::OnShowNoInternetWindow.Remove(this, &UI_NoConnection::ShowWindow); }

void UI_NoConnection::ShowWindow() {
    GameObject* panel = noConnectionPanel.get();
    // A repeated event while the wall is up neither logs a second opening nor requests another
    // pause.
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    FirebaseAnalyticsBridge::LogEvent("open_noconnection_wall");
    // The wall pauses even in a scene whose pause service has not been made yet.
    PauseController::EnsureInstance()->RequestPause(PauseController::PauseSource::Manual);
}

void UI_NoConnection::CloseWindow() {
    GameObject* panel = noConnectionPanel.get();
    if (!panel) return;
    panel->SetActive(false);
    // Instance is enough here, unlike in ShowWindow: without a pause service there is nothing to
    // release.
    if (PauseController* p = PauseController::Instance()) p->ReleasePause(PauseController::PauseSource::Manual);
}

}  // namespace game
