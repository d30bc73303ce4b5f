// Game time. Scaled time drives game logic and physics (which steps every fixedDeltaTime of scaled
// time, none while the time scale is 0); unscaled time follows the frames; real time is the wall clock.
#pragma once

namespace vb {
namespace Time {
// Inside FixedUpdate these are the step's time and fixedDeltaTime.
float time();
float deltaTime();
double timeAsDouble();
float unscaledTime();
float unscaledDeltaTime();
float realtimeSinceStartup();
float fixedTime();
float fixedDeltaTime();
void set_fixedDeltaTime(float dt);
float timeScale();
void set_timeScale(float s);  // clamped to at least 0
float maximumDeltaTime();
int frameCount();
bool inFixedTimeStep();
}  // namespace Time
}  // namespace vb
