// The player's option to hide every interface label at once. One persistent instance remembers the
// choice in the preferences entry "TextVisible" (1 shown, 0 hidden; missing reads as shown) and
// applies it again after every scene load. Labels on objects tagged "TextNoHide" are never touched.
// The label list is rebuilt at creation and after each scene load only: labels made later keep their
// own state until the next load.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ProjectNames.h"
#include "game/Singleton.h"

namespace game {

class UI_TextUIHide : public vb::Behaviour, public PersistentSingleton<UI_TextUIHide> {
    VB_COMPONENT(UI_TextUIHide, vb::Behaviour)
public:
    static constexpr const char* TEXT_VISIBLE_KEY = "TextVisible";
    static constexpr Tag IGNORE_TAG = Tag::TextNoHide;

    bool areTextsVisible = true;
    std::vector<vb::Ref<vb::Text>> allTexts;
    vb::Ref<vb::Toggle> visibilityToggle;
    VB_FIELDS(visibilityToggle)

    void ToggleTexts();
    void ResetVisibilitySettings();
    VB_METHODS(ToggleTexts, ResetVisibilitySettings)

    void Awake() override;
    void OnDestroy() override;

private:
    void FindAllTexts();
    void ApplyVisibility();
    void SyncToggleState();
    void OnSceneLoaded(vb::Scene* scene, vb::LoadSceneMode mode);

    bool _subscribed = false;
};

}  // namespace game
