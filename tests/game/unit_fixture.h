// Fighting units on the real sandbox scene: a small ragdoll person made in code (head, torso, two
// arms, two legs joined to the torso by hinges with limits, a balancer on every part, the team
// marker, an animator whose states drive the balancers' targets), blood pools, and weapons.
#pragma once
#include <functional>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "game/Battle/BloodManager.h"
#include "game/Battle/RagdollUnit.h"
#include "tests/game/game_fixture.h"

namespace game {
class MeleeWeapon;
class ThrowingWeapon;
class Outfit;
}  // namespace game

namespace vbtest {

class UnitTest : public SandboxTest {
protected:
    void SetUp() override;

    // A person standing with its feet at `feet` (the ground's top is y = -0.5). Team 1 faces
    // right unless `flip`; the object is built inactive, `tweak` may change it, then it starts.
    game::RagdollUnit* MakePerson(int team, vb::Vector3 feet, bool flip = false,
                                  const std::function<void(game::RagdollUnit&)>& tweak = {});
    // A part of a person by name: "Head", "Torso", "ArmL", "ArmR", "LegL", "LegR".
    static vb::GameObject* Part(game::RagdollUnit* person, const std::string& name);
    static vb::Rigidbody2D* Body(game::RagdollUnit* person, const std::string& name);
    // Blood pools with a red and a green effect (0.2 s bursts, 0.3 s particles).
    game::BloodManager* MakeBloodManager(int poolSize = 10);
    // A free sword: a melee weapon tagged "Weapon" with a body and a collider.
    game::MeleeWeapon* MakeSword(vb::Vector3 at, float damage = 10);
    // A throwing weapon whose projectile is a small ball.
    game::ThrowingWeapon* MakeThrower(vb::Vector3 at);
    // A clothing piece for `part` lying at `at`.
    game::Outfit* MakeOutfit(vb::Vector3 at, int partType, float defense = 10);
    // Units destroyed so far (heard through the death event), by reported side.
    int deathsLeft = 0, deathsRight = 0;
};

}  // namespace vbtest
