/*
 * Takes components through creation, Awake, enabling, Start and disabling, and runs delayed calls
 * by method name. Enabling puts a component in the per-frame lists its type needs and queues its
 * Start; RunStarts later empties that queue, and RunInvokes works through the delayed calls that
 * are due. Callbacks may enable, disable or schedule more while these run, so state flags are set
 * before each callback and the queues are walked by index.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

VB_REGISTER(Component);
VB_REGISTER(Behaviour);

Component::~Component() = default;
const std::string& Component::name() const { return go_->name(); }
void Component::set_name(std::string n) { go_->set_name(std::move(n)); }
const std::string& Component::tag() const { return go_->tag(); }
bool Component::CompareTag(std::string_view t) const { return go_->CompareTag(t); }
bool Component::isActiveAndEnabled() const {
    return go_ && go_->activeInHierarchy() && IsEnabledSelf() && !destroyed_;
}

Behaviour::~Behaviour() = default;
void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject* g = gameObject();
    // The new flag is kept even when no callback may run yet; AwakeAndEnable reads it later.
    if (!g || g->isTemplate() || destroyed() || !g->activeInHierarchy() || !awoken()) return;
    DestroyDeferral defer;
    if (e) EngineAccess::EnableComponent(this);
    else EngineAccess::DisableComponent(this);
}

// ---- lifecycle ----

void EngineAccess::Call(Component* c, void (Component::*m)(), const char* what) {
    // Exceptions stop here and are reported, so one failing callback does not keep the caller from
    // going on.
    try {
        (c->*m)();
    } catch (const std::exception& e) {
        Engine::ReportException(&e, what);
    } catch (...) {
        Engine::ReportException(nullptr, what);
    }
}

Component* EngineAccess::NewComponent(GameObject* go, const TypeInfo& type) {
    Object* o = type.create();
    auto* c = dynamic_cast<Component*>(o);
    if (!c) {
        delete o;
        return nullptr;
    }
    c->go_ = go;
    // A transform takes the place of the object's present one and is not added to components_
    // here.
    if (auto* t = dynamic_cast<Transform*>(c)) {
        go->ReplaceTransform(t);
        go->componentCallbacks_ |= t->GetType().callbacks;
        return t;
    }
    go->components_.push_back(c);
    go->componentCallbacks_ |= c->GetType().callbacks;
    return c;
}

void EngineAccess::EnableComponent(Component* c) {
    if (c->enableCalled_ || c->destroyed_) return;
    World& w = TheWorld();
    const TypeInfo& t = c->GetType();
    // Set before OnEnable, so that an OnEnable which disables its own component gets a full
    // DisableComponent, lists included. The test after the call then sees the flag cleared and
    // queues no Start.
    c->enableCalled_ = true;
    if (t.callbacks & kCbUpdate) w.lists[0].Add(c, t.executionOrder, c->slot_[0]);
    if (t.callbacks & kCbLateUpdate) w.lists[1].Add(c, t.executionOrder, c->slot_[1]);
    if (t.callbacks & kCbFixedUpdate) w.lists[2].Add(c, t.executionOrder, c->slot_[2]);
    Call(c, &Component::OnEnable, "OnEnable");
    if (!c->started_ && !c->startQueued_ && c->enableCalled_) {
        // A type with only per-frame callbacks is queued as well, so its started_ turns true in
        // RunStarts and not here.
        if (t.callbacks & (kCbStart | kCbUpdate | kCbLateUpdate | kCbFixedUpdate)) {
            c->startQueued_ = true;
            w.startQueue.emplace_back(c);
        } else {
            c->started_ = true;  // nothing to start and nothing to call every frame
        }
    }
}

void EngineAccess::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    World& w = TheWorld();
    const TypeInfo& t = c->GetType();
    // Cleared first, so a nested disable from OnDisable returns at once. A queued Start stays in
    // the queue; RunStarts drops it if the component is still disabled by then.
    c->enableCalled_ = false;
    for (int i = 0; i < 3; ++i) w.lists[i].Remove(c, t.executionOrder, c->slot_[i]);
    Call(c, &Component::OnDisable, "OnDisable");
}

void EngineAccess::AwakeAndEnable(Component* c) {
    GameObject* g = c->go_;
    if (c->destroyed_ || g->destroyed_) return;
    if (!c->awoken_) {
        // Set before the call, so Awake runs once even if it leads back here.
        c->awoken_ = true;
        Call(c, &Component::Awake, "Awake");
    }
    // An object destroyed during its own creation stops there.
    if (c->destroyPending_ || g->destroyPending_ || g->destroyed_ || c->destroyed_) return;
    if (!g->activeInHierarchy_) return;
    if (c->IsEnabledSelf()) EnableComponent(c);
}

void EngineAccess::RunStarts() {
    World& w = TheWorld();
    // The size is read again each round because a Start may enable components that add to the
    // queue; those start in this same pass.
    for (size_t i = 0; i < w.startQueue.size(); ++i) {
        Component* c = w.startQueue[i].get();
        if (!c) continue;
        // Cleared even when Start is skipped below, so that enabling the component later can queue
        // it again.
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_ || c->destroyPending_ || c->go_->destroyPending_) continue;
        c->started_ = true;
        Call(c, &Component::Start, "Start");
    }
    w.startQueue.clear();
}

// ---- invokes ----

void RunInvokes(World& w) {
    // Calls scheduled by the methods run here lie past n and wait for the next pass, even with a
    // delay of 0.
    size_t n = w.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= w.invokes.size()) break;
        InvokeEntry& e = w.invokes[i];
        if (e.cancelled) continue;
        if (!e.target) { e.cancelled = true; continue; }
        // The small margin keeps rounding in the summed time from delaying a call by a frame.
        if (w.time + 1e-9 < e.due) continue;
        // Method and target are copied out because the called method may schedule another call,
        // which can move the vector's storage and leave `e` dangling.
        std::string method = e.method;
        Behaviour* b = e.target.get();
        // Counts from the due time, not from now, so lateness does not add up. Each pass makes one
        // call per entry: due at 1.0 with period 0.1, a pass at 1.35 calls once and leaves 1.1
        // due. Updating before the call also lets the method cancel its own repetition.
        if (e.period > 0) e.due += e.period;
        else e.cancelled = true;
        InvokeMethod(b, method);
    }
    auto& v = w.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](const InvokeEntry& e) { return e.cancelled; }), v.end());
}

void Behaviour::Invoke(std::string_view method, float seconds) {
    const MethodInfo* mi = GetType().FindMethod(method);
    if (!mi || mi->argKind != MethodArg::Kind::None) {
        Debug::LogError("Trying to Invoke method: " + GetType().name + "." + std::string(method) + " couldn't be called.");
        return;
    }
    World& w = TheWorld();
    // The period of -1 marks a single call; a negative delay counts as 0.
    w.invokes.push_back({Ref<Behaviour>(this), std::string(method), w.time + std::max(0.0f, seconds), -1, false});
}
void Behaviour::InvokeRepeating(std::string_view method, float first, float period) {
    const MethodInfo* mi = GetType().FindMethod(method);
    if (!mi || mi->argKind != MethodArg::Kind::None) {
        Debug::LogError("Trying to Invoke method: " + GetType().name + "." + std::string(method) + " couldn't be called.");
        return;
    }
    if (period <= 0) {
        Invoke(method, first);
        return;
    }
    World& w = TheWorld();
    w.invokes.push_back({Ref<Behaviour>(this), std::string(method), w.time + std::max(0.0f, first), period, false});
}
void Behaviour::CancelInvoke(std::string_view method) {
    // Entries are only marked, as this may be called from a method RunInvokes is running; erasing
    // would shift the entries it is walking.
    for (auto& e : TheWorld().invokes)
        if (e.target.get() == this && e.method == method) e.cancelled = true;
}
void Behaviour::CancelInvoke() {
    for (auto& e : TheWorld().invokes)
        if (e.target.get() == this) e.cancelled = true;
}
bool Behaviour::IsInvoking(std::string_view method) const {
    for (auto& e : TheWorld().invokes)
        if (!e.cancelled && e.target.get() == this && e.method == method) return true;
    return false;
}
bool Behaviour::IsInvoking() const {
    for (auto& e : TheWorld().invokes)
        if (!e.cancelled && e.target.get() == this) return true;
    return false;
}

}  // namespace vb
