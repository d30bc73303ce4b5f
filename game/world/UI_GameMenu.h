// The in-game menu: it holds the pause source Menu while it is open and announces its open state to
// the services that hold ads back meanwhile.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/ui/selectable.h"

namespace game {

class ImageClickChange;
class GameManager;

class UI_GameMenu : public vb::Behaviour {
    VB_COMPONENT(UI_GameMenu, vb::Behaviour)
public:
    static inline vb::Event<bool> OnMenuStateChanged;
    VB_RESETTABLE(OnMenuStateChanged)

    vb::Ref<vb::GameObject> menuPanel;
    vb::Ref<vb::Button> openMenuButton;
    std::vector<vb::Ref<vb::Button>> closeMenuButtons{vb::Ref<vb::Button>(), vb::Ref<vb::Button>()};
    vb::Ref<ImageClickChange> menuButtonImage;
    vb::Ref<GameManager> gameManager;
    VB_FIELDS(menuPanel, openMenuButton, closeMenuButtons, menuButtonImage, gameManager)

    bool isMenuOpen = false;
    bool pauseAppliedByMenu = false;
    bool imageToggled = false;

    void OpenMenu();
    void CloseMenu();
    VB_METHODS(OpenMenu, CloseMenu)

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyPause(bool p);
    void SyncButtonImage(bool open);
};

}  // namespace game
