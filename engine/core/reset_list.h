// The reset list: the process-wide state of the game and of the service stand-ins (instances, flags,
// static events, counters, cached assets). A new process starts with each of them at its start value;
// the engine can be started again within one process (the tests do, once per test), and
// ResetList::ResetAll puts every registered static back to the value it had when the program started,
// so no listener, flag or handle left behind by one run reaches the next.
//
// Every such static registers itself where it is declared:
//
//     static inline bool dragObject = false;
//     VB_RESETTABLE(dragObject)
//
// A copyable static goes back to a copy of its start value (taken when the program starts); an event
// loses every listener; any other static (a unique_ptr, say) goes back to an empty value.
#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/event.h"

namespace vb {

namespace ResetList {
void Add(std::function<void()> reset);
// Puts every registered static back, in the order they registered.
void ResetAll();
}  // namespace ResetList

namespace detail {
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};
}  // namespace detail

// One registration; made by VB_RESETTABLE next to the static it resets.
struct ResetEntry {
    // A reset written out, for statics without a start value to copy (those of class templates).
    explicit ResetEntry(void (*reset)()) { ResetList::Add(reset); }

    template <class T>
    explicit ResetEntry(T& variable) {
        if constexpr (detail::IsEvent<T>::value) {
            ResetList::Add([&variable] { variable.Clear(); });
        } else if constexpr (std::is_copy_assignable_v<T>) {
            // The static is declared before its entry in the same class, so it holds its start value now.
            ResetList::Add([&variable, start = variable] { variable = start; });
        } else {
            static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                          "a static on the reset list must be copyable, an event, or have an empty value");
            ResetList::Add([&variable] { variable = T{}; });
        }
    }
};

#define VB_RESETTABLE(name) static inline const ::vb::ResetEntry vbResetEntry_##name{name};

}  // namespace vb
