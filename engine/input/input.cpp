// The input state: buttons, pointer, wheel, keys, axes and touches, fed through one event queue.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"

namespace vb {

namespace {

// Turns a queue of raw input events into a per-frame picture that game code can poll. The Inject
// functions only append through Push; BeginFrame clears the one-frame flags, applies events from
// the front until Conflicts stops it, then rebuilds the touch list and steps the smoothed axes. An
// injected event therefore shows no earlier than the next BeginFrame. All of this lives in one
// State reached through S(), without locking, so calls must not overlap between threads. A finger
// can also drive mouse button 0 and the pointer, and a mouse without fingers appears as a touch.
constexpr int kKeyCount = static_cast<int>(KeyCode::F12) + 1;
constexpr int kButtons = 3;

struct KeyName {
    KeyCode code;
    const char* name;
};
// A key needs a row here to be parsed or named. Matching is exact, so "w" does not find W.
constexpr KeyName kKeyNames[] = {
    {KeyCode::None, "None"}, {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"}, {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},
    {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"}, {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"}, {KeyCode::W, "W"}, {KeyCode::A, "A"}, {KeyCode::S, "S"},
    {KeyCode::D, "D"}, {KeyCode::Q, "Q"}, {KeyCode::E, "E"}, {KeyCode::R, "R"}, {KeyCode::F, "F"},
    {KeyCode::Z, "Z"}, {KeyCode::X, "X"}, {KeyCode::C, "C"}, {KeyCode::V, "V"},
    {KeyCode::Equals, "Equals"}, {KeyCode::Minus, "Minus"}, {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadMinus, "KeypadMinus"}, {KeyCode::Alpha0, "Alpha0"}, {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"}, {KeyCode::Alpha3, "Alpha3"}, {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"}, {KeyCode::Alpha6, "Alpha6"}, {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"}, {KeyCode::Alpha9, "Alpha9"}, {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"}, {KeyCode::Delete, "Delete"}, {KeyCode::F1, "F1"},
    {KeyCode::F12, "F12"},
};

// down and up last one frame, while held stays until the release. changed() tells Conflicts that
// the button has already had a transition this frame.
struct Button {
    bool held = false, down = false, up = false;
    bool changed() const { return down || up; }
};

// Smoothed axis as keyboard axes behave on desktops: moves toward the raw value at `sensitivity`
// units per second, falls back to 0 at `gravity`, and snaps to 0 first when the direction flips.
struct SmoothAxis {
    float value = 0;
    // With value 0.5, raw -1 and dt 0.1, the flip first drops value to 0, then the step takes it
    // to -0.3. A full push from rest to 1 takes a third of a second.
    void Step(float raw, float dt) {
        constexpr float kSensitivity = 3.0f, kGravity = 3.0f;
        if (raw != 0 && value != 0 && (raw > 0) != (value > 0)) value = 0;  // snap
        if (raw != 0) value = Mathf::MoveTowards(value, raw, kSensitivity * dt);
        else value = Mathf::MoveTowards(value, 0.0f, kGravity * dt);
    }
};

struct State {
    std::deque<InputInternal::RawEvent> queue;
    std::array<Button, kButtons> mouse{};
    Vector2 mousePos, prevMousePos;
    Vector2 scroll;
    // Indexed through KeyIndex. The size comes from F12, so F12 must stay the last enumerator or
    // later keys would fall into slot 0.
    std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<Touch> fingers;      // fingers in the order they went down
    std::vector<int> fingerChanged;  // finger ids that began or ended this frame
    int primaryFinger = -1;          // the finger that drives mouse button 0 and the pointer
    std::vector<Touch> visible;      // what touchCount / GetTouch report
    SmoothAxis horizontal, vertical;
    int fingerTouchCount = 0;
};

// The state is built on the first call, so code that runs during static initialization can use it
// too.
State& S() {
    static State s;
    return s;
}

// Codes outside the table share slot 0, the one of KeyCode::None. Apply never sets that slot, so
// such keys read as not pressed instead of indexing past the arrays.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return (i >= 0 && i < kKeyCount) ? i : 0;
}

// The pointer goes into the fingers vector, so adding or erasing a finger invalidates it. A finger
// that ended this frame is still found until the next BeginFrame erases it.
Touch* FindFinger(int id) {
    for (Touch& t : S().fingers)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool FingerChanged(int id) {
    auto& v = S().fingerChanged;
    return std::find(v.begin(), v.end(), id) != v.end();
}

bool AnyMouseChanged() {
    for (const Button& b : S().mouse)
        if (b.changed()) return true;
    return false;
}

using Raw = InputInternal::RawEvent;

// Whether applying `e` now would change something a second time in this frame.
bool Conflicts(const Raw& e) {
    // A conflict stops the whole queue, not just this event, which keeps later events in order.
    // Down, move and up queued together give the down in one frame, then the move and the up in
    // the next.
    State& s = S();
    switch (e.kind) {
    case Raw::Kind::MouseDown:
    case Raw::Kind::MouseUp:
        return e.button >= 0 && e.button < kButtons && s.mouse[e.button].changed();
    case Raw::Kind::MouseMove:
        return AnyMouseChanged();  // keeps the press position for the frame of the press
    case Raw::Kind::Key:
        // Repeats add only text, so they never have to wait.
        return !e.repeat && (s.keyDown[KeyIndex(e.key)] || s.keyUp[KeyIndex(e.key)]);
    case Raw::Kind::Touch: {
        // Moves wait as well, so the position where a finger began or ended stays visible for that
        // frame.
        if (FingerChanged(e.finger)) return true;
        // A new primary finger would press button 0. If the previous primary lifted this frame,
        // button 0 already has its up flag, so the new finger waits for the next frame.
        bool becomesPrimary = e.phase == TouchPhase::Began && s.primaryFinger < 0 && !FindFinger(e.finger);
        if (becomesPrimary && s.mouse[0].changed()) return true;
        return false;
    }
    case Raw::Kind::Wheel:
    case Raw::Kind::Text:
        return false;
    }
    return false;
}

void PressMouse(int b, Vector2 p) {
    State& s = S();
    // The pointer moves even if the button is out of range or already held; only the press itself
    // is then dropped, so a repeated press gives no second down flag.
    s.mousePos = p;
    if (b < 0 || b >= kButtons || s.mouse[b].held) return;
    s.mouse[b].held = true;
    s.mouse[b].down = true;
}

void ReleaseMouse(int b, Vector2 p) {
    State& s = S();
    s.mousePos = p;
    // A release without a press before it sets no up flag, though it has moved the pointer.
    if (b < 0 || b >= kButtons || !s.mouse[b].held) return;
    s.mouse[b].held = false;
    s.mouse[b].up = true;
}

void ApplyTouch(const Raw& e) {
    State& s = S();
    // Null for a finger not yet known. The push_back below may move the vector's storage, so t is
    // taken again from back() afterwards.
    Touch* t = FindFinger(e.finger);
    TouchPhase phase = e.phase;
    if (phase == TouchPhase::Began && t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled)
        phase = TouchPhase::Moved;  // a second "down" of a finger already down
    if (phase == TouchPhase::Began) {
        if (t) {  // the same finger ended earlier this frame cannot happen (conflict); reuse the slot
            *t = Touch{};
        } else {
            s.fingers.push_back(Touch{});
            t = &s.fingers.back();
        }
        t->fingerId = e.finger;
        t->position = e.pos;
        t->deltaPosition = {};
        t->phase = TouchPhase::Began;
        s.fingerChanged.push_back(e.finger);
        // Only a new touch can become primary. When the primary lifts while others stay down, none
        // of them takes over the pointer.
        if (s.primaryFinger < 0) {
            s.primaryFinger = e.finger;
            PressMouse(0, e.pos);
        }
        return;
    }
    // Moves and ends of a finger that is not down are dropped.
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // Several moves in one frame add up: from x 10 to 13 to 18 gives 3 + 5 = 8. BeginFrame
        // resets the sum.
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        // The phase follows the net movement, so going 3 right and 3 back in one frame counts as
        // Stationary.
        if (t->phase != TouchPhase::Began)
            t->phase = (t->deltaPosition.x != 0 || t->deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        if (e.finger == s.primaryFinger) s.mousePos = e.pos;
        return;
    }
    // Ended or Canceled
    t->deltaPosition += e.pos - t->position;
    t->position = e.pos;
    // The entry stays in the list with its final phase, so game code can see the end for one frame
    // before BeginFrame erases it.
    t->phase = phase;
    s.fingerChanged.push_back(e.finger);
    if (e.finger == s.primaryFinger) {
        s.primaryFinger = -1;
        ReleaseMouse(0, e.pos);
    }
}

// Only these two keys write text themselves; other characters arrive as Text events.
void AddKeyText(KeyCode k) {
    if (k == KeyCode::Backspace) S().text += '\b';
    else if (k == KeyCode::Return) S().text += '\n';
}

void Apply(const Raw& e) {
    State& s = S();
    switch (e.kind) {
    case Raw::Kind::MouseDown: PressMouse(e.button, e.pos); break;
    case Raw::Kind::MouseUp: ReleaseMouse(e.button, e.pos); break;
    case Raw::Kind::MouseMove: s.mousePos = e.pos; break;
    // Wheel events never conflict, so all that are applied in one frame are summed.
    case Raw::Kind::Wheel: s.scroll.y += e.wheel; break;
    case Raw::Kind::Text: s.text += e.text; break;
    case Raw::Kind::Key: {
        int i = KeyIndex(e.key);
        if (i == 0) break;
        if (e.repeat) {
            // A repeat counts only while the key is held, so a late one after the release adds no
            // text.
            if (s.keyHeld[i]) AddKeyText(e.key);
        } else if (e.down && !s.keyHeld[i]) {
            // A second down of a held key reaches neither this branch nor the next, so it sets no
            // flag and adds no text.
            s.keyHeld[i] = true;
            s.keyDown[i] = true;
            AddKeyText(e.key);
        } else if (!e.down && s.keyHeld[i]) {
            s.keyHeld[i] = false;
            s.keyUp[i] = true;
        }
        break;
    }
    case Raw::Kind::Touch: ApplyTouch(e); break;
    }
}

void RebuildVisibleTouches() {
    State& s = S();
    s.visible = s.fingers;
    s.fingerTouchCount = static_cast<int>(s.fingers.size());
    // Any finger hides the mirrored mouse. Since the primary finger also holds button 0, it would
    // otherwise be listed twice.
    if (!s.fingers.empty()) return;
    const Button& b = s.mouse[0];
    // The up flag keeps the mirrored touch alive for the release frame, when held is already
    // false, so its Ended phase is seen.
    if (!b.held && !b.up) return;
    Touch t;
    t.fingerId = 0;
    t.position = s.mousePos;
    // A press starts with no movement, so a pointer jump to the pressed point is not reported as a
    // drag.
    t.deltaPosition = b.down ? Vector2{} : s.mousePos - s.prevMousePos;
    t.fromMouse = true;
    if (b.down) t.phase = TouchPhase::Began;
    else if (b.up) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    s.visible.push_back(t);
}

bool Held(KeyCode k) { return S().keyHeld[KeyIndex(k)]; }

// Arrow and letter on the same side count once, and opposite sides cancel to 0.
float RawHorizontal() {
    float v = 0;
    if (Held(KeyCode::RightArrow) || Held(KeyCode::D)) v += 1;
    if (Held(KeyCode::LeftArrow) || Held(KeyCode::A)) v -= 1;
    return v;
}
float RawVertical() {
    float v = 0;
    if (Held(KeyCode::UpArrow) || Held(KeyCode::W)) v += 1;
    if (Held(KeyCode::DownArrow) || Held(KeyCode::S)) v -= 1;
    return v;
}

}  // namespace

// On failure out is left as it was. "None" is a known name and returns true, so callers that need
// a real key must check for it.
bool ParseKeyCode(std::string_view name, KeyCode& out) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) { out = k.code; return true; }
    return false;
}

