// What the explosives share besides GameManager::Explode: their own short-range push, and the effect a
// blast leaves where it went off.
#pragma once
#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace game {

class ObjectA;

struct Blast {
    // The fixed reach of the explosives' own push.
    static constexpr float pushRadius = 5;

    // One pass over every collider within `pushRadius` of `centre` (default query layers) whose own
    // object carries an ObjectA: it is pushed away from the centre with `force` through ExternalForce,
    // the direction measured in three dimensions and left at zero for an object at the centre. An
    // object with several colliders is pushed once per collider. `afterEach` runs after every push.
    static void PushAround(vb::Vector3 centre, float force, const std::function<void(ObjectA*)>& afterEach = {});

    // An explosion effect from `effectTemplate`: at the blast's x and y and the main camera's z + 1,
    // unrotated, its particle renderer on `sortingLayer` with order 100, active. `scale` (when not 1)
    // is set on all three axes first. None without a template.
    static vb::GameObject* SpawnEffect(vb::GameObject* effectTemplate, vb::Vector3 at, const std::string& sortingLayer,
                                       float scale = 1);

    // Switches the object's sprite renderer and collider off (an explosive that went off) or back on.
    static void SetShown(vb::GameObject* g, bool shown, bool collider = true);
};

}  // namespace game
