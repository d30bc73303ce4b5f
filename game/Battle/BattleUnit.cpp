/*
 * Carries the state and steps the fighting units share. Damage flows from GetDamage through a
 * chance of losing limbs to Die, which hides the marker, announces the side and schedules the
 * object's removal. Enabling a unit lists it in the static registry, which the game-wide marker
 * switch walks; disabling takes it out. Team, life and the marker flags together decide the
 * marker's colour and visibility. Fight starts a single timed attack routine that ends early when
 * the unit dies or its attack is called off.
 */
#include "game/Battle/BattleUnit.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "game/Battle/RagdollUnit.h"
#include "game/ProjectNames.h"
#include "game/Objects/Weapon.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(BattleUnit);

// ---- creation, registry ----

void BattleUnit::Awake() {
    audioSource = GetComponent<AudioSource>();
    anim = GetComponentInChildren<Animator>();  // its own object first, then its children
    rb = GetComponentInChildren<Rigidbody2D>();
    if (GameManager* gm = GameManager::Instance(); gm && gm->soundMasterGroup) SetAudioMixerGroup(gm->soundMasterGroup);
    // Root minus physical point as they stand at creation; GetSavePosition adds it back to
    // wherever the point has moved.
    if (physicalPoint) initialOffsetFromPhysical = transform()->position() - physicalPoint->position();
}

void BattleUnit::OnEnable() {
    // Checked first so that a unit enabled again is not listed twice, which would make the marker
    // switch handle it twice.
    bool listed = std::any_of(allBattleUnits.begin(), allBattleUnits.end(),
                              [this](const Ref<BattleUnit>& u) { return u.get() == this; });
    if (!listed) allBattleUnits.emplace_back(this);
    // A unit enabled after the game-wide switch was flipped picks up the current setting here.
    teamMarkerVisible = CanShowTeamMarker() && globalTeamMarkerVisible;
    UpdateTeamMarkerColor();
    ApplyTeamMarkerVisibility();
}

void BattleUnit::OnDisable() {
    // Entries of destroyed units go too, so the list never grows with the dead.
    std::erase_if(allBattleUnits, [this](const Ref<BattleUnit>& u) { return !u || u.get() == this; });
}

void BattleUnit::OnApplicationPause(bool paused) {
    // A running search loop means the behaviour is still going, so resuming is left out to avoid
    // starting a second one.
    if (!paused && isAlive && GameManager::battleMode && !_findEnemyRunning) OnResumeBattleState();
}

// ---- animation and attack ----

void BattleUnit::SetSortingOrder() {
    baseOrder = Random::Range(0, 1000);
    // One offset is added to all active renderers of the unit, which keeps their order among
    // themselves while separating units from each other. A second call would add another offset on
    // top.
    for (SpriteRenderer* r : GetComponentsInChildren<SpriteRenderer>(false)) r->sortingOrder += baseOrder;
}

void BattleUnit::PlayAnimation(const std::string& stateName) {
    Animator* a = anim.get();
    // Repeated requests for the current state are dropped, so a caller may ask on every step
    // without restarting the blend.
    if (!a || stateName == currentAnimState) return;
    currentAnimState = stateName;
    a->CrossFadeInFixedTime(stateName, blendTime);
}

void BattleUnit::ApplyAttackForce() {
    Rigidbody2D* body = rb.get();
    if (!body || attackForce == 0) return;
    body->AddForce({flip ? -attackForce : attackForce, 0}, ForceMode2D::Impulse);
}

void BattleUnit::Fight() {
    // The flag lets callers ask on every step while only one routine runs at a time.
    if (!isAttackingSequence && isAlive && isActive) StartCoroutine(AttackSequence());
}

Routine BattleUnit::AttackSequence() {
    isAttackingSequence = true;
    std::string state = "Fight";
    if (!attackAnimations.empty()) state = attackAnimations[Random::Range(0, static_cast<int>(attackAnimations.size()))];
    float end = Time::time() + attackDuration;
    // Evaluated again at each check, so death, deactivation or a cleared attack flag ends the
    // sequence within a frame instead of after the full duration.
    auto going = [this, end] { return Time::time() < end && isAlive && isActive && attack; };
    while (going()) {
        PlayAnimation(state);
        ApplyAttackForce();
        if (!sounds.empty()) PlaySound(0);
        float hit = Time::time();
        // Waits frame by frame rather than for the whole interval so it can stop early. With a
        // duration of 2 and an interval of 0.5, hits fall at about 0, 0.5, 1 and 1.5 seconds.
        while (Time::time() - hit < attackInterval) {
            co_await NextFrame();
            if (!going()) break;
        }
    }
    // The flag stays set through this pause, so Fight cannot start another sequence until half a
    // second after the last one ended.
    co_await WaitForSeconds(0.5f);
    isAttackingSequence = false;
}

