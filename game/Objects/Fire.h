// A burning patch on the ground: it lives 30 s, hurts every unit whose parts stand in it (each
// collider at most once per `damageCooldown`), follows the ground down when what it sat on goes, and
// goes out the moment water touches it.
//
// Template: tag "Fire", a trigger collider, this component, the flame particles.
#pragma once
#include <array>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/physics2d.h"

namespace game {

class Fire : public vb::Behaviour {
    VB_COMPONENT(Fire, vb::Behaviour)
public:
    float makeDamage = 100;
    float damageCooldown = 1;
    VB_FIELDS(makeDamage, damageCooldown)

    static constexpr float lifetime = 30;

    // The game time of the last damage through each collider in the fire.
    struct Record {
        vb::Ref<vb::Collider2D> collider;
        float time = 0;
    };
    std::map<const vb::Collider2D*, Record> lastDamageTimes;
    std::array<vb::RaycastHit2D, 10> hits;

    // Moves the fire down onto the highest ground below it (never more than 0.05 units up), leaving
    // out its own colliders and units' bodies; it stays where it is when there is none within 50 units.
    void DropToGround();
    VB_METHODS(DropToGround)

    void Start() override;
    // Entering counts as staying: water puts the fire out in the step it arrives, and a part that steps
    // back in is hurt at once.
    void OnTriggerEnter2D(vb::Collider2D* other) override { Touch(other); }
    void OnTriggerStay2D(vb::Collider2D* other) override { Touch(other); }
    void OnTriggerExit2D(vb::Collider2D* other) override;

private:
    void Touch(vb::Collider2D* other);
    vb::Routine KeepOnGround();
};

}  // namespace game
