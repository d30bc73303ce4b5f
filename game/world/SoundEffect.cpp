/*
 * Plays a sound on the object's AudioSource and destroys the object 6 seconds after Awake, however
 * late PlaySound comes.
 */
#include "game/world/SoundEffect.h"

#include "engine/core/registration.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(SoundEffect);

void SoundEffect::Awake() {
    audioSource = GetComponent<AudioSource>();
    AudioSource* src = audioSource.get();
    GameManager* gm = GameManager::Instance();
    if (src && gm && gm->soundMasterGroup) src->outputAudioMixerGroup = gm->soundMasterGroup;
    if (src && !GameManager::isMuted) src->Play();
    Destroy(gameObject(), 6.0f);
}

void SoundEffect::PlaySound(std::shared_ptr<AudioClip> clip) {
    AudioSource* src = audioSource.get();
    if (!src) return;
    // The clip is stored even when muted; only playback is held back.
    src->clip = std::move(clip);
    if (!GameManager::isMuted) src->Play();
}

}  // namespace game
