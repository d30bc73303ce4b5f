/*
 * Keeps two object lists in step with the battle state: the list of the current mode is active,
 * the other inactive. The battle events set isBattleMode and call UpdateObjectsState, which pushes
 * the flag to both lists. The subscriptions last only while the component is enabled.
 */
#include "game/shell/TextCliickChange.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/shell/ImageClickChange.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(TextCliickChange);

void TextCliickChange::OnEnable() {
    EventManager::OnBattleStarted.Add(this, &TextCliickChange::HandleBattleStarted);
    EventManager::OnBattleStopped.Add(this, &TextCliickChange::HandleBattleStopped);
    // Events raised while this was disabled were missed, so the current mode is read afresh.
    isBattleMode = GameManager::battleMode;
    UpdateObjectsState();
}

void TextCliickChange::OnDisable() {
    EventManager::OnBattleStarted.Remove(this, &TextCliickChange::HandleBattleStarted);
    EventManager::OnBattleStopped.Remove(this, &TextCliickChange::HandleBattleStopped);
}

void TextCliickChange::UpdateObjectsState() {
    Debug::Log("TextCliickChange: UpdateObjectsState() - Обновление состояния объектов.");
    auto apply = [&](std::vector<Ref<GameObject>>& list, bool active) {
        for (auto& r : list) {
            GameObject* g = r.get();
            if (!g) continue;
            g->SetActive(active);
            // The image gets the mode, not `active`: a peace object being hidden for battle
            // receives true.
            if (auto* ic = g->GetComponent<ImageClickChange>()) ic->SetState(isBattleMode);
        }
    };
    // The battle list is applied last, so its state wins for an object that is in both lists.
    apply(peaceModeObjects, !isBattleMode);
    apply(battleModeObjects, isBattleMode);
}

void TextCliickChange::HandleBattleStarted() {
    isBattleMode = true;
    UpdateObjectsState();
}
void TextCliickChange::HandleBattleStopped() {
    isBattleMode = false;
    UpdateObjectsState();
}

void TextCliickChange::ToggleMode() {
    // The local flip works only while there is no GameManager instance.
    if (GameManager::Instance()) return;
    isBattleMode = !isBattleMode;
    Debug::Log("TextCliickChange: ToggleMode() (Fallback) - Режим переключен.");
    UpdateObjectsState();
}

}  // namespace game
