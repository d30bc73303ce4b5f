#include "engine/core/time.h"

#include <chrono>

#include "engine/core/engine_internal.h"

namespace vb {

double RealNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Real time since start-up. With a window it is the wall clock. Without one (tests, scripted
// --headless runs) the frames are the clock: real time is the sum of the real durations given to
// Engine::Frame, so a run stepped with a fixed delta is the same every time and never waits.
double RealSinceStart(const World& w) {
    return Engine::Get().headless() ? w.unscaledTime : RealNow() - w.startRealtime;
}

namespace Time {
float time() { World& w = TheWorld(); return static_cast<float>(w.inFixed ? w.fixedTime : w.time); }
double timeAsDouble() { World& w = TheWorld(); return w.inFixed ? w.fixedTime : w.time; }
float deltaTime() {
    World& w = TheWorld();
    return static_cast<float>(w.inFixed ? w.fixedDeltaTime : w.deltaTime);
}
float unscaledTime() { return static_cast<float>(TheWorld().unscaledTime); }
float unscaledDeltaTime() { return static_cast<float>(TheWorld().unscaledDeltaTime); }
float realtimeSinceStartup() { return static_cast<float>(RealSinceStart(TheWorld())); }
float fixedTime() { return static_cast<float>(TheWorld().fixedTime); }
float fixedDeltaTime() { return static_cast<float>(TheWorld().fixedDeltaTime); }
void set_fixedDeltaTime(float dt) { if (dt > 0.0001f) TheWorld().fixedDeltaTime = dt; }
float timeScale() { return static_cast<float>(TheWorld().timeScale); }
void set_timeScale(float s) { TheWorld().timeScale = s < 0 ? 0 : s; }
float maximumDeltaTime() { return static_cast<float>(TheWorld().maximumDeltaTime); }
int frameCount() { return TheWorld().frameCount; }
bool inFixedTimeStep() { return TheWorld().inFixed; }
}  // namespace Time

}  // namespace vb
