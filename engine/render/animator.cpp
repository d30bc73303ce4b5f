/*
 * Loads animator controllers from JSON and plays them on scene objects. FromJson checks the text
 * and builds clips and states, then BuildSlots gives each distinct animated value a slot number
 * that is stored in the clips. Each Animator turns those slots into live objects in
 * ResolveBindings, so its target lists must match the controller in use; EnsureReady sees to that
 * before Play, a cross-fade or Advance goes on. Advance moves the time, writes the pose through
 * Apply and then calls the event receivers.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/render/sprite_renderer.h"

namespace vb {

// ---- curves ----

float AnimationCurve::Evaluate(float t) const {
    // Keys must be in time order, which ParseClip checks. Outside their range the curve holds its
    // first or last value.
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key at or after `t`; the range checks above make sure there is one. Two keys
    // may share a time to make a jump: with (0, 0), (1, 5), (1, 9), (2, 9), time 1 still gives 5
    // and anything just after it gives 9.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    // Guards the division below.
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    switch (interpolation) {
        case CurveInterpolation::Constant: return a.value;
        case CurveInterpolation::Linear: return a.value + (b.value - a.value) * u;
        case CurveInterpolation::Smooth: break;
    }
    // Cubic Hermite with Catmull-Rom slopes inside the curve and flat slopes at its ends.
    auto slope = [&](size_t k) -> float {
        if (k == 0 || k + 1 >= keys.size()) return 0.0f;
        // The slope at an inner key is that of the line between its two neighbours, so the curve
        // passes through the key without a corner.
        float dt = keys[k + 1].time - keys[k - 1].time;
        return dt > 0 ? (keys[k + 1].value - keys[k - 1].value) / dt : 0.0f;
    };
    // Slopes are per second while `u` runs from 0 to 1, so they are scaled by the length of the
    // segment.
    float m0 = slope(i - 1) * span, m1 = slope(i) * span;
    float u2 = u * u, u3 = u2 * u;
    // With only the keys (0, 0) and (1, 10) both slopes are 0, and time 0.25 gives 0.15625 * 10 =
    // 1.5625, where Linear would give 2.5.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

// Takes the last key at or before `t`. The small tolerance lets a key count as reached when
// rounding leaves the time just short of it. Before the first key, the first sprite is shown.
const Sprite* SpriteCurveBinding::Evaluate(float t) const {
    const Sprite* s = nullptr;
    for (const auto& k : keys) {
        if (k.time <= t + 1e-6f) s = k.sprite.get();
        else break;
    }
    if (!s && !keys.empty()) s = keys.front().sprite.get();
    return s;
}

// ---- controller ----

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
    // The result points into `states`, so it holds only until that list changes. Callers subtract
    // states.data() from it to get the index.
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// Curves of different clips that drive the same value get the same slot, so one target serves them
// all and a fade can pass from one clip to the next. If two clips both move position.x of "arm",
// both curves get the same number. Run it again after changing states or clips.
void AnimatorController::BuildSlots() {
    floatSlots.clear();
    spriteSlots.clear();
    std::vector<AnimationClip*> seen;
    for (auto& st : states) {
        AnimationClip* clip = st.clip.get();
        // A clip used by several states is numbered once.
        if (!clip || std::find(seen.begin(), seen.end(), clip) != seen.end()) continue;
        seen.push_back(clip);
        for (auto& c : clip->curves) {
            int slot = -1;
            for (size_t i = 0; i < floatSlots.size(); ++i) {
                const FloatSlot& f = floatSlots[i];
                // All four parts must match; curves of a built-in property leave component and
                // field empty.
                if (f.path == c.path && f.property == c.property && f.component == c.component && f.field == c.field)
                    slot = static_cast<int>(i);
            }
            if (slot < 0) {
                slot = static_cast<int>(floatSlots.size());
                floatSlots.push_back({c.path, c.property, c.component, c.field});
            }
            // The number is kept in the clip itself, so a clip put into two controllers would
            // carry the numbers of the one built last.
            c.slot = slot;
        }
        for (auto& s : clip->sprites) {
            auto it = std::find(spriteSlots.begin(), spriteSlots.end(), s.path);
            if (it == spriteSlots.end()) {
                s.slot = static_cast<int>(spriteSlots.size());
                spriteSlots.push_back(s.path);
            } else {
                s.slot = static_cast<int>(it - spriteSlots.begin());
            }
        }
    }
}

namespace {

// A missing key is reported before the scope for that key is opened, since the fault lies with the
// object around it.
std::string Str(const Json& obj, const char* key, LoadContext& c, bool required, std::string def = {}) {
    if (!obj.contains(key)) {
        if (required) c.Fail(std::string("missing \"") + key + "\"");
        return def;
    }
    LoadContext::Scope s(c, key);
    if (!obj[key].is_string()) c.Fail("expected a text");
    return obj[key].get<std::string>();
}

// `def` is used only when the key is absent; a value that is present has to be readable as a
// number.
float Num(const Json& obj, const char* key, LoadContext& c, float def) {
    if (!obj.contains(key)) return def;
    LoadContext::Scope s(c, key);
    return detail::ReadFloat(obj[key], c);
}

// "rotation" and "rotation.z" mean the same. `out` is left alone when the name is unknown.
bool ParseProperty(const std::string& p, AnimatedProperty& out) {
    static const std::pair<const char*, AnimatedProperty> table[] = {
        {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
        {"position.z", AnimatedProperty::PositionZ}, {"rotation", AnimatedProperty::RotationZ},
        {"rotation.z", AnimatedProperty::RotationZ}, {"scale.x", AnimatedProperty::ScaleX},
        {"scale.y", AnimatedProperty::ScaleY},       {"scale.z", AnimatedProperty::ScaleZ},
    };
    for (const auto& [name, prop] : table)
        if (p == name) {
            out = prop;
            return true;
        }
    return false;
}

// Reads curves, sprite tracks and events in turn and gathers the latest time among them, which
// becomes the length when none is given. The code after each Fail relies on it not returning: `t`
// and `fi`, for instance, are used without another check.
std::shared_ptr<AnimationClip> ParseClip(const Json& j, const std::string& name, LoadContext& c) {
    if (!j.is_object()) c.Fail("expected a clip object");
    CheckMembers(j, c, {"length", "loop", "curves", "sprites", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    if (j.contains("loop")) {
        LoadContext::Scope s(c, "loop");
        if (!j["loop"].is_boolean()) c.Fail("expected true or false");
        clip->loop = j["loop"].get<bool>();
    }
    float lastKey = 0;
    if (j.contains("curves")) {
        LoadContext::Scope sc(c, "curves");
        if (!j["curves"].is_array()) c.Fail("expected a list of curves");
        const Json& curves = j["curves"];
        for (size_t i = 0; i < curves.size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& cj = curves[i];
            if (!cj.is_object()) c.Fail("expected a curve object");
            CheckMembers(cj, c, {"path", "property", "component", "field", "keys", "interpolation"});
            FloatCurveBinding b;
            b.path = Str(cj, "path", c, false);
            if (cj.contains("property")) {
                std::string prop = Str(cj, "property", c, true);
                if (!ParseProperty(prop, b.property)) {
                    LoadContext::Scope sp(c, "property");
                    c.Fail("unknown property '" + prop +
                           "' (position.x, position.y, position.z, rotation, scale.x, scale.y, scale.z)");
                }
                if (cj.contains("component") || cj.contains("field"))
                    c.Fail("a curve drives either a \"property\" or a \"component\" \"field\"");
            } else {
                // Without "property" the curve drives a float field found by type and field name.
                // The names are checked here against the registered types, while the object itself
                // is looked up in ResolveBindings.
                b.property = AnimatedProperty::Field;
                b.component = Str(cj, "component", c, true);
                b.field = Str(cj, "field", c, true);
                const TypeInfo* t = TypeRegistry::Find(b.component);
                if (!t || !t->isComponent) {
                    LoadContext::Scope sp(c, "component");
                    c.Fail("unknown component '" + b.component + "'");
                }
                const FieldInfo* fi = t->FindField(b.field);
                if (!fi || fi->ops->kind != FieldKind::Float) {
                    LoadContext::Scope sp(c, "field");
                    c.Fail(b.component + " has no float field '" + b.field + "'");
                }
            }
            if (cj.contains("interpolation")) {
                LoadContext::Scope sp(c, "interpolation");
                if (!cj["interpolation"].is_string() ||
                    !ParseEnum(cj["interpolation"].get<std::string>(), b.curve.interpolation))
                    c.Fail("expected \"Smooth\", \"Linear\" or \"Constant\"");
            }
            LoadContext::Scope sk(c, "keys");
            if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty())
                c.Fail("expected [[time, value], ...]");
            const Json& keys = cj["keys"];
            for (size_t k = 0; k < keys.size(); ++k) {
                LoadContext::Scope s(c, std::to_string(k));
                if (!keys[k].is_array() || keys[k].size() != 2) c.Fail("expected [time, value]");
                AnimationCurve::Key key{detail::ReadFloat(keys[k][0], c), detail::ReadFloat(keys[k][1], c)};
                // Equal times are allowed, as they make a jump; the search in Evaluate needs the
                // order.
                if (!b.curve.keys.empty() && key.time < b.curve.keys.back().time) c.Fail("key times must not decrease");
                b.curve.keys.push_back(key);
                lastKey = std::max(lastKey, key.time);
            }
            clip->curves.push_back(std::move(b));
        }
    }
    if (j.contains("sprites")) {
        LoadContext::Scope sc(c, "sprites");
        if (!j["sprites"].is_array()) c.Fail("expected a list of sprite tracks");
        const Json& tracks = j["sprites"];
        for (size_t i = 0; i < tracks.size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& tj = tracks[i];
            if (!tj.is_object()) c.Fail("expected a sprite track object");
            CheckMembers(tj, c, {"path", "keys"});
            SpriteCurveBinding b;
            b.path = Str(tj, "path", c, false);
            LoadContext::Scope sk(c, "keys");
            if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
                c.Fail("expected [[time, sprite name], ...]");
            const Json& keys = tj["keys"];
            for (size_t k = 0; k < keys.size(); ++k) {
                LoadContext::Scope s(c, std::to_string(k));
                if (!keys[k].is_array() || keys[k].size() != 2 || !keys[k][1].is_string())
                    c.Fail("expected [time, sprite name]");
                SpriteKey key{detail::ReadFloat(keys[k][0], c), nullptr};
                std::string sn = keys[k][1].get<std::string>();
                // Sprites are loaded with the clip, so a wrong name fails the whole controller at
                // load time and not during play.
                key.sprite = Resources::Load<Sprite>(sn);
                if (!key.sprite) c.Fail("no sprite named '" + sn + "'");
                if (!b.keys.empty() && key.time < b.keys.back().time) c.Fail("key times must not decrease");
                b.keys.push_back(key);
                lastKey = std::max(lastKey, key.time);
            }
            clip->sprites.push_back(std::move(b));
        }
    }
    if (j.contains("events")) {
        LoadContext::Scope sc(c, "events");
        if (!j["events"].is_array()) c.Fail("expected a list of events");
        const Json& evs = j["events"];
        for (size_t i = 0; i < evs.size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& ej = evs[i];
            if (!ej.is_object()) c.Fail("expected an event object");
            CheckMembers(ej, c, {"time", "function", "int", "float", "string"});
            AnimationEvent e;
            e.time = Num(ej, "time", c, 0);
            e.function = Str(ej, "function", c, true);
            if (ej.contains("int")) {
                LoadContext::Scope s(c, "int");
                e.intParameter = static_cast<int>(detail::ReadInt(ej["int"], c));
            }
            e.floatParameter = Num(ej, "float", c, 0);
            e.stringParameter = Str(ej, "string", c, false);
            lastKey = std::max(lastKey, e.time);
            clip->events.push_back(std::move(e));
        }
        // Stable, so events at the same time are called in the order of the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // With the last curve key at 0.5 and the last sprite key at 0.75 the length is 0.75. If
    // nothing lies after time 0, it is 1.
    clip->length = Num(j, "length", c, lastKey > 0 ? lastKey : 1.0f);
    // Written as a negation so that NaN is refused as well. Playing wraps and divides by the
    // length, so it must not be zero.
    if (!(clip->length > 0)) {
        LoadContext::Scope s(c, "length");
        c.Fail("must be positive");
    }
    return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, const std::string& name,
                                                                 const std::string& file) {
    // Throws on bad content, so no half-built controller is returned; LoadController turns the
    // exception into a log entry.
    LoadContext c;
    c.file = file;
    Json j;
    std::string error;
    if (!ParseJson(text, j, error)) throw ContentError(file + ": " + error);
    if (!j.is_object()) c.Fail("expected an animator controller object");
    CheckMembers(j, c, {"defaultState", "states", "clips"});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = name;
    // Clips are read first because states refer to them by name. A clip that no state uses is
    // still checked, then released when this list goes.
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips;
    if (j.contains("clips")) {
        LoadContext::Scope sc(c, "clips");
        if (!j["clips"].is_object()) c.Fail("expected an object of named clips");
        for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it) {
            LoadContext::Scope s(c, it.key());
            clips.emplace_back(it.key(), ParseClip(it.value(), it.key(), c));
        }
    }
    {
        LoadContext::Scope ss(c, "states");
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            c.Fail("expected a list of states");
        const Json& states = j["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& sj = states[i];
            if (!sj.is_object()) c.Fail("expected a state object");
            CheckMembers(sj, c, {"name", "clip", "speed"});
            AnimatorState st;
            st.name = Str(sj, "name", c, true);
            // FindState returns the first match, so a second state of the same name could never be
            // reached.
            if (ctrl->FindState(st.name)) c.Fail("a second state named '" + st.name + "'");
            std::string clipName = Str(sj, "clip", c, false);
            // A state may have no clip: its time runs, but it writes nothing and fires no events.
            if (!clipName.empty()) {
                for (auto& [n, cl] : clips)
                    if (n == clipName) st.clip = cl;
                if (!st.clip) {
                    LoadContext::Scope s(c, "clip");
                    c.Fail("no clip named '" + clipName + "' in \"clips\"");
                }
            }
            st.speed = Num(sj, "speed", c, 1);
            ctrl->states.push_back(std::move(st));
        }
    }
    if (j.contains("defaultState")) {
        std::string d = Str(j, "defaultState", c, true);
        const AnimatorState* s = ctrl->FindState(d);
        if (!s) {
            LoadContext::Scope sd(c, "defaultState");
            c.Fail("no state named '" + d + "'");
        }
        // The index comes from the distance to the start of the list, so this must wait until all
        // states have been added.
        ctrl->defaultState = static_cast<int>(s - ctrl->states.data());
    }
    // Comes last, as it numbers the clips of the finished states.
    ctrl->BuildSlots();
    return ctrl;
}

namespace {
// A missing file and bad content both end in an error in the log and a null result.
std::shared_ptr<Asset> LoadController(const std::string& name) {
    std::string file = Resources::ContentPath("animations/" + name + ".json");
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Animator controller '" + name + "': no file content/animations/" + name + ".json");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return AnimatorController::FromJson(ss.str(), name, file);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
    return nullptr;
}
}  // namespace
VB_ASSET_LOADER(AnimatorController, LoadController);

// ---- Animator ----

struct Animator::Target {
    // The objects may go away while the animator lives, so Read and Write check these references
    // each time.
    Ref<Transform> transform;
    Ref<Component> component;
    // Meaningful only while `component` is still there, which is why the two are tested together.
    void* field = nullptr;  // address of the float inside `component`
    Ref<SpriteRenderer> spriteRenderer;
    AnimatedProperty property = AnimatedProperty::Field;
    // The value at the start of a cross-fade, from which Apply blends.
    float snapshot = 0;
    bool hasSnapshot = false;
    // False when the path, the component or the field was not found; such a target is skipped.
    bool resolved = false;

    // Returns false and leaves `v` unset when there is nothing to read.
    bool Read(float& v) const {
        Transform* t = transform.get();
        if (!t) return false;
        switch (property) {
            case AnimatedProperty::PositionX: v = t->localPosition().x; return true;
            case AnimatedProperty::PositionY: v = t->localPosition().y; return true;
            case AnimatedProperty::PositionZ: v = t->localPosition().z; return true;
            case AnimatedProperty::RotationZ: v = t->localEulerAngles().z; return true;
            case AnimatedProperty::ScaleX: v = t->localScale().x; return true;
            case AnimatedProperty::ScaleY: v = t->localScale().y; return true;
            case AnimatedProperty::ScaleZ: v = t->localScale().z; return true;
            case AnimatedProperty::Field:
                if (!component || !field) return false;
                v = *static_cast<float*>(field);
                return true;
        }
        return false;
    }
    // Changes one number and leaves its neighbours alone, by reading the whole vector, replacing
    // the part and setting it again.
    void Write(float v) const {
        Transform* t = transform.get();
        if (!t) return;
        switch (property) {
            case AnimatedProperty::PositionX: { Vector3 p = t->localPosition(); p.x = v; t->set_localPosition(p); return; }
            case AnimatedProperty::PositionY: { Vector3 p = t->localPosition(); p.y = v; t->set_localPosition(p); return; }
            case AnimatedProperty::PositionZ: { Vector3 p = t->localPosition(); p.z = v; t->set_localPosition(p); return; }
            case AnimatedProperty::RotationZ: {
                Vector3 e = t->localEulerAngles();
                // An object without tilt in x or y gets its rotation straight from the angle,
                // without a trip through three Euler angles. Otherwise the tilt is kept and only z
                // is replaced.
                if (std::fabs(e.x) < 1e-4f && std::fabs(e.y) < 1e-4f) t->set_localRotation(Quaternion::AngleAxis(v, {0, 0, 1}));
                else { e.z = v; t->set_localEulerAngles(e); }
                return;
            }
            case AnimatedProperty::ScaleX: { Vector3 s = t->localScale(); s.x = v; t->set_localScale(s); return; }
            case AnimatedProperty::ScaleY: { Vector3 s = t->localScale(); s.y = v; t->set_localScale(s); return; }
            case AnimatedProperty::ScaleZ: { Vector3 s = t->localScale(); s.z = v; t->set_localScale(s); return; }
            case AnimatedProperty::Field:
                if (component && field) *static_cast<float*>(field) = v;
                return;
        }
    }
};

namespace {
// Created on first use, so it exists before the first Animator enters it.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> r;
    return r;
}
// currentStateName returns a reference, so its answer for "no state" needs an object that stays
// alive.
const std::string kNoState;
}  // namespace

// Remembers its own place in the list so that the destructor need not search for it.
Animator::Animator() {
    auto& reg = Registry();
    registryIndex_ = reg.size();
    reg.push_back(this);
}

Animator::~Animator() {
    auto& reg = Registry();
    if (registryIndex_ < reg.size() && reg[registryIndex_] == this) {
        // The last entry fills the gap and learns its new place. From [A, B, C], removing A leaves
        // [C, B] with C at index 0. The order of the list is therefore not kept.
        reg[registryIndex_] = reg.back();
        reg[registryIndex_]->registryIndex_ = registryIndex_;
        reg.pop_back();
    }
}

// This is the live list, not a copy: creating or destroying an Animator while walking it changes
// it underfoot.
const std::vector<Animator*>& Animator::all() { return Registry(); }

void Animator::OnEnable() {}

// Builds one entry per slot of the controller, in the same order, because the clips use their slot
// numbers as indexes into these lists. Snapshots are lost here; EnsureReady saves them when they
// are still needed.
void Animator::ResolveBindings() {
    targets_.clear();
    spriteTargets_.clear();
    // EnsureReady compares these two values to decide when the bindings are out of date.
    bindingsFor_ = runtimeAnimatorController.get();
    boundEpoch_ = Transform::hierarchyEpoch();
    if (!bindingsFor_ || !gameObject()) return;
    Transform* root = transform();
    // An empty path means the animator's own object.
    auto find = [root](const std::string& path) -> Transform* { return path.empty() ? root : root->Find(path); };
    for (const auto& slot : bindingsFor_->floatSlots) {
        Target t;
        t.property = slot.property;
        Transform* tr = find(slot.path);
        t.transform = tr;
        if (tr && slot.property == AnimatedProperty::Field) {
            Component* comp = tr->gameObject()->GetComponentByTypeName(slot.component);
            const TypeInfo* owner = nullptr;
            // The field may be declared in a base type. `owner` receives that type, and the
            // address is worked out from the object seen as that type.
            const FieldInfo* fi = comp ? comp->GetType().FindField(slot.field, &owner) : nullptr;
            if (comp && fi && owner && fi->ops->kind == FieldKind::Float) {
                t.component = comp;
                t.field = fi->address(owner->fromObject(comp));
            }
        }
        t.resolved = tr && (slot.property != AnimatedProperty::Field || t.field);
        // Added even when unresolved, or the slots after it would point at the wrong targets.
        targets_.push_back(std::move(t));
    }
    for (const auto& path : bindingsFor_->spriteSlots) {
        Transform* tr = find(path);
        // Likewise, a missing renderer keeps its place as an empty reference.
        spriteTargets_.push_back(tr ? Ref<SpriteRenderer>(tr->gameObject()->GetComponent<SpriteRenderer>())
                                    : Ref<SpriteRenderer>());
    }
}

// Must come before any use of targets_ or state_, as the controller is a field that can be
// replaced at any time. Returns false when there is nothing to play; after true, state_ names a
// state of the current controller.
bool Animator::EnsureReady() {
    if (!runtimeAnimatorController || runtimeAnimatorController->states.empty() || !gameObject()) return false;
    if (bindingsFor_ != runtimeAnimatorController.get()) {
        ResolveBindings();
        // The old index and the old fade mean nothing in another controller.
        state_ = -1;
        blendDuration_ = 0;
    } else if (boundEpoch_ != Transform::hierarchyEpoch()) {
        // Objects moved between parents somewhere: the paths may lead elsewhere now.
        std::vector<float> snap;
        std::vector<bool> had;
        // ResolveBindings makes new targets, so the start values of a running fade are carried
        // across. The controller is the same, so slot i is still the same value.
        for (const auto& t : targets_) {
            snap.push_back(t.snapshot);
            had.push_back(t.hasSnapshot);
        }
        ResolveBindings();
        for (size_t i = 0; i < targets_.size() && i < snap.size(); ++i) {
            targets_[i].snapshot = snap[i];
            targets_[i].hasSnapshot = had[i];
        }
    }
    if (state_ < 0) {
        // With three states a default of 5 becomes 2, and a negative one becomes 0.
        int d = std::clamp(runtimeAnimatorController->defaultState, 0,
                           static_cast<int>(runtimeAnimatorController->states.size()) - 1);
        EnterState(d, 0);
    }
    return true;
}

// `normalizedTime` is a fraction of the clip: 0.5 of a two-second clip starts at 1 second.
// Negative values start at 0, and a state without a clip counts as one second long. Any fade is
// left for the caller to deal with.
void Animator::EnterState(int index, float normalizedTime) {
    state_ = index;
    const AnimatorState& st = runtimeAnimatorController->states[static_cast<size_t>(index)];
    float len = st.clip ? st.clip->length : 1.0f;
    stateTime_ = std::max(0.0f, normalizedTime) * len;
}

bool Animator::HasState(std::string_view n) const {
    return runtimeAnimatorController && runtimeAnimatorController->FindState(n);
}

const std::string& Animator::currentStateName() const {
    // The controller may have been replaced since the last update, so state_ can be out of range
    // here.
    if (!runtimeAnimatorController || state_ < 0 ||
        state_ >= static_cast<int>(runtimeAnimatorController->states.size()))
        return kNoState;
    return runtimeAnimatorController->states[static_cast<size_t>(state_)].name;
}

void Animator::Play(std::string_view n, int /*layer*/, float normalizedTime) {
    if (!EnsureReady()) return;
    const AnimatorState* st = runtimeAnimatorController->FindState(n);
    if (!st) {
        Debug::LogWarning("Animator.Play: state '" + std::string(n) + "' could not be found on " + gameObject()->name());
        return;
    }
    int index = static_cast<int>(st - runtimeAnimatorController->states.data());
    // A time that is not finite stands for "none given".
    bool timeGiven = std::isfinite(normalizedTime);
    // Asking for the current state without a time lets it run on, so Play may be called every
    // frame. With a time, 0 included, it jumps there.
    if (index == state_ && !timeGiven) return;
    // Play cuts straight to the new state, ending any fade.
    blendDuration_ = 0;
    EnterState(index, timeGiven ? normalizedTime : 0.0f);
}

