// The input state behind vb::Input, fed by the input system (platform events) and by injection.
// Every event goes through one queue; each frame applies the queue from its front until an event
// would change a button, key or finger a second time in the same frame, so every press and release
// is visible for at least one frame, in the order the events came.
#pragma once
#include <cstdint>
#include <string>

#include "engine/input/input.h"

namespace vb {
namespace InputInternal {

struct RawEvent {
    enum class Kind { MouseDown, MouseUp, MouseMove, Wheel, Key, Text, Touch };
    Kind kind = Kind::MouseMove;
    int button = 0;           // mouse button
    Vector2 pos;              // screen pixels, origin bottom-left
    float wheel = 0;          // notches, up positive
    KeyCode key = KeyCode::None;
    bool down = false;        // key pressed (true) or released
    bool repeat = false;      // key auto-repeat (adds text only)
    std::string text;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
};

// Adds an event at the end of the queue.
void Push(RawEvent e);
// Starts a frame: clears the this-frame flags, drops ended touches, then applies queued events.
// `dt` is the frame's unscaled time, for the smoothed axes.
void BeginFrame(float dt);

}  // namespace InputInternal
}  // namespace vb
