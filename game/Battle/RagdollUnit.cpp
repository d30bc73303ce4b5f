/*
 * Drives a person by two flags, run and attack. FindEnemy sets them about once a second or faster
 * from the enemies in range, and FixedUpdate acts on them each physics step by walking, using the
 * weapon or idling. The battle events start and stop the search chain. TakeWeapon fills the weapon
 * slot that both the search and the attack read, and Die clears isAlive, which ends the stepping
 * and keeps the search from renewing itself. Voices run as separate coroutines, limited by a count
 * shared between all persons.
 */
#include "game/Battle/RagdollUnit.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "game/Battle/UnitSteps.h"
#include "game/Objects/MeleeWeapon.h"
#include "game/Objects/ShootWeapon.h"
#include "game/Objects/ThrowingWeapon.h"
#include "game/Objects/Weapon.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(RagdollUnit);

namespace {
std::vector<Collider2D*> CollidersOf(const Rigidbody2D* body) {
    return body ? body->GetAttachedColliders() : std::vector<Collider2D*>{};
}
}  // namespace

// ---- first frame, battle start and stop ----

void RagdollUnit::Start() {
    // Subscribed here and not earlier, so subscribed_ tells OnDestroy whether there is anything to
    // remove.
    EventManager::OnBattleStarted.Add(this, &RagdollUnit::StartBattle);
    EventManager::OnBattleStopped.Add(this, &RagdollUnit::StopBattle);
    subscribed_ = true;
    anim = GetComponentInChildren<Animator>();
    UnitSteps::IgnoreOwnCollisions(gameObject());
    SetSortingOrder();
    // Taken before the first ApplyFacing and with a positive x, so later mirroring starts from the
    // same right-facing scale and does not build on an already flipped one.
    _originalScale = UnitSteps::FacingRightScale(transform());
    _cachedBalances = UnitSteps::ActiveBalances(gameObject());
    _currentFlipState = flip;
    ApplyFacing();
    attack = false;
    // A person who appears while a battle is running has missed the start event, so it begins its
    // search here.
    if (GameManager::battleMode) {
        _findEnemyRunning = true;
        StartCoroutine(FindEnemy());
    }
    if (Random::Range(0, 100) < 20) StartCoroutine(PlaySoundDelayed(0));
}

void RagdollUnit::OnDestroy() {
    if (!subscribed_) return;
    EventManager::OnBattleStarted.Remove(this, &RagdollUnit::StartBattle);
    EventManager::OnBattleStopped.Remove(this, &RagdollUnit::StopBattle);
    subscribed_ = false;
}

void RagdollUnit::StartBattle() {
    // A dead person never fights again; its chain would only make one more idle pass.
    if (!isAlive) return;
    _findEnemyRunning = true;
    StartCoroutine(FindEnemy());
}

void RagdollUnit::OnResumeBattleState() { StartBattle(); }

void RagdollUnit::StopBattle() {
    _findEnemyRunning = false;
    // Ends the search chain, and with it any voice of this person that is still pending.
    StopAllCoroutines();
    run = false;
    attack = false;
    if (Weapon* w = weapon.get()) w->launch = false;
}

// ---- every step and frame ----

void RagdollUnit::FixedUpdate() {
    if (!isAlive) return;
    // A held weapon that was destroyed leaves the person free to take another.
    if (holdWeapon && !weapon) holdWeapon = false;
    // The search only writes flip; the body is mirrored here, and only on a change.
    if (flip != _currentFlipState) {
        _currentFlipState = flip;
        ApplyFacing();
    }
    if (Weapon* w = weapon.get()) {
        w->SetFlip(flip);
        // Mirrored with the facing so it is never drawn upside down; written only when it changes, as
        // a scale write reshapes the weapon's body.
        Vector3 s = w->transform()->localScale();
        // With flip set, a y scale of 1 becomes -1; on the next step the sign agrees with flip and
        // nothing is written.
        if ((s.y < 0) != flip) {
            s.y = -s.y;
            w->transform()->set_localScale(s);
        }
    }
    // One search pass can set both flags, for one enemy in reach and another further off;
    // attacking then takes precedence over walking.
    if (attack) HoldWeapon();
    else if (run) Run();
    else SwitchAnim("Idle");
}

void RagdollUnit::LateUpdate() {
    if (isAlive) UnitSteps::MirrorBalances(_cachedBalances, flip);
}

void RagdollUnit::ApplyFacing() { UnitSteps::ApplyFacing(transform(), physicalPoint.get(), _originalScale, flip); }