const char* KeyCodeName(KeyCode code) {
    for (const KeyName& k : kKeyNames)
        if (k.code == code) return k.name;
    return "None";
}

namespace InputInternal {

void Push(RawEvent e) { S().queue.push_back(std::move(e)); }

void BeginFrame(float dt) {
    State& s = S();
    for (Button& b : s.mouse) b.down = b.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = {};
    s.text.clear();
    // Saved before any event is applied, so the pointer delta covers all moves of this frame.
    s.prevMousePos = s.mousePos;
    std::erase_if(s.fingers, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.fingers) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.fingerChanged.clear();

    // Events left behind stay at the front and are tried again next frame, once the flags that
    // blocked them are cleared.
    while (!s.queue.empty() && !Conflicts(s.queue.front())) {
        // The event is moved out first because pop_front destroys the queue's own element.
        Raw e = std::move(s.queue.front());
        s.queue.pop_front();
        Apply(e);
    }

    RebuildVisibleTouches();
    // Stepped after the events, so a key pressed this frame already moves its axis.
    s.horizontal.Step(RawHorizontal(), dt);
    s.vertical.Step(RawVertical(), dt);
}

}  // namespace InputInternal

namespace Input {

bool GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().mouse[b].down; }
bool GetMouseButton(int b) { return b >= 0 && b < kButtons && S().mouse[b].held; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().mouse[b].up; }
Vector3 mousePosition() { return Vector3(S().mousePos.x, S().mousePos.y, 0); }
Vector2 mouseScrollDelta() { return S().scroll; }
int touchCount() { return static_cast<int>(S().visible.size()); }
int fingerTouchCount() { return S().fingerTouchCount; }
Touch GetTouch(int index) {
    // Valid indices run from 0 to touchCount() - 1 and hold until the next BeginFrame rebuilds the
    // list.
    if (index < 0 || index >= touchCount()) throw std::out_of_range("Index out of bounds.");
    return S().visible[static_cast<size_t>(index)];
}
bool GetKey(KeyCode k) { return S().keyHeld[KeyIndex(k)]; }
bool GetKeyDown(KeyCode k) { return S().keyDown[KeyIndex(k)]; }
bool GetKeyUp(KeyCode k) { return S().keyUp[KeyIndex(k)]; }

