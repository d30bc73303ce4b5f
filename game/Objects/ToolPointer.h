// The pointer as the instruments read it: the platform's primary pointer (the mouse, or the first
// touch). Pressed, held and released mean its primary button went down this frame, is down, or went
// up this frame; its world point is the camera's conversion of its screen position, with z 0.
#pragma once
#include "engine/core/math.h"

namespace vb {
class Camera;
}

namespace game {

struct ToolPointer {
    static bool Pressed();
    static bool Held();
    static bool Released();
    // Through `cam`, or the main camera when none is given; (0, 0, 0) without a camera.
    static vb::Vector3 WorldPoint(const vb::Camera* cam = nullptr);
    // The pointer lies over the interface (a button, a panel, a zone that blocks placing): the tools
    // leave such presses to the interface, so a tap on a button never hammers what lies under it.
    static bool OverInterface();
};

}  // namespace game
