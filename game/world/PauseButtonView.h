// The pause button's icon: a pause icon while the game runs, a play icon (and the pulse) while the
// pause service holds the game.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace game {

class PauseButtonPulse;

class PauseButtonView : public vb::Behaviour {
    VB_COMPONENT(PauseButtonView, vb::Behaviour)
public:
    vb::Ref<vb::Image> targetImage;
    std::shared_ptr<vb::Sprite> pauseSprite;
    std::shared_ptr<vb::Sprite> playSprite;
    vb::Ref<PauseButtonPulse> pulse;
    VB_FIELDS(targetImage, pauseSprite, playSprite, pulse)

    void ForceSync();
    void SetIcon(bool paused);
    VB_METHODS(ForceSync)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
