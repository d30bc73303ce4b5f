// Routines, invoke by name, time and events.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/registration.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/fixture.h"
#include "tests/core/probes.h"

namespace vbtest {
using namespace vb;

namespace {
// Runs coroutines, delayed calls by name and event subscriptions through stepped frames and checks
// what each leaves behind. Runner's routines append to its log as they resume, and those that hold
// a Guard add one to cleanups when their frame is destroyed, so a test can tell a routine that has
// ended from one that still waits. Tests move time with Step and RunFor, which lets them expect
// results at a known frame. Listener plays the same part for Event by recording the values it
// receives.
struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};

class Runner : public Behaviour {
    VB_COMPONENT(Runner, Behaviour)
public:
    std::vector<std::string> log;
    int cleanups = 0;
    int fixedSteps = 0;
    Coroutine self;
    int invoked = 0;

    void FixedUpdate() override { ++fixedSteps; }
    // Static so that it can still be read after the object is destroyed; the member count goes
    // away with its Runner.
    static inline int ticks = 0;
    void Tick() { ++invoked; ++ticks; }
    // Invoke finds its target by string, so Tick has to be listed here; an unknown name is logged
    // as an error.
    VB_METHODS(Tick)

    Routine Waits() {
        // The guard lives in the coroutine frame, so its destructor runs when the body ends, when
        // an exception leaves it, or when the routine is stopped while it waits.
        Guard g{&cleanups};
        log.push_back("start");
        co_await NextFrame();
        log.push_back(Format("frame {0}", Time::frameCount()));
        co_await WaitForSeconds(0.1f);
        log.push_back("seconds");
        co_await WaitForFixedUpdate();
        log.push_back(Format("fixed {0}", Time::inFixedTimeStep()));
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
        co_await Nested(3);
        log.push_back("after nested");
    }
    Routine Nested(int n) {
        Guard g{&cleanups};
        for (int i = 0; i < n; ++i) {
            log.push_back(Format("nested {0}", i));
            // The wait also follows the last entry, so Nested(3) ends one frame after it logs
            // "nested 2".
            co_await NextFrame();
        }
    }
    Routine Forever() {
        Guard g{&cleanups};
        for (;;) co_await NextFrame();
    }
    Routine StopsItself() {
        Guard g{&cleanups};
        // The first step runs inside StartCoroutine, before the caller can store the returned
        // handle in self, so the routine must wait once before it can stop itself.
        co_await NextFrame();
        StopCoroutine(self);  // takes effect at the next wait
        log.push_back("still running until the wait");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Throws() {
        Guard g{&cleanups};
        co_await NextFrame();
        throw std::runtime_error("boom in routine");
    }
    // The routine keeps the pointer across frames, so the flag must outlive it.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("realtime");
    }
};
VB_REGISTER(Runner);

class RoutineTest : public CoreContentTest {};
}  // namespace

TEST_F(RoutineTest, EveryWaitKindResumesAtItsPoint) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"start"})) << "the first step runs inside the call";
    // Record the frame in which each step happened.
    std::vector<int> at;
    for (int f = 1; f <= 16; ++f) {
        size_t before = r->log.size();
        Step(1, 0.02);
        // "start" was logged before the loop, so at[i] belongs to log[i + 1]: at[0] is "frame 1"
        // and at[7] is "after nested".
        for (size_t i = before; i < r->log.size(); ++i) at.push_back(f);
    }
    ASSERT_EQ(r->log, (std::vector<std::string>{"start", "frame 1", "seconds", "fixed True", "end of frame",
                                                "nested 0", "nested 1", "nested 2", "after nested"}));
    EXPECT_EQ(at[0], 1) << "next frame";
    EXPECT_GE(at[1] - at[0], 5) << "0.1 s of game time at 0.02 s per frame";
    // 0.1 / 0.02 is 5 frames; the sixth leaves room for rounding in the summed times.
    EXPECT_LE(at[1] - at[0], 6);
    EXPECT_EQ(at[2], at[1] + 1) << "the next physics step comes in the next frame";
    EXPECT_EQ(at[3], at[2]) << "the end of that same frame";
    EXPECT_EQ(at[4], at[3]) << "a nested routine's first step runs at once";
    EXPECT_EQ(at[7], at[6] + 1) << "the outer routine goes on when the nested one ends";
    EXPECT_EQ(r->cleanups, 2) << "both frames unwound";
    bool flag = false;
    r->StartCoroutine(r->Until(&flag));
    Step(3);
    EXPECT_NE(r->log.back(), "until");
    flag = true;
    Step(1);
    EXPECT_EQ(r->log.back(), "until");
    // Real time runs on at time scale 0, and frames stepped with a fixed delta move it on.
    Time::set_timeScale(0);
    float real = Time::realtimeSinceStartup();
    r->StartCoroutine(r->Realtime(0.5f));
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s wait; the 6 frames below bring it to 0.52
    // s.
    Step(20, 0.02);
    EXPECT_NE(r->log.back(), "realtime");
    EXPECT_NEAR(Time::realtimeSinceStartup(), real + 0.4f, 1e-4f);
    Step(6, 0.02);
    EXPECT_EQ(r->log.back(), "realtime");
}

