/*
 * Shows one category panel at a time and colours the tab with the same index. ShowPanel hides all
 * the panels, NPC sub-panels included, before it shows the chosen one, and category 0 goes on to
 * ShowPanelNpc, which does the same for the sub-panels. Both also send the item-chosen event and
 * reset the object waiting to be placed.
 */
#include "game/shell/Menu.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/ProjectNames.h"
#include "game/shell/UISortingPriority.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Menu);

void Menu::Start() {
    const char* front = SortingLayer::FrontLayer.name;
    // The orders rank the panels: categories at 20000, the scene, layer and resize panels at
    // 22000, the loading panel at 25000.
    if (loadingPanel) UISortingPriority::Add(loadingPanel.get(), 25000, front, true);
    for (auto* p : {&scenePanel, &layerPanel, &resizePanel})
        if (*p) UISortingPriority::Add(p->get(), 22000, front, true);
    for (auto& p : panels)
        if (p) UISortingPriority::Add(p.get(), 20000, front, true);
    for (auto& p : panels)
        if (p) p->SetActive(false);
    for (auto& p : NpcPanels)
        if (p) p->SetActive(false);
    // Comes last because the loops above have just hidden every category.
    ShowPanel(0);
}

void Menu::ColourTabs(const std::vector<Ref<Button>>& tabs, int pressed) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        Button* b = tabs[i].get();
        if (!b) continue;
        Graphic* g = b->targetGraphic.get();
        if (!g) continue;
        // An index beyond the tabs leaves them all in their normal colour.
        g->color = static_cast<int>(i) == pressed ? b->colors.pressedColor : b->colors.normalColor;
    }
}

void Menu::ShowPanel(int num) {
    // The event and the reset come before the checks, so even an invalid number drops the current
    // choice.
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
    // Category 0 is the only one with sub-panels, so any other choice leaves them all hidden.
    for (auto& p : NpcPanels)
        if (p) p->SetActive(false);
    // Returning to category 0 opens its first sub-panel, not the one last seen, and sends the
    // item-chosen event a second time.
    if (num == 0) ShowPanelNpc(0);
}

void Menu::ShowPanelNpc(int num) {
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
    // Shown before the load is requested, so the panel is already up when the scene changes.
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

}  // namespace game