// ---- damage and death ----

void BattleUnit::GetDamage(float damage) {
    // Health may go below zero: 10 minus 15 leaves -5. Each further hit then rolls for limbs
    // again, while Die acts only once.
    health -= damage;
    if (health <= 0) {
        TryDismember();
        Die();
    }
}

void BattleUnit::TryDismember() {
    // With a chance of 0.3, about three in ten such hits go on to tear joints.
    if (Random::value() > dismemberChance) return;
    std::vector<Ref<Joint2D>> joints;
    for (Joint2D* j : GetComponentsInChildren<Joint2D>(false))
        if (j->enabled() && !j->destroyPending()) joints.emplace_back(j);
    // Also protects the shuffle: with no joints, the unsigned size minus one would wrap to a huge
    // index.
    if (joints.empty()) return;
    // Shuffles the joints so the limit below does not favour those found first. The integer Range
    // excludes its upper bound, hence i + 1 to let an element stay in place.
    for (size_t i = joints.size() - 1; i >= 1; --i)
        std::swap(joints[i], joints[static_cast<size_t>(Random::Range(0, static_cast<int>(i) + 1))]);
    int torn = 0;
    for (const Ref<Joint2D>& ref : joints) {
        // Counts joints actually torn, not those tried; a joint that survives its roll uses up
        // nothing.
        if (torn >= maxBrokenJoints) break;
        Joint2D* j = ref.get();
        if (!j || j->destroyPending()) continue;
        if (Random::value() >= jointBreakChance) continue;
        if (Rigidbody2D* body = j->GetComponent<Rigidbody2D>()) {
            float x = Random::Range(-1.0f, 1.0f);
            // The vertical part is always positive, so a torn limb is thrown upward, to either
            // side.
            float y = Random::Range(0.5f, 1.5f);
            body->AddForce(Vector2(x, y).normalized() * dismemberForce, ForceMode2D::Impulse);
            body->AddTorque(Random::Range(-10.0f, 10.0f), ForceMode2D::Impulse);
        }
        Destroy(j);
        ++torn;
    }
}

void BattleUnit::Die() {
    if (!isAlive) return;
    // Cleared before the marker is hidden, because its visibility depends on it, and before the
    // report, so listeners see a dead unit.
    isAlive = false;
    ForceHideTeamMarkerForDeath();
    if (ParticleSystem* smoke = smokeEffect.get()) smoke->Play();
    ReportDeath();
    // The body stays on the field for 20 seconds.
    Destroy(gameObject(), 20.0f);
}

void BattleUnit::ReportDeath() const { EventManager::SendUnitDestroyed(ReportedSide()); }

// ---- team ----

int BattleUnit::LayerOfTeam(int team) { return (team == 1 ? Layer::Team1 : Layer::Team2).number(); }

void BattleUnit::SetTeam(int num) {
    team = num;
    int layer = LayerOfTeam(num);
    gameObject()->set_layer(layer);
    for (Transform* c : transform()->children()) c->gameObject()->set_layer(layer);
    // The loop above reaches direct children only, so a ragdoll's active weapon is given the layer
    // by itself.
    if (auto* person = dynamic_cast<RagdollUnit*>(this))
        if (Weapon* w = person->weapon.get(); w && w->isActive) w->gameObject()->set_layer(layer);
    OnTeamChanged(num);
}

void BattleUnit::OnTeamChanged(int) { UpdateTeamMarkerColor(); }

// ---- team marker ----

void BattleUnit::EnsureTeamMarkerReference() {
    // A found renderer is kept; while none is found, each call searches again and ends in the
    // warning.
    if (teamMarkerRenderer) return;
    for (Transform* c : transform()->children()) {
        if (c->gameObject()->name() != teamMarkerObjectName) continue;
        // The renderer may sit below the named object, and inactive ones count too. If there is
        // none, the search through all descendants follows.
        SpriteRenderer* r = c->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
        teamMarkerRenderer = r;
        Debug::Log(std::string(teamMarkerLogPrefix) + " Found by name under root for " + name() + ": " +
                   (r ? r->name() : std::string("null")));
        break;
    }
    if (teamMarkerRenderer) return;
    for (SpriteRenderer* r : GetComponentsInChildren<SpriteRenderer>(true)) {
        if (r->gameObject()->name() != teamMarkerObjectName) continue;
        teamMarkerRenderer = r;
        Debug::Log(std::string(teamMarkerLogPrefix) + " Found in children list for " + name() + ": " + r->name());
        return;
    }
    Debug::LogWarning(std::string(teamMarkerLogPrefix) + " Renderer not found for " + name());
}

