/*
 * Collects the scene's labels and enables or disables them all by one stored flag. Awake and each
 * scene load run the same sequence: find the labels, apply the flag, then bring the toggle in
 * line. The player's changes are saved to the preferences before they are applied.
 */
#include "game/shell/UI_TextUIHide.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(UI_TextUIHide);

void UI_TextUIHide::Awake() {
    // A duplicate that fails to claim the instance stops here; _subscribed stays false, so its
    // OnDestroy removes nothing.
    if (!ClaimInstance()) return;
    areTextsVisible = PlayerPrefs::GetInt(TEXT_VISIBLE_KEY, 1) == 1;
    SceneManager::sceneLoaded().Add(this, &UI_TextUIHide::OnSceneLoaded);
    _subscribed = true;
    FindAllTexts();
    ApplyVisibility();
    SyncToggleState();
}

void UI_TextUIHide::OnDestroy() {
    if (_subscribed) SceneManager::sceneLoaded().Remove(this, &UI_TextUIHide::OnSceneLoaded);
}

void UI_TextUIHide::OnSceneLoaded(Scene*, LoadSceneMode) {
    FindAllTexts();
    ApplyVisibility();
    SyncToggleState();
}

void UI_TextUIHide::FindAllTexts() {
    allTexts.clear();
    // Scene objects only (active or not): templates are never enumerated.
    SceneManager::ForEachObject(true, [&](GameObject* g) {
        // The tag is checked on the label's own object only: a child of a tagged object is still
        // collected unless it has the tag too.
        if (g->CompareTag(IGNORE_TAG)) return;
        for (Text* t : g->GetComponents<Text>()) allTexts.emplace_back(t);
    });
}

void UI_TextUIHide::ApplyVisibility() {
    for (const Ref<Text>& t : allTexts)
        if (Text* label = t.get()) label->set_enabled(areTextsVisible);
}

void UI_TextUIHide::SyncToggleState() {
    // Set without notifying, so a listener on the toggle that calls ToggleTexts does not flip the
    // flag straight back.
    if (Toggle* t = visibilityToggle.get()) t->SetIsOnWithoutNotify(areTextsVisible);
}

void UI_TextUIHide::ToggleTexts() {
    areTextsVisible = !areTextsVisible;
    PlayerPrefs::SetInt(TEXT_VISIBLE_KEY, areTextsVisible ? 1 : 0);
    PlayerPrefs::Save();
    ApplyVisibility();
    SyncToggleState();
}

void UI_TextUIHide::ResetVisibilitySettings() {
    // A missing entry reads as 1 in Awake, so deleting it agrees with the flag set below.
    PlayerPrefs::DeleteKey(TEXT_VISIBLE_KEY);
    areTextsVisible = true;
    PlayerPrefs::Save();
    ApplyVisibility();
    SyncToggleState();
    Debug::Log("Text visibility settings have been reset. All texts are now enabled.");
}

}  // namespace game
