// Input: mouse, touches, keys and axes, read by game code each frame. Screen positions are in pixels
// with the origin at the bottom-left corner. On a desktop the mouse is mirrored as touch 0 while its
// left button is held. Everything can be injected (tests, --input scripts).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;  // the desktop mouse mirrored as touch 0, not a finger
};

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    W, A, S, D, Q, E, R, F, Z, X, C, V,
    Equals, Minus, KeypadPlus, KeypadMinus,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift, RightShift, LeftControl, RightControl, Delete, F1, F12,
};
// Key names as written in input scripts ("LeftArrow", "W", "KeypadPlus"); false for an unknown name.
bool ParseKeyCode(std::string_view name, KeyCode& out);
const char* KeyCodeName(KeyCode k);

namespace Input {
// Mouse buttons: 0 left, 1 right, 2 middle. The first touch drives button 0 and the pointer too.
bool GetMouseButtonDown(int button);  // pressed during this frame
bool GetMouseButton(int button);      // held
bool GetMouseButtonUp(int button);    // released during this frame
Vector3 mousePosition();              // z = 0
Vector2 mouseScrollDelta();           // wheel movement this frame (y: up is positive)
int touchCount();
Touch GetTouch(int index);
bool GetKey(KeyCode k);
bool GetKeyDown(KeyCode k);
bool GetKeyUp(KeyCode k);
// "Horizontal" and "Vertical" (arrows and WASD, -1..1, smoothed), "Mouse ScrollWheel" (0.1 per wheel
// notch this frame, up positive), "Mouse X", "Mouse Y" (pointer movement this frame).
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool anyKey();
// Text typed this frame (UTF-8), for input fields; a backspace adds '\b', Return adds '\n'.
const std::string& inputString();
// Touches of fingers (touch screen or injected), leaving out the mirrored mouse.
int fingerTouchCount();

// ---- injection: applied at the start of the next frame, as if they came from the platform ----
void InjectPointerDown(Vector2 screenPos, int button = 0);
void InjectPointerMove(Vector2 screenPos);
void InjectPointerUp(Vector2 screenPos, int button = 0);
void InjectWheel(float deltaY);
void InjectKey(KeyCode k, bool down);
void InjectText(std::string_view utf8);
// A touch of a finger: began, moved or ended at a screen point.
void InjectTouch(int fingerId, TouchPhase phase, Vector2 screenPos);
// Clears every held state and every queued event (tests, engine start).
void Reset();
}  // namespace Input

}  // namespace vb
