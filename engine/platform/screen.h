// The screen (window or off-screen surface): size in pixels, dots per inch and the safe area.
#pragma once
#include "engine/core/math.h"

namespace vb {
namespace Screen {
int width();
int height();
float dpi();
// The part of the screen not covered by notches or rounded corners, in pixels (origin bottom-left).
Rect safeArea();
// Set by the renderer when the window is created or resized, and by tests.
void SetSize(int width, int height);
void SetDpi(float dpi);
void SetSafeArea(const Rect& r);  // an empty rect means the whole screen
}  // namespace Screen
}  // namespace vb
