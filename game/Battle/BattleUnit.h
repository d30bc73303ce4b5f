// The base of every fighting unit (ragdoll people, monsters, animals, war machines): health and
// death with the loss of limbs, the team with its physics layer and coloured marker, the default
// melee attack routine, animation and sound helpers, the registry of every enabled unit, the
// position a saved map keeps, and the hook that resumes the battle behaviour when the application
// comes back. Each unit class starts, moves and searches for enemies in its own code (the shared
// steps are in UnitSteps.h); other parts of the game reach a unit only through GetDamage, SetTeam,
// the marker switch, GetSavePosition, SetAudioMixerGroup and the public fields.
//
// Teams: team 1 plays on the left and uses the layer Team1 and a blue marker; every other team value
// (normally 2, the right side) uses Team2 and a red marker. The side a dying unit reports to
// EventManager::OnUnitDestroyed follows the same rule (ReportedSide), whichever way it faces.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/Battle/BloodType.h"

namespace game {

class BattleUnit : public vb::Behaviour {
    VB_COMPONENT(BattleUnit, vb::Behaviour)
public:
    // ---- fields ----
    vb::Ref<vb::AudioSource> audioSource;               // its own, found at creation
    std::shared_ptr<vb::AudioMixerGroup> soundGroup;    // the effects group every clip goes through
    bool flip = false;                                  // faces left (scale mirrored)
    float health = 100;
    BloodType bloodType = BloodType::Red;
    bool isAlive = true;
    bool isActive = false;                              // its battle behaviour runs
    bool run = false;                                   // move toward the enemy in this step
    float distToRun = 20;                               // radius of the enemy search
    float distToAttack = 10;                            // reach
    int team = 1;
    float moveForce = 0;
    float attackForce = 0;                              // impulse at each hit of the attack routine
    bool attack = false;                                // attack in this step
    std::vector<std::string> attackAnimations{"Fight"};
    float attackDuration = 2;
    float attackInterval = 0.5f;
    bool isAttackingSequence = false;
    float blendTime = 0.1f;
    vb::Ref<vb::Animator> anim;                         // found at creation
    vb::Ref<vb::Rigidbody2D> rb;                        // found at creation
    std::string currentAnimState;
    vb::Ref<vb::Transform> physicalPoint;               // the part that counts as the unit's position
    vb::Ref<vb::ParticleSystem> smokeEffect;            // optional, played at death
    std::vector<std::shared_ptr<vb::AudioClip>> sounds; // 0 is the attack sound
    int baseOrder = 0;                                  // random sorting offset (SetSortingOrder)
    vb::Ref<BattleUnit> enemy;                          // kept by the units that aim at or chase it
    vb::Ref<vb::SpriteRenderer> teamMarkerRenderer;     // looked up on first use
    bool teamMarkerVisible = false;
    float dismemberChance = 0.3f;
    float jointBreakChance = 0.4f;
    int maxBrokenJoints = 2;
    float dismemberForce = 5;
    float contactDamage = 15;                           // dealt by its parts' touch while it attacks
    float contactCooldown = 1;
    float lastContactTime = -999;
    vb::Vector3 initialOffsetFromPhysical;
    VB_FIELDS(soundGroup, flip, health, bloodType, distToRun, distToAttack, team, moveForce, attackForce,
              attackAnimations, attackDuration, attackInterval, blendTime, physicalPoint, smokeEffect, sounds,
              dismemberChance, jointBreakChance, maxBrokenJoints, dismemberForce, contactDamage, contactCooldown)

    // ---- game-wide ----
    static inline bool globalTeamMarkerVisible = false;
    VB_RESETTABLE(globalTeamMarkerVisible)
    static inline std::vector<vb::Ref<BattleUnit>> allBattleUnits;
    VB_RESETTABLE(allBattleUnits)
    static inline vb::Color32 team1MarkerColor{0, 61, 255, 255};
    VB_RESETTABLE(team1MarkerColor)
    static inline vb::Color32 team2MarkerColor{224, 17, 0, 255};
    VB_RESETTABLE(team2MarkerColor)
    static constexpr const char* teamMarkerObjectName = "TeamMarker";
    static constexpr const char* teamMarkerLogPrefix = "[TeamMarker]";

    // ---- what other parts of the game call ----
    // Every damage source; never refused, also not by a dead unit (a corpse can still lose limbs).
    virtual void GetDamage(float damage);
    void SetTeam(int num);
    static void ToggleAllTeamMarkers();
    static void SetAllTeamMarkersVisibility(bool visible);
    void SetTeamMarkerVisibility(bool visible);
    void ToggleTeamMarkerVisibility();
    void SetAudioMixerGroup(std::shared_ptr<vb::AudioMixerGroup> group);
    vb::Vector3 GetSavePosition() const;
    VB_METHODS(SetTeam, SetTeamMarkerVisibility, ToggleTeamMarkerVisibility)

    // The physics layer of a team: Team1 for 1, Team2 for any other value.
    static int LayerOfTeam(int team);
    // The side a unit of this team reports when it dies: 1 (left) for team 1, 2 (right) otherwise.
    static int SideOfTeam(int team) { return team == 1 ? 1 : 2; }
    int ReportedSide() const { return SideOfTeam(team); }

    // ---- the engine's steps ----
    void Awake() override;  // the creation step; no unit class overrides it
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

protected:
    // ---- overridable operations, in their order ----
    virtual void PlayAnimation(const std::string& stateName);
    virtual void ApplyAttackForce();
    virtual void Fight();
    virtual vb::Routine AttackSequence();
    virtual void Die();
    virtual void ApplyTeamMarkerVisibility();
    virtual void UpdateTeamMarkerColor();
    virtual bool CanShowTeamMarker() const;
    virtual void OnTeamChanged(int newTeam);
    virtual void OnResumeBattleState() {}

    // ---- helpers of the unit classes ----
    void TryDismember();
    void SetSortingOrder();
    void PlaySound(int num);
    void PlaySoundInstantly(int num);
    void PlayLoopingSound(int num);
    void StopLoopingSound();
    void EnsureTeamMarkerReference();
    void ForceHideTeamMarkerForDeath();
    // Raises OnUnitDestroyed with ReportedSide(); every unit class that reports a death uses it.
    void ReportDeath() const;
    // Whether `num` names a clip of `sounds`; warns when it does not.
    bool HasSound(int num) const;

    bool _findEnemyRunning = false;  // a search loop of the unit is running
};

}  // namespace game