void Animator::CrossFadeInFixedTime(std::string_view n, float seconds, int layer) {
    if (!EnsureReady()) return;
    const AnimatorState* st = runtimeAnimatorController->FindState(n);
    if (!st) {
        Debug::LogWarning("Animator.CrossFadeInFixedTime: state '" + std::string(n) + "' could not be found on " +
                          gameObject()->name());
        return;
    }
    int index = static_cast<int>(st - runtimeAnimatorController->states.data());
    // Already in or fading into that state: neither its time nor the fade starts again.
    if (index == state_) return;
    // Zero, negative and NaN durations switch at once.
    if (!(seconds > 0)) {
        Play(n, layer);
        return;
    }
    // Blend from the pose as it is now.
    for (auto& t : targets_) {
        float v;
        // Reads the values on the objects, not those of the old clip, so a fade that interrupts
        // another starts from the half-blended pose without a jump.
        if (t.resolved && t.Read(v)) t.snapshot = v;
    }
    for (auto& t : targets_) t.hasSnapshot = t.resolved;
    // The old state stops here; only its last pose lives on in the snapshots while the new clip
    // already plays.
    EnterState(index, 0);
    blendDuration_ = seconds;
    blendTime_ = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!runtimeAnimatorController || state_ < 0) return info;
    const AnimatorState& st = runtimeAnimatorController->states[static_cast<size_t>(state_)];
    info.name = st.name;
    // No clip gives length 0 here, and the normalized time is then 0.
    info.length = st.clip ? st.clip->length : 0.0f;
    info.loop = st.clip ? st.clip->loop : false;
    info.speed = st.speed * speed;
    // Whole numbers count finished passes: 5 seconds into a two-second clip gives 2.5, halfway
    // through the third.
    info.normalizedTime = info.length > 0 ? stateTime_ / info.length : 0.0f;
    return info;
}