void RagdollUnit::SwitchAnim(const char* state) {
    if (Animator* a = anim.get(); a && a->enabled()) a->Play(state);
}

void RagdollUnit::Run() {
    SwitchAnim("Walk");
    // Mostly sideways with a slight lift: a runForce of 100 facing left gives (-100, 10).
    if (Rigidbody2D* body = rb.get()) body->AddForce({flip ? -runForce : runForce, 0.1f * runForce});
}

// Twice the sideways push of walking with the same lift, used for bare-handed and melee attacks.
void RagdollUnit::Lunge() {
    if (Rigidbody2D* body = rb.get()) body->AddForce({flip ? -2 * runForce : 2 * runForce, 0.1f * runForce});
}

void RagdollUnit::HoldWeapon() {
    if (!holdWeapon) {
        SwitchAnim("Fight");
        Lunge();
        return;
    }
    Weapon* w = weapon.get();
    if (!w) return;
    w->launch = true;  // the weapon fires, throws or swings by itself
    // The first matching kind decides the animation. A weapon of none of these kinds is still
    // launched, but the current animation state stays.
    if (dynamic_cast<ThrowingWeapon*>(w)) {
        SwitchAnim("Throw");
    } else if (dynamic_cast<ShootWeapon*>(w)) {
        SwitchAnim("Shoot");
    } else if (dynamic_cast<MeleeWeapon*>(w)) {
        SwitchAnim("Hit");
        Lunge();
    }
}

// ---- enemy search ----

Routine RagdollUnit::FindEnemy() {
    // Each pass starts from idle, so a person whose enemies have died or left the circle stops
    // walking and attacking.
    if (Weapon* w = weapon.get()) w->launch = false;
    run = false;
    attack = false;
    Weapon* held = weapon.get();
    // The held weapon's range replaces the person's own.
    float reach = held ? held->distToAttack : distToAttack;
    Transform* self = physicalPoint.get();
    if (!self) co_return;  // a person without a physical point never searches
    Vector2 centre(self->position());
    // Units are looked up on a collider's direct parent, so one enemy can turn up once per part.
    // The loop visits all hits: flip follows the last enemy visited, while attack and run add up
    // over all of them.
    for (Collider2D* c : Physics2D::OverlapCircleAll(centre, distToRun)) {
        Transform* parent = c->transform()->parent();
        if (!parent) continue;
        auto* other = parent->gameObject()->GetComponent<BattleUnit>();
        if (!other || other->team == team || !other->isAlive) continue;
        Transform* theirs = other->physicalPoint.get();
        Vector2 target = theirs ? Vector2(theirs->position()) : Vector2(other->transform()->position());
        // Standing at x 5 with the target at x 3 gives 2 > 0, so the person faces left.
        flip = centre.x - target.x > 0;
        if ((centre - target).magnitude() < reach) {
            attack = true;
            if (held) held->launch = true;
        } else {
            run = true;
        }
    }
    if ((attack || run) && !sounds.empty() && Random::Range(0, 100) <= 3)
        StartCoroutine(PlaySoundDelayed(Random::Range(0, static_cast<int>(sounds.size()))));
    // The random wait spreads the searches of many persons over different frames.
    co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
    // The chain continues by starting a fresh routine, and a person who died during the wait does
    // not renew it.
    if (isAlive) StartCoroutine(FindEnemy());
}

// ---- weapons ----

void RagdollUnit::TakeWeapon(Collision2D& collision) {
    if (!canTakeWeapon || !collision.gameObject) return;
    TakeWeapon(collision.gameObject->GetComponent<Weapon>());
}

