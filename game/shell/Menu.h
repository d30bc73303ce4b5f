// The spawn menu's category panels and their tabs (the first category has sub-panels of its own), the
// scene, layer and resize panels, and scene loads behind the loading panel.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/selectable.h"

namespace game {

class Menu : public vb::Behaviour {
    VB_COMPONENT(Menu, vb::Behaviour)
public:
    std::vector<vb::Ref<vb::GameObject>> panels;
    std::vector<vb::Ref<vb::GameObject>> NpcPanels;
    std::vector<vb::Ref<vb::Button>> panelButtons;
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

}  // namespace game
