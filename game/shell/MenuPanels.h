// The spawn menu's category panels and tabs, the tool-button outlines, two-state button images and
// the peace/battle object sets.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/selectable.h"
#include "engine/ui/graphic.h"

namespace game {

// Category panels with their tabs, where a panel and its button share an index; only one category
// is shown at a time.
class Menu : public vb::Behaviour {
    VB_COMPONENT(Menu, vb::Behaviour)
public:
    std::vector<vb::Ref<vb::GameObject>> panels;
    // Sub-panels of category 0, hidden whenever another category is chosen.
    std::vector<vb::Ref<vb::GameObject>> NpcPanels;
    std::vector<vb::Ref<vb::Button>> panelButtons;
    // Matched by index to NpcPanels, as panelButtons is to panels.
    std::vector<vb::Ref<vb::Button>> npcPanelButtons;
    vb::Ref<vb::GameObject> loadingPanel;
    vb::Ref<vb::GameObject> scenePanel, layerPanel, resizePanel;
    VB_FIELDS(panels, NpcPanels, panelButtons, npcPanelButtons, loadingPanel, scenePanel, layerPanel, resizePanel)

    void ShowPanel(int num);
    void ShowPanelNpc(int num);
    void LoadScene(int num);
    void ScenePanel();
    void ShowLayerPanel();
    void ShowResizePanel();
    VB_METHODS(ShowPanel, ShowPanelNpc, LoadScene, ScenePanel, ShowLayerPanel, ShowResizePanel)

    void Start() override;

private:
    static void ColourTabs(const std::vector<vb::Ref<vb::Button>>& tabs, int pressed);
};

// Marks a tool button while its instrument is the one last announced; it listens from Start to
// OnDestroy, so also while disabled.
class OutlineButton : public vb::Behaviour {
    VB_COMPONENT(OutlineButton, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> buttonOutline;
    // Compared with the number that OnChangeInstrument carries.
    int instrNum = 0;
    VB_FIELDS(buttonOutline, instrNum)

    void SetOutlineButton(int num);
    VB_METHODS(SetOutlineButton)
    void Start() override;
    void OnDestroy() override;
};

// A button with two pictures and an optional third for the locked state. Its state is flipped by
// presses, or set by activation events or, for the battle button, by battle events.
class ImageClickChange : public vb::Behaviour {
    VB_COMPONENT(ImageClickChange, vb::Behaviour)
public:
    // Both are looked up in Awake on the same object, and either may be absent.
    vb::Ref<vb::Image> imgComp;
    vb::Ref<vb::Button> btnComp;
    // Shown when click is false, when it is true, and while locked, in that order; image3 may be
    // empty.
    std::shared_ptr<vb::Sprite> image1, image2, image3;
    bool click = false;
    // Follows HandleInteractableChange, which sets it to the opposite of interactable.
    bool isLocked = false;
    // Hands the state to the activation events, so ChangeImage and SetState do nothing. It should
    // not change while the component is enabled, since OnDisable tests it to remove the listeners.
    bool useActivationLogic = false;
    VB_FIELDS(image1, image2, image3, click, isLocked, useActivationLogic)

    void ChangeImage();
    void SetState(bool value);
    void UpdateVisuals();
    void HandleStateChange(bool activated);
    void HandleInteractableChange(bool interactable);
    void HandleBattleStarted();
    void HandleBattleStopped();
    VB_METHODS(ChangeImage, SetState, UpdateVisuals)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsBattleButton() const;
};

// (The class name keeps its double i.)
class TextCliickChange : public vb::Behaviour {
    VB_COMPONENT(TextCliickChange, vb::Behaviour)
public:
    std::vector<vb::Ref<vb::GameObject>> peaceModeObjects;
    std::vector<vb::Ref<vb::GameObject>> battleModeObjects;
    // Overwritten from GameManager::battleMode on each OnEnable, so a value set beforehand does
    // not last.
    bool isBattleMode = false;
    VB_FIELDS(peaceModeObjects, battleModeObjects, isBattleMode)

    void ToggleMode();
    void UpdateObjectsState();
    void HandleBattleStarted();
    void HandleBattleStopped();
    VB_METHODS(ToggleMode, UpdateObjectsState)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
