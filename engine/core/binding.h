// PersistentEvent<Args...>: an event whose calls are partly set in content (a target object or
// component, a method by name, a constant argument) and partly added in code. Buttons, toggles and
// sliders raise one. Persistent calls run first, in list order, then the code listeners.
//
// Content form (a list):
//   [{"target": {"ref": "Managers/Game", "type": "GameManager"}, "method": "ChooseInstrument", "arg": 1},
//    {"target": {"ref": "Panel"}, "method": "SetActive", "arg": false},
//    {"target": {"ref": "Managers/Game", "type": "GameManager"}, "method": "SetSound", "dynamic": true}]
// "arg" is a number, a text, a boolean, {"template": "Name"} or {"ref": ...}; "dynamic" passes the
// event's own argument (a toggle's bool, a slider's float) instead of a constant.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace vb {

struct PersistentCall {
    Ref<Object> target;       // a component, or a game object (then only SetActive is callable)
    std::string method;
    MethodArg arg;
    bool dynamic = false;     // pass the event's argument
};

namespace detail {
// Runs one persistent call; errors are logged (a missing target is skipped silently).
void RunPersistentCall(const PersistentCall& call, const MethodArg* dynamicArg);
template <class A>
MethodArg ToMethodArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>) return MethodArg::Bool(a);
    else if constexpr (std::is_integral_v<A>) return MethodArg::Int(static_cast<int>(a));
    else if constexpr (std::is_floating_point_v<A>) return MethodArg::Float(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<A, std::string>) return MethodArg::String(std::string(a));
    else return MethodArg::None();
}
}  // namespace detail

template <class... Args>
class PersistentEvent {
    static_assert(sizeof...(Args) <= 1, "persistent events carry at most one argument");

public:
    std::vector<PersistentCall> calls;

    template <class T, class C>
    void AddListener(T* obj, void (C::*m)(Args...)) { listeners_.Add(obj, m); }
    template <class T, class C>
    void RemoveListener(T* obj, void (C::*m)(Args...)) { listeners_.Remove(obj, m); }
    ListenerToken AddListener(std::function<void(Args...)> f) { return listeners_.AddCallable(std::move(f)); }
    void RemoveListener(ListenerToken t) { listeners_.Remove(t); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.count(); }

    void Invoke(Args... args) const {
        std::vector<PersistentCall> snapshot = calls;
        for (const PersistentCall& c : snapshot) {
            if constexpr (sizeof...(Args) == 1) {
                MethodArg a = detail::ToMethodArg(args...);
                detail::RunPersistentCall(c, &a);
            } else {
                detail::RunPersistentCall(c, nullptr);
            }
        }
        listeners_.Raise(args...);
    }

private:
    Event<Args...> listeners_;
};

}  // namespace vb
