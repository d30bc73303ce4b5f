// Routines: C++20 coroutines owned by a behaviour and resumed by the engine's frame loop.
//
//   vb::Routine Fuse::Burn() {
//       co_await vb::WaitForSeconds(2.0f);   // game time: stands still at time scale 0
//       Explode();
//   }
//   StartCoroutine(Burn());                  // the first step runs inside this call
//
// A routine ends when it returns, when it is stopped, or when its object is deactivated or
// destroyed (not when its behaviour is merely disabled). Ending destroys its frame, so the
// destructors of its locals run. A routine that stops itself through code it calls ends at its
// next wait. An exception escaping a routine ends it and is logged.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace vb {

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineState* state = nullptr;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { if (h_) h_.destroy(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { if (h_) h_.destroy(); }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it nested: its first step runs at once and the awaiting routine
    // goes on when it ends. Stopping the outer routine ends the nested one too.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{h_}; }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{h_}; }

private:
    Handle h_;
};

namespace detail {
enum class WaitKind { None, NextFrame, GameTime, RealTime, FixedStep, EndOfFrame, Until };
void SetWait(Routine::Handle h, WaitKind kind, double amount);
void SetWaitPredicate(Routine::Handle h, std::function<bool()> pred);
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame (after Update).
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::WaitKind::NextFrame, 0); }
};
// Game time: frozen while the time scale is 0.
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::WaitKind::GameTime, seconds); }
};
// Real time: runs on while the game is paused.
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::WaitKind::RealTime, seconds); }
};
// Resumes in the next physics step, after FixedUpdate and before the simulation.
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::WaitKind::FixedStep, 0); }
};
// Resumes at the end of the current frame, after every handler and the render.
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::WaitKind::EndOfFrame, 0); }
};
// Checked once per frame, from the next frame on.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    void await_suspend(Routine::Handle h) { detail::SetWaitPredicate(h, std::move(pred)); }
};
struct WaitWhile : detail::WaitBase {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    void await_suspend(Routine::Handle h) {
        auto p = std::move(pred);
        detail::SetWaitPredicate(h, [p] { return !p(); });
    }
};

}  // namespace vb
