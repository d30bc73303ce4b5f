// The interface side of pausing: the pause button's icon and pulse, the in-game menu and simple panels.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/selectable.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ImageClickChange;
class GameManager;

// Awake records the base scale, Update multiplies that same value while paused, and OnDisable
// restores it, so the factor does not accumulate.
class PauseButtonPulse : public vb::Behaviour {
    VB_COMPONENT(PauseButtonPulse, vb::Behaviour)
public:
    vb::Ref<vb::RectTransform> target;
    float minScale = 0.8f;
    float maxScale = 1.0f;
    // In real seconds; values under 0.02 act as 0.02.
    float pulsePeriodSeconds = 1.0f;
    // Time scales below this count as paused.
    float pauseThreshold = 0.01f;
    VB_FIELDS(target, minScale, maxScale, pulsePeriodSeconds, pauseThreshold)

    vb::Vector3 _baseScale{1, 1, 1};
    // Taken in Awake, so enabling the pulse again does not restart it at full size.
    float startTime = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // The scale factor at a time since start (shrinks to minScale at half a period and back).
    float FactorAt(float t) const;
};

class PauseButtonView : public vb::Behaviour {
    VB_COMPONENT(PauseButtonView, vb::Behaviour)
public:
    vb::Ref<vb::Image> targetImage;
    std::shared_ptr<vb::Sprite> pauseSprite;
    std::shared_ptr<vb::Sprite> playSprite;
    // Optional; when empty, Awake looks for one on the same object.
    vb::Ref<PauseButtonPulse> pulse;
    VB_FIELDS(targetImage, pauseSprite, playSprite, pulse)

    void ForceSync();
    void SetIcon(bool paused);
    VB_METHODS(ForceSync)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class UI_GameMenu : public vb::Behaviour {
    VB_COMPONENT(UI_GameMenu, vb::Behaviour)
public:
    // Shared by all menus, so a listener learns that a menu opened or closed but not which one.
    static inline vb::Event<bool> OnMenuStateChanged;

    vb::Ref<vb::GameObject> menuPanel;
    vb::Ref<vb::Button> openMenuButton;
    // Empty entries are skipped when listeners are added and removed.
    std::vector<vb::Ref<vb::Button>> closeMenuButtons{vb::Ref<vb::Button>(), vb::Ref<vb::Button>()};
    vb::Ref<ImageClickChange> menuButtonImage;
    // Used for pausing only when no PauseController exists.
    vb::Ref<GameManager> gameManager;
    VB_FIELDS(menuPanel, openMenuButton, closeMenuButtons, menuButtonImage, gameManager)

    bool isMenuOpen = false;
    // True while a pause made by this menu is still to be given back.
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

// ClosePanel sets the time scale to 1, not to the value in force before ActivatePanel.
class Panel : public vb::Behaviour {
    VB_COMPONENT(Panel, vb::Behaviour)
public:
    void ActivatePanel();
    void ClosePanel();
    VB_METHODS(ActivatePanel, ClosePanel)
};

}  // namespace game
