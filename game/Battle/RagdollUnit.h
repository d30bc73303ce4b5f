// The fighting person: a jointed body of RagdollParts held upright by Balances, with an animation
// state machine on its limbs. It picks up a free weapon one of its parts touches, searches for
// enemies, walks toward them and uses its weapon by kind (fires a gun, throws a throwing weapon,
// swings a melee weapon) or fights bare-handed. It speaks now and then and cries out when hurt, at
// most five voices of one kind of person at once across the game. On death it goes limp.
//
// What a person template carries: the root tagged "BattleUnit" with this component, an Animator
// (on the root or a child) with the states "Idle", "Walk", "Fight", "Shoot", "Throw" and "Hit", an
// AudioSource, `rb` (the body walking and lunging push, usually the chest), `holdWeaponArm` (the hand
// or lower arm that holds a weapon), `physicalPoint`; its parts as direct children with a body, a
// collider and a RagdollPart each, joined by hinges, each limb with a Balance; a direct child
// "TeamMarker" with a sprite; the layer of its team on the root and the parts.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/Battle/Balance.h"
#include "game/Battle/BattleUnit.h"

namespace vb {
class Collision2D;
}

namespace game {

class Weapon;

class RagdollUnit : public BattleUnit {
    VB_COMPONENT(RagdollUnit, BattleUnit)
public:
    vb::Ref<vb::Animator> anim;             // its own: the first on the person or a child, at the first frame
    vb::Ref<vb::Rigidbody2D> rb;            // its own: the body walking and lunging push (designer data)
    float positionRadius = 0.01f;           // ground probe radius (the jumping zombie)
    vb::Ref<vb::Rigidbody2D> holdWeaponArm; // the hand or arm that holds a weapon
    vb::Ref<Weapon> weapon;                 // the held weapon, or none
    float jumpForce = 0;
    float runForce = 0;
    bool holdWeapon = false;
    bool canTakeWeapon = true;
    std::string unitTypeName = "DefaultRagdoll";  // the voice group of this kind of person
    std::vector<std::shared_ptr<vb::AudioClip>> damageSounds;
    float damageVolume = 1;
    VB_FIELDS(rb, positionRadius, holdWeaponArm, weapon, jumpForce, runForce, holdWeapon, canTakeWeapon, unitTypeName,
              damageSounds, damageVolume)

    // Voices of each group now sounding, shared by every person.
    static inline std::map<std::string, int> activeSoundCounts;
    VB_RESETTABLE(activeSoundCounts)
    static constexpr int maxActiveSoundsPerType = 5;

    // ---- what other parts of the game call ----
    // A part of this person touched an object tagged "Weapon".
    void TakeWeapon(vb::Collision2D& collision);
    // Takes `w` if the person may: the pick-up itself, for callers that hold no contact.
    void TakeWeapon(Weapon* w);
    void GetDamage(float damage) override;
    void PlaySoundWithVariation(int index);
    VB_METHODS(PlaySoundWithVariation)

    void Start() override;        // the first frame
    void LateUpdate() override;   // after every frame: the balancers' targets mirrored while facing left
    void FixedUpdate() override;  // the physics step
    void OnDestroy() override;

protected:
    virtual vb::Routine FindEnemy();
    void HoldWeapon();
    void Die() override;
    void OnResumeBattleState() override;

    bool _currentFlipState = false;
    std::vector<vb::Ref<Balance>> _cachedBalances;
    vb::Vector3 _originalScale{1, 1, 1};

private:
    void StartBattle();
    void StopBattle();
    void ApplyFacing();
    void Run();
    void Lunge();
    // The limited voice: at most maxActiveSoundsPerType of one unitTypeName at once.
    vb::Routine PlaySoundDelayed(int index);
    // Play the state at once (people switch states, they do not blend).
    void SwitchAnim(const char* state);
    bool subscribed_ = false;
};

}  // namespace game
