/*
 * Drives the spawn menu's panels and keeps buttons and object sets in step with the game through
 * EventManager. Menu switches panels by index, and OutlineButton compares the instrument number it
 * is sent with its own. ImageClickChange takes its state from presses, activation events or battle
 * events, depending on its settings and its object's name. TextCliickChange swaps the peace and
 * battle objects and passes the mode on to any ImageClickChange on them. Listeners added in
 * OnEnable or Start are removed in the matching OnDisable or OnDestroy.
 */
#include "game/shell/MenuPanels.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "game/shell/InterfaceHelpers.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Menu);
VB_REGISTER(OutlineButton);
VB_REGISTER(ImageClickChange);
VB_REGISTER(TextCliickChange);

// ---- Menu ----

void Menu::Start() {
    // The loading panel ranks highest at 25000, above the scene, layer and resize panels at 22000
    // and the categories at 20000.
    if (loadingPanel) UISortingPriority::Add(loadingPanel.get(), 25000, "FrontLayer", true);
    for (auto* p : {&scenePanel, &layerPanel, &resizePanel})
        if (*p) UISortingPriority::Add(p->get(), 22000, "FrontLayer", true);
    for (auto& p : panels)
        if (p) UISortingPriority::Add(p.get(), 20000, "FrontLayer", true);
    for (auto& p : panels)
        if (p) p->SetActive(false);
    for (auto& p : NpcPanels)
        if (p) p->SetActive(false);
    // Opens the first category, and through it the first sub-panel, after everything was hidden.
    ShowPanel(0);
}

void Menu::ColourTabs(const std::vector<Ref<Button>>& tabs, int pressed) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        Button* b = tabs[i].get();
        if (!b) continue;
        Graphic* g = b->targetGraphic.get();
        if (!g) continue;
        // Tab and panel belong together by position: with pressed 2 the third tab takes its
        // pressed colour and the others their normal one.
        g->color = static_cast<int>(i) == pressed ? b->colors.pressedColor : b->colors.normalColor;
    }
}

void Menu::ShowPanel(int num) {
    // Sent before the number is checked, so a rejected call still clears the current choice.
    EventManager::SendButtonItemChosen();
    if (GameManager* gm = GameManager::Instance()) gm->ResetObjectToPlace();
    if (panels.empty()) {
        Debug::LogError("ShowPanel: The 'panels' array is not set up in the inspector.");
        return;
    }
    if (num < 0 || num >= static_cast<int>(panels.size())) {
        Debug::LogError("ShowPanel: Invalid panel number '{0}'. There are only {1} panels.", num,
                        static_cast<int>(panels.size()));
        return;
    }
    for (auto& p : panels)
        if (p) p->SetActive(false);
    if (panels[num]) panels[num]->SetActive(true);
    ColourTabs(panelButtons, num);
    // Hidden for every category; only category 0 brings a sub-panel back.
    for (auto& p : NpcPanels)
        if (p) p->SetActive(false);
    if (num == 0) ShowPanelNpc(0);
}

void Menu::ShowPanelNpc(int num) {
    // Repeated here because the sub-panel tabs can call this method without going through
    // ShowPanel.
    if (GameManager* gm = GameManager::Instance()) gm->ResetObjectToPlace();
    EventManager::SendButtonItemChosen();
    if (NpcPanels.empty()) {
        Debug::LogWarning("ShowPanelNpc: The 'NpcPanels' array is not set up in the inspector.");
        return;
    }
    if (num < 0 || num >= static_cast<int>(NpcPanels.size())) {
        Debug::LogWarning("ShowPanelNpc: Invalid panel number '{0}'. There are only {1} NPC panels.", num,
                          static_cast<int>(NpcPanels.size()));
        return;
    }
    for (auto& p : NpcPanels)
        if (p) p->SetActive(false);
    if (NpcPanels[num]) NpcPanels[num]->SetActive(true);
    ColourTabs(npcPanelButtons, num);
}

void Menu::LoadScene(int num) {
    // Activated first so that it is up before the scene load is requested.
    if (loadingPanel) loadingPanel->SetActive(true);
    SceneManager::LoadScene(num);
}
void Menu::ScenePanel() {
    if (scenePanel) scenePanel->SetActive(true);
}
void Menu::ShowLayerPanel() {
    if (layerPanel) layerPanel->SetActive(true);
}
void Menu::ShowResizePanel() {
    if (resizePanel) resizePanel->SetActive(true);
}

// ---- OutlineButton ----

void OutlineButton::Start() { EventManager::OnChangeInstrument.Add(this, &OutlineButton::SetOutlineButton); }
void OutlineButton::OnDestroy() { EventManager::OnChangeInstrument.Remove(this, &OutlineButton::SetOutlineButton); }
void OutlineButton::SetOutlineButton(int num) {
    // Every change of instrument reaches each button, so the old outline goes out as the new one
    // lights.
    if (buttonOutline) buttonOutline->SetActive(num == instrNum);
}

