// Routines: how the engine starts, resumes and ends the coroutines of behaviours.
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/log.h"

namespace vb {

namespace detail {
// Records on the shared state what the routine waits for; Due reads it later. The handle may
// belong to a nested frame, because NestedAwaiter copies the outer frame's state pointer into it.
void SetWait(Routine::Handle h, WaitKind kind, double amount) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    World& w = TheWorld();
    s->kind = kind;
    s->suspendFrame = w.frameCount;
    // The deadline is absolute on the chosen clock: a wait of 2 begun at time 10 stores 12. The
    // other kinds ignore the amount.
    if (kind == WaitKind::GameTime) s->until = w.time + amount;
    else if (kind == WaitKind::RealTime) s->until = RealSinceStart(w) + amount;
}
void SetWaitPredicate(Routine::Handle h, std::function<bool()> pred) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->kind = WaitKind::Until;
    s->pred = std::move(pred);
    s->suspendFrame = TheWorld().frameCount;
}
}  // namespace detail

// Hands control straight back to the awaiting frame, inside the same resume() call in Step. The
// current handle moves to the parent first, because the parent may suspend again and the next step
// must resume it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    // The outermost frame has no parent, so control returns to Step, which then finds root done.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    child.promise().state = parent.promise().state;
    if (parent.promise().state) parent.promise().state->current = child;
    return child;
}

namespace {
// Marks the state finished and clears the handles before destroying the frame, so a local's
// destructor that stops this routine again returns at the first check. The entry itself stays
// listed until CompactRoutines.
void FinishRoutine(detail::RoutineState* s) {
    if (s->finished) return;
    s->finished = true;
    auto h = s->root;
    s->root = {};
    s->current = {};
    if (h) h.destroy();
}

// Resumes a routine's innermost frame; afterwards ends it when it returned, failed or was stopped.
void Step(detail::RoutineState* s) {
    if (s->finished || !s->root) return;
    // While this is set, stop calls only leave a request, as a frame must not be destroyed while
    // it executes.
    s->running = true;
    s->kind = detail::WaitKind::None;
    s->pred = nullptr;
    s->current.resume();
    s->running = false;
    if (s->root.done()) {
        // Errors of nested routines are rethrown into the awaiting frame, so only one that escaped
        // the root is found here. It must be read before FinishRoutine destroys the promise.
        if (s->root.promise().error) {
            try {
                std::rethrow_exception(s->root.promise().error);
            } catch (const std::exception& e) {
                Engine::ReportException(&e, "routine");
            } catch (...) {
                Engine::ReportException(nullptr, "routine");
            }
        }
        FinishRoutine(s);
        return;
    }
    // The frame is suspended again, so a stop requested during the step can now take effect.
    if (s->stopRequested || !s->ownerRef) FinishRoutine(s);
}

bool Due(World& w, detail::RoutineState* s, detail::WaitKind phase) {
    using K = detail::WaitKind;
    switch (s->kind) {
        case K::FixedStep: return phase == K::FixedStep;
        case K::EndOfFrame: return phase == K::EndOfFrame;
        // The frame test stops a routine from resuming twice in one frame: suspended in frame 7,
        // it is due from frame 8 on.
        case K::NextFrame: return phase == K::NextFrame && s->suspendFrame < w.frameCount;
        // Even a zero wait takes until the next frame. The small tolerance absorbs rounding in
        // summed frame times, so a deadline of 12 is met at 11.9999999995.
        case K::GameTime: return phase == K::NextFrame && s->suspendFrame < w.frameCount && w.time >= s->until - 1e-9;
        case K::RealTime:
            return phase == K::NextFrame && s->suspendFrame < w.frameCount && RealSinceStart(w) >= s->until - 1e-9;
        case K::Until:
            if (phase != K::NextFrame || s->suspendFrame >= w.frameCount) return false;
            try {
                return !s->pred || s->pred();
            } catch (const std::exception& e) {
                Engine::ReportException(&e, "routine wait");
                // A predicate that throws counts as met, so it is not asked again every frame.
                return true;
            }
        default: return false;
    }
}
}  // namespace

void ResumeRoutines(World& w, detail::WaitKind phase) {
    // Routines started during this pass are appended beyond n and have already run their first
    // step. Indexing survives the vector growing, and the states stay put behind their unique
    // pointers.
    size_t n = w.routines.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = w.routines[i].get();
        if (!s || s->finished || s->running) continue;
        if (!s->ownerRef) { FinishRoutine(s); continue; }
        if (Due(w, s, phase)) Step(s);
    }
}

// Keeps running entries, since Step still uses the state after resume() returns. Must not be
// called inside the loop of ResumeRoutines, whose count is fixed beforehand.
void CompactRoutines(World& w) {
    auto& v = w.routines;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& s) { return !s || (s->finished && !s->running); }), v.end());
}

void EngineAccess::StopRoutinesOf(Behaviour* b) {
    World& w = TheWorld();
    for (auto& s : w.routines) {
        if (!s || s->finished || s->owner != b) continue;
        if (s->running) s->stopRequested = true;
        else FinishRoutine(s.get());
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    GameObject* g = gameObject();
    if (!g || !g->activeInHierarchy() || destroyed()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + (g ? g->name() : "") +
                        "' is inactive!");
        return {};
    }
    World& w = TheWorld();
    auto st = std::make_unique<detail::RoutineState>();
    st->id = w.nextRoutineId++;
    st->owner = this;
    st->ownerRef = this;
    // From here the state owns the frame, and FinishRoutine destroys it instead of the Routine
    // destructor.
    st->root = routine.release();
    st->current = st->root;
    // Needed before the first step: SetWait ignores a frame without a state.
    st->root.promise().state = st.get();
    detail::RoutineState* s = st.get();
    // Listed before the first step, so code called from that step can already find and stop the
    // routine.
    w.routines.push_back(std::move(st));
    Coroutine c{s->id};
    Step(s);
    return c;
}

// Clears the caller's handle even when the routine has already ended or is no longer listed.
void Behaviour::StopCoroutine(Coroutine& c) {
    if (!c) return;
    World& w = TheWorld();
    for (auto& s : w.routines) {
        if (!s || s->id != c.id || s->finished) continue;
        if (s->running) s->stopRequested = true;
        else FinishRoutine(s.get());
    }
    c = {};
}

void Behaviour::StopAllCoroutines() { EngineAccess::StopRoutinesOf(this); }

}  // namespace vb
