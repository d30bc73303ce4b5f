/*
 * Moves and fades the pieces of a broken object, plays its one-shot sound, and implements the clip
 * player and timed remover that objects carry. Pieces and sound objects end themselves: DebrisFade
 * starts a coroutine that destroys its object when the lifetime is over, and SoundEffect schedules
 * its own removal in Awake. Both sound components route their source to the shared sound group
 * when there is one.
 */
#include "game/world/Debris.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(DebrisFade);
VB_REGISTER(SoundEffect);
VB_REGISTER(AudioEffect);
VB_REGISTER(DestroyAfterTime);
VB_REGISTER(PrefabCreator);
VB_REGISTER(Dashboard);

void DebrisFade::Start() {
    sr = GetComponent<SpriteRenderer>();
    lifeTime = Random::Range(1.0f, 2.0f);
    // The reciprocal makes timer * fadeSpeed run from 0 to 1 over the lifetime: with 1.6 s it is
    // 0.625, so alpha is 0.5 after 0.8 s.
    fadeSpeed = 1.0f / lifeTime;
    StartCoroutine(Fade());
}

Routine DebrisFade::Fade() {
    float timer = 0;
    Color start = sr ? sr->color : Color::white();
    for (;;) {
        if (timer >= lifeTime) {
            Destroy(gameObject());
            co_return;
        }
        float dt = Time::deltaTime();
        timer += dt;
        Transform* t = transform();
        t->set_position(t->position() + velocity * dt);
        t->Rotate({0, 0, angularVelocity * dt}, Space::World);
        // The slowdown applies once per frame; after ten frames about two thirds of the speed is
        // left.
        velocity *= 0.96f;
        if (SpriteRenderer* r = sr.get()) {
            float a = 1.0f - std::min(1.0f, std::max(0.0f, timer * fadeSpeed));
            r->color = {start.r, start.g, start.b, a};
        }
        co_await NextFrame();
    }
}

void SoundEffect::Awake() {
    audioSource = GetComponent<AudioSource>();
    AudioSource* src = audioSource.get();
    GameManager* gm = GameManager::Instance();
    if (src && gm && gm->soundMasterGroup) src->outputAudioMixerGroup = gm->soundMasterGroup;
    if (src && !GameManager::isMuted) src->Play();
    // Scheduled even when muted or without a source, so the object does not stay behind.
    Destroy(gameObject(), 6.0f);
}

void SoundEffect::PlaySound(std::shared_ptr<AudioClip> clip) {
    AudioSource* src = audioSource.get();
    if (!src) return;
    src->clip = std::move(clip);
    // The clip is stored even while muted; only the playback is skipped.
    if (!GameManager::isMuted) src->Play();
}

void AudioEffect::Start() {
    audioSource = GetComponent<AudioSource>();
    GameManager* gm = GameManager::Instance();
    if (audioSource && gm && gm->soundMasterGroup) audioSource->outputAudioMixerGroup = gm->soundMasterGroup;
}

namespace {
bool ValidClip(const std::vector<std::shared_ptr<AudioClip>>& sounds, int num, const std::string& who) {
    if (num >= 0 && num < static_cast<int>(sounds.size()) && sounds[num]) return true;
    Debug::LogWarning("[AudioEffect] " + who + ": no sound " + std::to_string(num) + "; ignored.");
    return false;
}
}  // namespace

void AudioEffect::PlaySound(int num) {
    AudioSource* src = audioSource.get();
    // A clip still playing is left to finish, whereas PlaySoundInstantly does not wait for it.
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

void DestroyAfterTime::DestroyObject() { Destroy(gameObject(), delay); }

}  // namespace game
