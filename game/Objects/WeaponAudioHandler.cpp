/*
 * Runs each shot sound as a routine that holds a counted place in a map shared by all handlers.
 * The routine checks mute and the cap, takes its place, waits a moment, plays, and sleeps until
 * the clip is over. The place is tied to a local object, so every way out of the routine returns
 * it.
 */
#include "game/Objects/WeaponAudioHandler.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(WeaponAudioHandler);

namespace {
// A sound's place under the per-clip cap, held by its routine: given back when the routine ends, also
// when it is cut short by the gun's destruction.
struct ClipSlot {
    std::shared_ptr<AudioClip> clip;
    // The body reads the member because the parameter has already been moved from. A clip not yet
    // in the map starts at 0, so its first sound makes the count 1.
    explicit ClipSlot(std::shared_ptr<AudioClip> c) : clip(std::move(c)) { ++WeaponAudioHandler::soundsPerClip[clip]; }
    ~ClipSlot() {
        auto it = WeaponAudioHandler::soundsPerClip.find(clip);
        // The shared map can be reset while a sound is pending; its entry is then gone and there
        // is nothing to give back.
        if (it == WeaponAudioHandler::soundsPerClip.end()) return;
        if (--it->second <= 0) WeaponAudioHandler::soundsPerClip.erase(it);
    }
    ClipSlot(const ClipSlot&) = delete;
    ClipSlot& operator=(const ClipSlot&) = delete;
};
}  // namespace

void WeaponAudioHandler::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) {
        auto* src = gameObject()->AddComponent<AudioSource>();
        src->playOnAwake = false;
        audioSource = src;
    }
}

void WeaponAudioHandler::PlayShootSound() { StartCoroutine(LimitedShot()); }

Routine WeaponAudioHandler::LimitedShot() {
    if (!shootSound || GameManager::isMuted) co_return;
    auto it = soundsPerClip.find(shootSound);
    if (it != soundsPerClip.end() && it->second >= maxSoundInstancesPerClip) co_return;
    // Taken before the first wait, so shots fired during the delay already see this one in the
    // count.
    ClipSlot slot(shootSound);
    co_await WaitForSeconds(Random::Range(0.0f, 0.05f));
    AudioSource* src = audioSource.get();
    if (!src) co_return;
    float oldPitch = src->pitch;
    float pitch = Random::Range(0.9f, 1.1f);
    src->pitch = pitch;
    src->PlayOneShot(slot.clip);
    // A changed pitch changes the playing time: a 0.9 s clip at pitch 0.9 lasts 1 s.
    co_await WaitForSeconds(slot.clip->length() / pitch);
    if (AudioSource* s = audioSource.get()) s->pitch = oldPitch;
}

}  // namespace game