// ---- ImageClickChange ----

void ImageClickChange::Awake() {
    imgComp = GetComponent<Image>();
    btnComp = GetComponent<Button>();
}

// The object's name decides this, so renaming the object cuts it off from the battle events. The
// name must also stay the same between OnEnable and OnDisable, or the listeners would not be
// removed.
bool ImageClickChange::IsBattleButton() const { return gameObject()->name() == "Battle_btn"; }

void ImageClickChange::OnEnable() {
    if (useActivationLogic) {
        EventManager::OnActivateStateObject.Add(this, &ImageClickChange::HandleStateChange);
        EventManager::OnActivationButtonInteractable.Add(this, &ImageClickChange::HandleInteractableChange);
    }
    if (IsBattleButton()) {
        EventManager::OnBattleStarted.Add(this, &ImageClickChange::HandleBattleStarted);
        EventManager::OnBattleStopped.Add(this, &ImageClickChange::HandleBattleStopped);
        // Battle events sent while the button was disabled were missed, so the state is read
        // afresh.
        click = GameManager::battleMode;
        UpdateVisuals();
    }
}

void ImageClickChange::OnDisable() {
    if (useActivationLogic) {
        EventManager::OnActivateStateObject.Remove(this, &ImageClickChange::HandleStateChange);
        EventManager::OnActivationButtonInteractable.Remove(this, &ImageClickChange::HandleInteractableChange);
    }
    if (IsBattleButton()) {
        EventManager::OnBattleStarted.Remove(this, &ImageClickChange::HandleBattleStarted);
        EventManager::OnBattleStopped.Remove(this, &ImageClickChange::HandleBattleStopped);
    }
}

void ImageClickChange::UpdateVisuals() {
    if (Image* img = imgComp.get()) {
        img->sprite = click ? image2 : image1;
        // White removes the grey tint that a locked button without image3 was given.
        img->color = Color::white();
    }
}

void ImageClickChange::ChangeImage() {
    // A press does not flip a button whose state comes from events; otherwise the picture could
    // disagree with the game.
    if (useActivationLogic || IsBattleButton() || isLocked) return;
    click = !click;
    UpdateVisuals();
}

void ImageClickChange::SetState(bool value) {
    // The battle button is let through here, unlike in ChangeImage, because TextCliickChange
    // passes on the real battle mode.
    if (useActivationLogic || isLocked) return;
    click = value;
    UpdateVisuals();
}

void ImageClickChange::HandleStateChange(bool activated) {
    if (!useActivationLogic) return;
    click = activated;
    // While locked the new state is only stored. If true arrives during the lock, unlocking
    // redraws the button with image2.
    if (!isLocked) UpdateVisuals();
}

void ImageClickChange::HandleBattleStarted() {
    if (isLocked) return;
    click = true;
    UpdateVisuals();
}
void ImageClickChange::HandleBattleStopped() {
    if (isLocked) return;
    click = false;
    UpdateVisuals();
}

void ImageClickChange::HandleInteractableChange(bool interactable) {
    if (!useActivationLogic) return;
    // Set before UpdateVisuals or the locked look is chosen, and the handlers above test it.
    isLocked = !interactable;
    if (Button* b = btnComp.get()) b->set_interactable(interactable);
    Image* img = imgComp.get();
    if (!img) return;
    if (interactable) {
        UpdateVisuals();
    } else if (image3) {
        // The locked picture replaces the sprite but not click, so unlocking can restore the right
        // one.
        img->sprite = image3;
        img->color = Color::white();
    } else {
        // Without a locked picture the current sprite stays and is dimmed to half brightness.
        img->color = {0.5f, 0.5f, 0.5f, 1};
    }
}

// ---- TextCliickChange ----

void TextCliickChange::OnEnable() {
    EventManager::OnBattleStarted.Add(this, &TextCliickChange::HandleBattleStarted);
    EventManager::OnBattleStopped.Add(this, &TextCliickChange::HandleBattleStopped);
    // Catches up with a battle that began or ended while this component was disabled.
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
            // Runs for objects just hidden as well; an ImageClickChange that is locked or uses
            // activation logic ignores it.
            if (auto* ic = g->GetComponent<ImageClickChange>()) ic->SetState(isBattleMode);
        }
    };
    apply(peaceModeObjects, !isBattleMode);
    // Applied second, so an object in both lists is shown in battle and hidden in peace.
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
    // With a GameManager in the scene the mode follows the battle events alone; the local toggle
    // works only without one.
    if (GameManager::Instance()) return;
    isBattleMode = !isBattleMode;
    Debug::Log("TextCliickChange: ToggleMode() (Fallback) - Режим переключен.");
    UpdateObjectsState();
}

}  // namespace game
