// Animation: clips with curves on (child) transforms, sprite swaps, float designer fields of
// components and events; controllers with named states (content/animations/<name>.json); the
// Animator component that plays them. Animators are evaluated every frame after routines and
// invokes, before LateUpdate, on game time; a disabled animator leaves everything where it is.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace vb {

class Sprite;
class SpriteRenderer;
class Transform;
struct FieldInfo;

VB_ENUM(CurveInterpolation, Smooth, Linear, Constant)

struct AnimationCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // ascending time
    CurveInterpolation interpolation = CurveInterpolation::Smooth;
    float Evaluate(float t) const;  // clamps outside the keys; 0 without keys
};

// What a float curve drives, on the object at `path` below the animator ("" = the animator's own).
VB_ENUM(AnimatedProperty, PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ScaleZ, Field)

struct FloatCurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Field;
    std::string component;  // for Field: the component's type name
    std::string field;      // for Field: a float designer field of it
    AnimationCurve curve;
    int slot = -1;          // index into the controller's float slots
};

struct SpriteKey {
    float time;
    std::shared_ptr<Sprite> sprite;
};
struct SpriteCurveBinding {
    std::string path;  // the object whose SpriteRenderer shows the sprites
    std::vector<SpriteKey> keys;
    int slot = -1;     // index into the controller's sprite slots
    const Sprite* Evaluate(float t) const;  // the last key at or before t
};

// Calls `function` by name on every component of the animator's object that has it, passing the
// parameter its argument kind asks for.
struct AnimationEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

class AnimationClip : public Asset {
public:
    float length = 1;  // seconds; at least the last key
    bool loop = true;
    std::vector<FloatCurveBinding> curves;
    std::vector<SpriteCurveBinding> sprites;
    std::vector<AnimationEvent> events;  // ascending time
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be null: an empty state
    float speed = 1;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorState> states;
    int defaultState = 0;
    // Everything the clips drive, merged over all clips; bindings refer to these by slot.
    struct FloatSlot {
        std::string path;
        AnimatedProperty property;
        std::string component, field;
    };
    std::vector<FloatSlot> floatSlots;
    std::vector<std::string> spriteSlots;  // paths
    // Fills the slots from the clips of the states (FromJson does this).
    void BuildSlots();
    const AnimatorState* FindState(std::string_view name) const;
    // Parses a controller file's JSON (see docs/render.md); throws ContentError naming file and path.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& json, const std::string& name,
                                                        const std::string& file);
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // time / length; counts loops
    float length = 0;
    float speed = 1;
    bool loop = true;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
    VB_COMPONENT(Animator, Behaviour)
public:
    Animator();
    ~Animator() override;

    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;

    // Switches to a state at once. A state that is already current goes on where it is, unless a
    // normalizedTime is given.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // Blends from the current pose to the state over `seconds` (game time); the state starts at its
    // beginning. The current state asked again goes on unchanged.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1);
    bool HasState(std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return (void)layer, blendDuration_ > 0; }
    const std::string& currentStateName() const;
    // Looks the bound objects up again (done by itself when objects change parents; call it after
    // adding a driven component in code).
    void Rebind() { bindingsFor_ = nullptr; }

    // For the render system: advance by dt game seconds and write the pose.
    void Advance(float dt);
    static const std::vector<Animator*>& all();

    void OnEnable() override;

    VB_FIELDS(runtimeAnimatorController, speed)

private:
    struct Target;  // a resolved float binding
    bool EnsureReady();
    void EnterState(int index, float normalizedTime);
    void ResolveBindings();
    void Apply(const AnimationClip& clip, float weight);
    void FireEvents(const AnimationClip& clip, float from, float to);

    int state_ = -1;
    float stateTime_ = 0;
    float blendDuration_ = 0, blendTime_ = 0;
    std::vector<Target> targets_;
    std::vector<Ref<SpriteRenderer>> spriteTargets_;
    const AnimatorController* bindingsFor_ = nullptr;
    uint64_t boundEpoch_ = 0;  // hierarchy epoch at the last binding
    size_t registryIndex_ = 0;
};

}  // namespace vb