TEST_F(RoutineTest, HeadlessTheFramesAreTheRealTimeClock) {
    // A slow set-up (the wall clock runs on) moves nothing; stepped frames move real time by their
    // durations, so a stepped run is the same every time.
    Step(1, 0.02);
    float before = Time::realtimeSinceStartup();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), before);
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Realtime(0.5f));
    Step(24, 0.02);
    EXPECT_TRUE(r->log.empty()) << "0.48 s of frames";
    Step(1, 0.02);
    EXPECT_EQ(r->log, std::vector<std::string>{"realtime"}) << "0.5 s of frames";
    EXPECT_NEAR(Time::realtimeSinceStartup(), before + 0.5f, 1e-4f);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZero) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits());
    Step(1);
    Time::set_timeScale(0);
    int before = r->fixedSteps;
    Step(50);
    // The first frame took the routine as far as its 0.1 s wait, where 50 frames without game time
    // leave it.
    EXPECT_EQ(r->log.back(), "frame 1");
    EXPECT_EQ(r->fixedSteps, before) << "no physics steps at time scale 0";
    Time::set_timeScale(0.25f);
    before = r->fixedSteps;
    Step(40, 0.02);
    // 40 frames of 0.02 s are 0.8 s, or 0.2 s of game time at this scale, which holds 10 physics
    // steps of 0.02 s.
    EXPECT_EQ(r->fixedSteps - before, 10) << "a quarter of the steps at 0.25";
}

TEST_F(RoutineTest, StoppingEndsRoutinesAndRunsTheirCleanup) {
    GameObject* g = GameObject::Create("r");
    auto* r = g->AddComponent<Runner>();
    Coroutine c = r->StartCoroutine(r->Forever());
    r->StopCoroutine(c);
    // No frame is stepped after the stop: the routine is unwound inside the call and its handle
    // turns false.
    EXPECT_EQ(r->cleanups, 1);
    EXPECT_FALSE(c);

    r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Nested(100));
    g->SetActive(false);  // deactivation ends them
    EXPECT_EQ(r->cleanups, 3);
    g->SetActive(true);

    r->StartCoroutine(r->Forever());
    r->set_enabled(false);  // disabling does not
    Step(2);
    EXPECT_EQ(r->cleanups, 3);
    r->set_enabled(true);
    r->StartCoroutine(r->Forever());
    r->StopAllCoroutines();
    // Two were running, the one that lived through the disabling and the one just started, so the
    // count goes from 3 to 5.
    EXPECT_EQ(r->cleanups, 5);

    r->log.clear();
    r->self = r->StartCoroutine(r->StopsItself());
    Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"still running until the wait"}));
    EXPECT_EQ(r->cleanups, 6);

    r->StartCoroutine(r->Forever());
    Destroy(g);  // destruction ends it too
    // Checked with no frame in between, so the routine has to end within Destroy itself.
    EXPECT_EQ(r->cleanups, 7);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Throws());
    Step(2);
    EXPECT_TRUE(Logged("boom in routine", LogType::Exception));
    EXPECT_EQ(r->cleanups, 1);
}

