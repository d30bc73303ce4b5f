// A button with two images, off and on; where asked it follows the battle state ("Battle_btn") or the
// activation state of the selected object instead of its clicks.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class ImageClickChange : public vb::Behaviour {
    VB_COMPONENT(ImageClickChange, vb::Behaviour)
public:
    vb::Ref<vb::Image> imgComp;
    vb::Ref<vb::Button> btnComp;
    std::shared_ptr<vb::Sprite> image1, image2, image3;
    bool click = false;
    bool isLocked = false;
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

}  // namespace game
