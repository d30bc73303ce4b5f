// The base of the hand-held weapons: a sandbox object with a grip point, a trigger (`launch`), a
// held flag (`isActive`) and a reach. A ragdoll person picks up a free weapon its parts touch and
// sets the trigger while it attacks; the inspector's activate button toggles it too. Templates carry
// the tag "Weapon". What a set trigger does is the kind's own (shoot, throw, swing; a grenade arms).
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Weapon : public ObjectA {
    VB_COMPONENT(Weapon, ObjectA)
public:
    vb::Ref<vb::Transform> holdPos;  // the grip point
    bool launch = false;             // the trigger
    bool isActive = false;           // held by a unit; never picked up by another
    float distToAttack = 10;         // a holder attacks an enemy nearer than this
    VB_FIELDS(holdPos, launch, isActive, distToAttack)

    // The holder's facing, set at every physics step while it lives.
    void SetFlip(bool value) { flip = value; }
};

}  // namespace game
