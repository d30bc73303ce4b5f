/*
 * Plays one of an object's clips by index through the AudioSource on the same object. Start finds
 * that source and routes it to the game's sound group; while no source is held, the play and stop
 * calls return without doing anything.
 */
#include "game/world/AudioEffect.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(AudioEffect);

void AudioEffect::Start() {
    audioSource = GetComponent<AudioSource>();
    GameManager* gm = GameManager::Instance();
    if (audioSource && gm && gm->soundMasterGroup) audioSource->outputAudioMixerGroup = gm->soundMasterGroup;
}

namespace {
// An empty slot counts as missing just like an index out of range: with three sounds, both 3 and
// -1 are refused and logged.
bool ValidClip(const std::vector<std::shared_ptr<AudioClip>>& sounds, int num, const std::string& who) {
    if (num >= 0 && num < static_cast<int>(sounds.size()) && sounds[num]) return true;
    Debug::LogWarning("[AudioEffect] " + who + ": no sound " + std::to_string(num) + "; ignored.");
    return false;
}
}  // namespace

void AudioEffect::PlaySound(int num) {
    AudioSource* src = audioSource.get();
    if (!src || src->isPlaying()) return;
    if (!ValidClip(sounds, num, name())) return;
    src->clip = sounds[num];
    src->Play();
}

void AudioEffect::PlaySoundInstantly(int num) {
    AudioSource* src = audioSource.get();
    if (!src || GameManager::isMuted) return;
    if (!ValidClip(sounds, num, name())) return;
    src->clip = sounds[num];
    src->Play();
}

void AudioEffect::StopSound() {
    if (AudioSource* src = audioSource.get()) src->Stop();
}

}  // namespace game
