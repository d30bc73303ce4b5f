// A body part of a ragdoll person: a unit part that also bleeds (at most once per 1.5 s), hands the
// weapons it touches to its person and puts on the clothing made for its limb.
#pragma once
#include "engine/core/routine.h"
#include "game/Battle/PartType.h"
#include "game/Battle/UnitObject.h"

namespace game {

class RagdollPart : public UnitObject {
    VB_COMPONENT(RagdollPart, UnitObject)
public:
    PartType partType = PartType::None;
    bool isBleeding = false;  // a bleeding window is open
    VB_FIELDS(partType)

    static constexpr float bleedingWindow = 1.5f;  // seconds of game time
    // Spills the unit's blood at a point along a direction (bullets, fire, lasers, hits).
    void CreateBloodEffect(vb::Vector2 position, vb::Vector2 direction);

    void ExternalForce(vb::Vector2 dir, float force) override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;  // weapons and clothing
    void OnCollisionStay2D(vb::Collision2D& collision) override;   // contact damage
    void OnJointBreak2D(vb::Joint2D* joint) override;              // a worn piece torn off

private:
    void PutOn(class Outfit* piece, vb::Collider2D* pieceCollider);
    vb::Routine Bleeding();
};

}  // namespace game