void Animator::Advance(float dt) {
    if (!EnsureReady()) return;
    const AnimatorState& st = runtimeAnimatorController->states[static_cast<size_t>(state_)];
    // The animator's speed scales both the playback and the fade; the state's own speed affects
    // only the playback.
    float step = dt * speed;
    float from = stateTime_;
    stateTime_ += step * st.speed;
    if (blendDuration_ > 0) {
        blendTime_ += step;
        // The slight tolerance ends the fade on the expected step even if the added steps fall
        // just short, as three steps of 0.1 may for 0.3.
        if (blendTime_ >= blendDuration_ * (1.0f - 1e-5f)) blendDuration_ = 0;
    }
    // The share of the new clip: 0.1 seconds into a fade of 0.4 gives 0.25, and 1 when no fade is
    // running.
    float w = blendDuration_ > 0 ? blendTime_ / blendDuration_ : 1.0f;
    std::shared_ptr<AnimationClip> clip = st.clip;  // keeps the clip while events run
    if (!clip) return;
    Apply(*clip, w);
    // Events come after the pose, so receivers see the object as it is at the new time. A receiver
    // may replace the controller, so `st` must not be used after this call.
    FireEvents(*clip, from, stateTime_);
}

void Animator::Apply(const AnimationClip& clip, float weight) {
    // A looping clip of length 1 at time 2.5 is read at 0.5; one that does not loop stays on its
    // end pose.
    float t = clip.loop ? Mathf::Repeat(stateTime_, clip.length) : std::min(stateTime_, clip.length);
    // Values without a curve in this clip are not touched and keep what was last written.
    for (const auto& c : clip.curves) {
        if (c.slot < 0 || static_cast<size_t>(c.slot) >= targets_.size()) continue;
        Target& target = targets_[static_cast<size_t>(c.slot)];
        if (!target.resolved) continue;
        float v = c.curve.Evaluate(t);
        if (weight < 1.0f && target.hasSnapshot) {
            float from = target.snapshot;
            // Moves the start to the equivalent angle nearest the goal, so the fade turns the
            // short way. From 350 to 10 the difference is -20 and the start becomes -10; halfway
            // the angle is 0 and not 180.
            if (target.property == AnimatedProperty::RotationZ) from = v + Mathf::DeltaAngle(v, from);
            v = from + (v - from) * weight;
        }
        target.Write(v);
    }
    // Sprites cannot be blended, so the new clip's sprites show from the first step of a fade.
    for (const auto& s : clip.sprites) {
        if (s.slot < 0 || static_cast<size_t>(s.slot) >= spriteTargets_.size()) continue;
        SpriteRenderer* sr = spriteTargets_[static_cast<size_t>(s.slot)].get();
        if (!sr) continue;
        const Sprite* sp = s.Evaluate(t);
        // Evaluate returns a plain pointer, so the key that holds it is looked up again to hand
        // the renderer the key's own reference.
        for (const auto& k : s.keys)
            if (k.sprite.get() == sp) {
                if (sr->sprite != k.sprite) sr->sprite = k.sprite;
                break;
            }
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Time that stands still or runs backwards fires nothing.
    if (clip.events.empty() || !(to > from)) return;
    // Events whose time lies in [from, to) of the state's running time, unrolled over loops.
    std::vector<const AnimationEvent*> due;
    const float len = clip.length;
    if (clip.loop) {
        // The start of the pass that contains `from`.
        float cycleStart = std::floor(from / len) * len;
        // Looks at no more than 64 passes, which bounds the work when one step covers a great many
        // loops of a short clip.
        for (int guard = 0; cycleStart < to && guard < 64; ++guard, cycleStart += len)
            for (const auto& e : clip.events) {
                // With length 1 and an event at 0.2, a step from 0.9 to 2.3 calls it twice, for
                // 1.2 and 2.2.
                float at = cycleStart + std::min(e.time, len);
                if (e.time >= len) continue;
                if (at >= from && at < to) due.push_back(&e);
            }
    } else {
        for (const auto& e : clip.events) {
            float at = std::min(e.time, len);
            bool hit = (at >= from && at < to) || (at >= len && from < len && to >= len);
            if (hit) due.push_back(&e);
        }
    }
    if (due.empty()) return;
    // From here on only local data is used, because a receiver may destroy this object and the
    // animator with it. The reference is checked again before each event.
    Ref<GameObject> self = gameObject();
    // Copies, since a receiver may change this animator's controller.
    std::vector<AnimationEvent> calls;
    for (const AnimationEvent* e : due) calls.push_back(*e);
    for (const AnimationEvent& e : calls) {
        GameObject* g = self.get();
        if (!g) return;
        bool received = false;
        // A copy, since a receiver may add or remove components during the loop; those that are
        // gone by their turn are skipped.
        std::vector<Ref<Component>> comps(g->components().begin(), g->components().end());
        for (const Ref<Component>& rc : comps) {
            Component* comp = rc.get();
            if (!comp) continue;
            // Every component with a method of this name is called, not just the first.
            const MethodInfo* mi = comp->GetType().FindMethod(e.function);
            if (!mi) continue;
            received = true;
            MethodArg arg;
            // The method's parameter type decides which value of the event is passed. A bool is
            // true when the event's int is not 0, and an object parameter gets null.
            switch (mi->argKind) {
                case MethodArg::Kind::Int: arg = MethodArg::Int(e.intParameter); break;
                case MethodArg::Kind::Float: arg = MethodArg::Float(e.floatParameter); break;
                case MethodArg::Kind::String: arg = MethodArg::String(e.stringParameter); break;
                case MethodArg::Kind::Bool: arg = MethodArg::Bool(e.intParameter != 0); break;
                case MethodArg::Kind::Object: arg = MethodArg::Obj(nullptr); break;
                case MethodArg::Kind::None: break;
            }
            // An exception is reported and the remaining receivers and events still get their
            // call.
            try {
                InvokeMethod(comp, e.function, arg);
            } catch (const std::exception& ex) {
                Engine::ReportException(&ex, "animation event");
            }
        }
        // `g` can still be used here, because no receiver has run for this event when `received`
        // is false.
        if (!received)
            Debug::LogError("AnimationEvent '" + e.function + "' on animator of '" + g->name() +
                            "' has no receiver");
    }
}

VB_REGISTER(Animator);

}  // namespace vb
