// A squib: a spring-like charge that, once fired, throws its two halves apart: its own body along its
// up axis and its second part the other way. Only a template sets it off, at its first physics step.
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class Squib : public ObjectA {
    VB_COMPONENT(Squib, ObjectA)
public:
    vb::Ref<vb::GameObject> secondPart;
    float force = 2000;
    bool launch = false;
    VB_FIELDS(secondPart, force, launch)

    void FixedUpdate() override;

private:
    bool warnedNoBody_ = false;
    bool warnedNoSecond_ = false;
};

}  // namespace game