void RagdollUnit::TakeWeapon(Weapon* w) {
    // One weapon per person and one holder per weapon: the person's slot must be empty and the
    // weapon's isActive still unset. Claiming both comes before any physics change.
    if (!canTakeWeapon || !w || weapon || !isAlive || w->isActive) return;
    weapon = w;
    holdWeapon = true;
    w->isActive = true;
    Rigidbody2D* arm = holdWeaponArm.get();
    std::vector<Collider2D*> theirs = w->GetComponentsInChildren<Collider2D>(false);
    for (Collider2D* own : UnitSteps::ActiveColliders(gameObject())) {
        if (arm && own->gameObject() == arm->gameObject()) continue;
        for (Collider2D* wc : theirs) Physics2D::IgnoreCollision(own, wc);
    }
    Rigidbody2D* body = w->rb ? w->rb.get() : w->GetComponent<Rigidbody2D>();
    if (arm && body) {
        // The weapon is set at a right angle to the arm: an arm at 30 degrees puts it at -60. The
        // joint below holds the same -90 with no distance between the bodies; automatic offsets
        // are switched off so that these values stand.
        body->set_rotation(arm->rotation() - 90);
        body->set_position(arm->position());
        auto* grip = arm->gameObject()->AddComponent<RelativeJoint2D>();
        grip->set_autoConfigureOffset(false);
        grip->set_linearOffset({0, 0});
        grip->set_angularOffset(-90);
        grip->set_connectedBody(body);
    }
    // Worn clothing and the grip itself: what the person's relative joints hold never hits the weapon.
    for (RelativeJoint2D* j : GetComponentsInChildren<RelativeJoint2D>(false)) {
        // The new grip is among these joints and is skipped, as it holds the weapon itself.
        if (j->connectedBody() == body) continue;
        for (Collider2D* held : CollidersOf(j->connectedBody()))
            for (Collider2D* wc : theirs)
                if (held != wc) Physics2D::IgnoreCollision(held, wc);
    }
    w->gameObject()->set_layer(gameObject()->layer());
    // Added to the weapon's own order, so an order of 2 with a baseOrder of 100 becomes 102.
    if (SpriteRenderer* r = w->GetMainRenderer()) r->sortingOrder += baseOrder;
}

// ---- damage and death ----

void RagdollUnit::GetDamage(float damage) {
    // Read before the damage is applied, as the blow may kill: the fatal hit still cries out,
    // later hits on the body stay silent.
    bool wasAlive = isAlive;
    BattleUnit::GetDamage(damage);
    if (!wasAlive || damageSounds.empty()) return;
    const auto& clip = damageSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(damageSounds.size())))];
    AudioSource* src = audioSource.get();
    if (!src || GameManager::isMuted || !clip) return;
    src->pitch = Random::Range(0.85f, 1.15f);
    src->PlayOneShot(clip, damageVolume);
}

void RagdollUnit::Die() {
    // A second call would schedule the destruction and report the death again.
    if (!isAlive) return;
    UnitSteps::GoLimp(gameObject(), anim.get(), UnitSteps::ActiveBalances(gameObject()));
    isAlive = false;
    if (Weapon* w = weapon.get()) {
        w->launch = false;
        // The weapon disappears after 5 seconds, the body only after 20.
        Destroy(w->gameObject(), 5.0f);
    }
    ReportDeath();
    Destroy(gameObject(), 20.0f);
}

// ---- voices ----

void RagdollUnit::PlaySoundWithVariation(int index) { StartCoroutine(PlaySoundDelayed(index)); }

namespace {
// One voice of a group counted while it is pending or sounding, however its routine ends.
struct VoiceSlot {
    // An own copy, so the count is given back to the same group without reading the person again.
    std::string group;
    explicit VoiceSlot(std::string g) : group(std::move(g)) { ++RagdollUnit::activeSoundCounts[group]; }
    ~VoiceSlot() {
        auto it = RagdollUnit::activeSoundCounts.find(group);
        if (it != RagdollUnit::activeSoundCounts.end() && it->second > 0) --it->second;
    }
    VoiceSlot(const VoiceSlot&) = delete;
    VoiceSlot& operator=(const VoiceSlot&) = delete;
};
}  // namespace

Routine RagdollUnit::PlaySoundDelayed(int index) {
    int& count = activeSoundCounts[unitTypeName];  // created with 0
    if (count >= maxActiveSoundsPerType) co_return;
    if (!HasSound(index) || !audioSource || GameManager::isMuted) co_return;
    std::shared_ptr<AudioClip> clip = sounds[static_cast<size_t>(index)];
    // Taken only after all refusals above, and held in the coroutine until it ends, so the initial
    // delay counts towards the limit as well.
    VoiceSlot slot(unitTypeName);
    co_await WaitForSeconds(Random::Range(0.0f, 0.2f));
    // Fetched anew, since the source may have been destroyed during the wait.
    AudioSource* src = audioSource.get();
    if (!src) co_return;
    float pitch = Random::Range(0.9f, 1.1f);
    src->pitch = pitch;
    src->PlayOneShot(clip);
    // Pitch changes the playing time: a clip of 2.2 seconds at pitch 1.1 lasts 2 seconds. The slot
    // stays taken until then.
    co_await WaitForSeconds(clip->length() / pitch);
}

}  // namespace game
