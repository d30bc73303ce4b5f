// A propeller engine: while on it pushes along its up axis and its blades spin ("Propeller_run");
// while off they stand ("Propeller_idle").
#pragma once
#include "engine/render/animator.h"
#include "game/world/ObjectA.h"

namespace game {

class PropellerEngine : public ObjectA {
    VB_COMPONENT(PropellerEngine, ObjectA)
public:
    static constexpr const char* RunState = "Propeller_run";
    static constexpr const char* IdleState = "Propeller_idle";

    vb::Ref<vb::Animator> anim;  // taken at the first frame
    float force = 150;
    bool launch = false;
    VB_FIELDS(force, launch)

    void ActivateEngine();
    VB_METHODS(ActivateEngine)

    void Start() override;
    void FixedUpdate() override;

private:
    bool warnedNoBody_ = false;
};

}  // namespace game