void BattleUnit::UpdateTeamMarkerColor() {
    EnsureTeamMarkerReference();
    SpriteRenderer* r = teamMarkerRenderer.get();
    if (!r) return;
    Color c = team == 1 ? team1MarkerColor : team2MarkerColor;
    r->color = c;
    Debug::Log("{0} UpdateColor team={1} color={2} for {3}", teamMarkerLogPrefix, team, c, name());
}

bool BattleUnit::CanShowTeamMarker() const { return isAlive && health > 0; }

void BattleUnit::ApplyTeamMarkerVisibility() {
    EnsureTeamMarkerReference();
    SpriteRenderer* r = teamMarkerRenderer.get();
    if (!r) return;
    bool show = CanShowTeamMarker() && teamMarkerVisible;
    r->set_enabled(show);
    Debug::Log("{0} ApplyVisibility enabled={1} for {2}", teamMarkerLogPrefix, show, name());
}

void BattleUnit::ForceHideTeamMarkerForDeath() {
    teamMarkerVisible = false;
    ApplyTeamMarkerVisibility();
    Debug::Log(std::string(teamMarkerLogPrefix) + " Force hide due to death for " + name());
}

void BattleUnit::SetAllTeamMarkersVisibility(bool visible) {
    // Remembered for units enabled later, not just applied to those listed now.
    globalTeamMarkerVisible = visible;
    // A copy: recolouring may log, and a log listener may change the registry.
    std::vector<Ref<BattleUnit>> units = allBattleUnits;
    for (const Ref<BattleUnit>& ref : units) {
        BattleUnit* u = ref.get();
        if (!u) continue;
        u->teamMarkerVisible = visible && u->CanShowTeamMarker();
        u->UpdateTeamMarkerColor();
        u->ApplyTeamMarkerVisibility();
    }
}

void BattleUnit::ToggleAllTeamMarkers() { SetAllTeamMarkersVisibility(!globalTeamMarkerVisible); }

void BattleUnit::SetTeamMarkerVisibility(bool visible) {
    teamMarkerVisible = visible && CanShowTeamMarker();
    UpdateTeamMarkerColor();
    ApplyTeamMarkerVisibility();
}

void BattleUnit::ToggleTeamMarkerVisibility() { SetTeamMarkerVisibility(!teamMarkerVisible); }

// ---- sounds ----

void BattleUnit::SetAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    // Kept on the unit as well as the source, since the play helpers set it again before each
    // clip.
    soundGroup = std::move(group);
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (AudioSource* src = audioSource.get()) src->outputAudioMixerGroup = soundGroup;
}

bool BattleUnit::HasSound(int num) const {
    if (num >= 0 && num < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(num)]) return true;
    // A unit without any clips is simply silent; a wrong index into a list of clips is a fault.
    if (!sounds.empty()) Debug::LogWarning("[BattleUnit] " + name() + ": no sound " + std::to_string(num) + "; ignored.");
    return false;
}

void BattleUnit::PlaySound(int num) {
    AudioSource* src = audioSource.get();
    // A clip still playing wins and the new request is dropped; PlaySoundInstantly replaces it
    // instead, unless the game is muted.
    if (!src || src->isPlaying() || !HasSound(num)) return;
    src->outputAudioMixerGroup = soundGroup;
    src->clip = sounds[static_cast<size_t>(num)];
    src->Play();
}

void BattleUnit::PlaySoundInstantly(int num) {
    AudioSource* src = audioSource.get();
    if (GameManager::isMuted || !src || !HasSound(num)) return;
    src->outputAudioMixerGroup = soundGroup;
    src->clip = sounds[static_cast<size_t>(num)];
    src->Play();
}

void BattleUnit::PlayLoopingSound(int num) {
    AudioSource* src = audioSource.get();
    if (!src || !HasSound(num)) return;
    src->outputAudioMixerGroup = soundGroup;
    src->clip = sounds[static_cast<size_t>(num)];
    // The loop flag stays on the unit's one source until StopLoopingSound clears it, so each
    // looping start needs its stop.
    src->loop = true;
    src->Play();
}

void BattleUnit::StopLoopingSound() {
    AudioSource* src = audioSource.get();
    if (!src) return;
    src->loop = false;
    src->Stop();
}

// ---- saving ----

Vector3 BattleUnit::GetSavePosition() const {
    // The root may stay behind while the body moves. With the root at (5, 0) and the point at (5,
    // 2), the offset is (0, -2); a point now at (9, 2) saves (9, 0).
    if (Transform* p = physicalPoint.get()) return p->position() + initialOffsetFromPhysical;
    return transform()->position();
}

}  // namespace game