float GetAxis(std::string_view name) {
    State& s = S();
    if (name == "Horizontal") return s.horizontal.value;
    if (name == "Vertical") return s.vertical.value;
    // The other axes have no smoothing, and unknown names get their error there.
    return GetAxisRaw(name);
}

float GetAxisRaw(std::string_view name) {
    State& s = S();
    if (name == "Horizontal") return RawHorizontal();
    if (name == "Vertical") return RawVertical();
    // Two notches up in one frame give 0.2.
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    if (name == "Mouse X") return s.mousePos.x - s.prevMousePos.x;
    if (name == "Mouse Y") return s.mousePos.y - s.prevMousePos.y;
    Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
    return 0;
}

// Held mouse buttons count too, and so does a primary finger, through button 0.
bool anyKey() {
    State& s = S();
    for (bool h : s.keyHeld) if (h) return true;
    for (const Button& b : s.mouse) if (b.held) return true;
    return false;
}

// The reference shows live state that BeginFrame clears, so copy the text to keep it longer.
const std::string& inputString() { return S().text; }

void InjectPointerDown(Vector2 p, int button) {
    Raw e;
    e.kind = Raw::Kind::MouseDown;
    e.button = button;
    e.pos = p;
    InputInternal::Push(e);
}
void InjectPointerMove(Vector2 p) {
    Raw e;
    e.kind = Raw::Kind::MouseMove;
    e.pos = p;
    InputInternal::Push(e);
}
void InjectPointerUp(Vector2 p, int button) {
    Raw e;
    e.kind = Raw::Kind::MouseUp;
    e.button = button;
    e.pos = p;
    InputInternal::Push(e);
}
void InjectWheel(float dy) {
    Raw e;
    e.kind = Raw::Kind::Wheel;
    e.wheel = dy;
    InputInternal::Push(e);
}
// repeat stays false, so holding an injected key produces no further text by itself.
void InjectKey(KeyCode k, bool down) {
    Raw e;
    e.kind = Raw::Kind::Key;
    e.key = k;
    e.down = down;
    InputInternal::Push(e);
}
void InjectText(std::string_view utf8) {
    Raw e;
    e.kind = Raw::Kind::Text;
    e.text = std::string(utf8);
    InputInternal::Push(e);
}
void InjectTouch(int fingerId, TouchPhase phase, Vector2 p) {
    Raw e;
    e.kind = Raw::Kind::Touch;
    e.finger = fingerId;
    e.phase = phase;
    e.pos = p;
    InputInternal::Push(e);
}

// Held buttons and keys vanish without an up flag, and the pointer and smoothed axes return to 0.
void Reset() { S() = State{}; }

}  // namespace Input
}  // namespace vb