TEST_F(RoutineTest, InvokeRunsOnGameTime) {
    GameObject* g = GameObject::Create("r");
    auto* r = g->AddComponent<Runner>();
    r->Invoke("Tick", 0.1f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    // This uses up 0.08 s of the 0.1 s delay; the two frames after the time scale returns take it
    // to 0.12 s.
    Step(4, 0.02);
    EXPECT_EQ(r->invoked, 0);
    Time::set_timeScale(0);
    Step(20);
    EXPECT_EQ(r->invoked, 0) << "stands still at time scale 0";
    Time::set_timeScale(1);
    Step(2);
    EXPECT_EQ(r->invoked, 1);
    EXPECT_FALSE(r->IsInvoking("Tick"));

    r->InvokeRepeating("Tick", 0.0f, 0.1f);
    RunFor(0.45);
    // One call from the Invoke above and five from the repeat, at 0, 0.1, 0.2, 0.3 and 0.4 s.
    EXPECT_EQ(r->invoked, 6);
    r->CancelInvoke("Tick");
    RunFor(0.5);
    EXPECT_EQ(r->invoked, 6);

    r->Invoke("NoSuchMethod", 0.1f);
    // The error is there before any frame is stepped, so the name is looked up at the call and not
    // when the delay is over.
    EXPECT_TRUE(Logged("NoSuchMethod", LogType::Error));
    r->Invoke("Tick", 0.1f);
    Runner::ticks = 0;
    Destroy(g);
    Step(10);
    EXPECT_EQ(Runner::ticks, 0) << "dropped with its object";
}

namespace {
struct Listener : Behaviour {
    VB_COMPONENT(Listener, Behaviour)
public:
    std::vector<int> got;
    Event<int>* ev = nullptr;
    void On(int v) {
        got.push_back(v);
        // Each call removes one subscription, so a listener added twice needs both calls of the
        // raise to be rid of both.
        if (v == 1 && ev) ev->Remove(this, &Listener::On);
    }
    // The offset of 100 shows in the recorded values which of the two handlers was called.
    void Other(int v) { got.push_back(100 + v); }
};
VB_REGISTER(Listener);
}  // namespace

TEST_F(RoutineTest, EventsFollowDelegateRules) {
    Event<int> ev;
    ev.Raise(5);  // no listeners: nothing
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    ev.Add(a, &Listener::On);
    ev.Add(a, &Listener::On);  // twice: called twice
    ev.Add(b, &Listener::Other);
    ev.Raise(0);
    EXPECT_EQ(a->got, (std::vector<int>{0, 0}));
    EXPECT_EQ(b->got, (std::vector<int>{100}));

    // Removing during a raise affects the next raise only.
    a->ev = &ev;
    a->got.clear();
    ev.Raise(1);
    EXPECT_EQ(a->got, (std::vector<int>{1, 1}));
    ev.Raise(2);
    EXPECT_EQ(a->got, (std::vector<int>{1, 1})) << "both subscriptions were removed by the two calls";

    // Remove takes out the last matching subscription only, keeping order of the rest.
    std::vector<int> order;
    Event<> e2;
    auto t1 = e2.AddCallable([&] { order.push_back(1); });
    e2.AddCallable([&] { order.push_back(2); });
    e2.Remove(t1);
    e2.Raise();
    EXPECT_EQ(order, (std::vector<int>{2}));

    // A destroyed listener is skipped; a throwing one is logged and the raise goes on.
    ev.Add(a, &Listener::Other);
    // The subscription is left in place on purpose, so that the later Raise(3) meets a listener
    // whose object is gone.
    DestroyImmediate(a->gameObject());
    Event<> e3;
    int after = 0;
    e3.AddCallable([] { throw std::runtime_error("listener failed"); });
    e3.AddCallable([&] { ++after; });
    e3.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Logged("listener failed", LogType::Exception));
    b->got.clear();
    ev.Raise(3);
    EXPECT_EQ(b->got, (std::vector<int>{103}));
}

}  // namespace vbtest
