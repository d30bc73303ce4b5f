// The tape (instrument 7): a press on one object starts a strip of tape there, holding stretches it
// to the pointer, and a release over another object binds the two with a fixed joint. The strip stays
// on the first object and shows the bond; when one of that object's joints breaks, its tape goes too.
#pragma once
#include "engine/core/engine.h"
#include "game/world/ObjectA.h"

namespace game {

class FixTape : public vb::Behaviour {
    VB_COMPONENT(FixTape, vb::Behaviour)
public:
    static constexpr int Instrument = 7;
    static constexpr float Reach = 0.05f;

    vb::Ref<vb::GameObject> tapePfb;  // the strip template
    VB_FIELDS(tapePfb)

    vb::Ref<vb::GameObject> fixTape;  // the strip being drawn
    vb::Ref<ObjectA> firstObj;        // where it started
    vb::Vector3 initPos;              // its start point, z 0

    void Update() override;

private:
    static ObjectA* ObjectUnderPointer(vb::Vector3 p);
    void Bind(ObjectA* second);
};

}  // namespace game
