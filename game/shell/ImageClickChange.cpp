/*
 * Switches a button's picture between two states held in click. Plain buttons toggle through
 * ChangeImage, those with activation logic follow the activation events, and the battle button
 * follows the battle events. The handlers set click and UpdateVisuals draws it, except while
 * isLocked holds the picture back.
 */
#include "game/shell/ImageClickChange.h"

#include "engine/core/registration.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(ImageClickChange);

void ImageClickChange::Awake() {
    imgComp = GetComponent<Image>();
    btnComp = GetComponent<Button>();
}

bool ImageClickChange::IsBattleButton() const { return gameObject()->name() == "Battle_btn"; }

void ImageClickChange::OnEnable() {
    if (useActivationLogic) {
        EventManager::OnActivateStateObject.Add(this, &ImageClickChange::HandleStateChange);
        EventManager::OnActivationButtonInteractable.Add(this, &ImageClickChange::HandleInteractableChange);
    }
    if (IsBattleButton()) {
        EventManager::OnBattleStarted.Add(this, &ImageClickChange::HandleBattleStarted);
        EventManager::OnBattleStopped.Add(this, &ImageClickChange::HandleBattleStopped);
        // The battle may have started or stopped while this object was disabled and heard no
        // events, so the state is read afresh.
        click = GameManager::battleMode;
        UpdateVisuals();
    }
}

void ImageClickChange::OnDisable() {
    // The flag and the object's name must be the same as in OnEnable, or the handlers added there
    // stay subscribed.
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
        img->color = Color::white();
    }
}

void ImageClickChange::ChangeImage() {
    if (useActivationLogic || IsBattleButton() || isLocked) return;
    click = !click;
    UpdateVisuals();
}

void ImageClickChange::SetState(bool value) {
    if (useActivationLogic || isLocked) return;
    click = value;
    UpdateVisuals();
}

void ImageClickChange::HandleStateChange(bool activated) {
    if (!useActivationLogic) return;
    click = activated;
    // The state is kept even while locked, so that unlocking later draws the current one and not
    // the one from before the lock.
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
    isLocked = !interactable;
    if (Button* b = btnComp.get()) b->set_interactable(interactable);
    Image* img = imgComp.get();
    if (!img) return;
    if (interactable) {
        UpdateVisuals();
    } else if (image3) {
        // The locked picture replaces the sprite but leaves click alone; without an image3 the
        // current sprite is tinted grey, and UpdateVisuals restores white on unlocking.
        img->sprite = image3;
        img->color = Color::white();
    } else {
        img->color = {0.5f, 0.5f, 0.5f, 1};
    }
}

}  // namespace game
