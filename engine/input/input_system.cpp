/*
 * Turns SDL events into raw input events for the engine. PollEvents drains the SDL queue; for each
 * event Handle either pushes a translated event to InputInternal, passes quit, focus or pause
 * changes to the engine, or drops it, and then platformEvents listeners get the same event.
 * BeginFrame comes after the queue is empty, so it runs with everything pushed in this call. The
 * finger slots and the minimised flag are the state carried from one event to the next.
 */
#include "engine/input/input_system_internal.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input_internal.h"
#include "engine/platform/screen.h"

namespace vb {

VB_ENGINE_SYSTEM(InputSystem, 10);

namespace {

using Raw = InputInternal::RawEvent;

// Maps SDL keycodes, which follow the active keyboard layout, not scancodes, which follow the
// physical position. Both Enter keys become Return, while the keypad plus and minus stay apart
// from the main-row keys. An unlisted key gives None, which Handle drops.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_q: return KeyCode::Q;
    case SDLK_e: return KeyCode::E;
    case SDLK_r: return KeyCode::R;
    case SDLK_f: return KeyCode::F;
    case SDLK_z: return KeyCode::Z;
    case SDLK_x: return KeyCode::X;
    case SDLK_c: return KeyCode::C;
    case SDLK_v: return KeyCode::V;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_0: return KeyCode::Alpha0;
    case SDLK_1: return KeyCode::Alpha1;
    case SDLK_2: return KeyCode::Alpha2;
    case SDLK_3: return KeyCode::Alpha3;
    case SDLK_4: return KeyCode::Alpha4;
    case SDLK_5: return KeyCode::Alpha5;
    case SDLK_6: return KeyCode::Alpha6;
    case SDLK_7: return KeyCode::Alpha7;
    case SDLK_8: return KeyCode::Alpha8;
    case SDLK_9: return KeyCode::Alpha9;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::None;
    }
}

// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is unknown or a size is zero, which also avoids a division
    // by zero. With an 800x600 window and a 1600x1200 screen both scales are 2, so the point (100,
    // 50) becomes (200, 1100).
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0 && Screen::width() > 0 && Screen::height() > 0) {
            sx = static_cast<float>(Screen::width()) / ww;
            sy = static_cast<float>(Screen::height()) / wh;
        }
    }
    return {x * sx, Screen::height() - y * sy};
}

// SDL numbers the middle button before the right one, so the mapping is spelled out instead of
// subtracting one. Other buttons give -1, and Handle ignores them.
int MouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

// The event is a function-local static, built on first use, so a listener can subscribe before the
// input system has been initialised.
Event<const SDL_Event&>& InputSystem::platformEvents() {
    static Event<const SDL_Event&> e;
    return e;
}

void InputSystem::SetTextInputActive(bool active) {
    // Without SDL's video subsystem there is no text input to switch, so the call does nothing.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void InputSystem::Init() {
    Input::Reset();
    // Touches arrive as finger events only; the first finger drives the pointer through our own rule.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction is off too: a mouse press must not also come back as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void InputSystem::Shutdown() {
    Input::Reset();
    fingerIds_.clear();
}

// Gives a finger a small number that stays the same until it lifts. The lowest free slot is taken:
// with slots 0 and 1 held, lifting 0 lets the next finger have 0 again. Without create, an unknown
// finger gives -1, so a motion or release whose press was not seen is dropped.
int InputSystem::FingerSlot(SDL_FingerID id, bool create) {
    auto it = fingerIds_.find(id);
    if (it != fingerIds_.end()) return it->second;
    if (!create) return -1;
    int slot = 0;
    // A scan over the held fingers is enough, and the search ends because n fingers occupy at most
    // n slots.
    auto taken = [&](int s) {
        for (auto& kv : fingerIds_)
            if (kv.second == s) return true;
        return false;
    };
    while (taken(slot)) ++slot;
    fingerIds_[id] = slot;
    return slot;
}

void InputSystem::Handle(const SDL_Event& e) {
    Raw r;
    switch (e.type) {
    case SDL_QUIT:
        Engine::Get().Quit();
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL marks mouse events made from touches with this id. They are dropped here as well, so
        // one touch is not counted as finger and mouse.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        r.kind = e.type == SDL_MOUSEBUTTONDOWN ? Raw::Kind::MouseDown : Raw::Kind::MouseUp;
        r.button = MouseButton(e.button.button);
        if (r.button < 0) return;
        r.pos = ToScreen(e.button.windowID, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        r.kind = Raw::Kind::MouseMove;
        r.pos = ToScreen(e.motion.windowID, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        r.kind = Raw::Kind::Wheel;
        // With a flipped wheel direction SDL reports the opposite sign; negating it gives one
        // meaning to the sign on every system.
        r.wheel = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        r.kind = Raw::Kind::Key;
        r.key = MapKey(e.key.keysym.sym);
        if (r.key == KeyCode::None) return;
        r.down = e.type == SDL_KEYDOWN;
        // Holding a key sends further key-down events; this flag tells them from the first press.
        r.repeat = e.key.repeat != 0;
        break;
    case SDL_TEXTINPUT:
        r.kind = Raw::Kind::Text;
        r.text = e.text.text;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        r.kind = Raw::Kind::Touch;
        int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) return;
        r.finger = slot;
        r.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                  : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        // Finger positions are fractions of the window from its top left, so they need no window
        // scale. On a 1000x500 screen (0.25, 0.2) becomes (250, 400).
        r.pos = {e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
        // The slot is released only after r.finger has taken it, so the Ended event still carries
        // the finger's number.
        if (e.type == SDL_FINGERUP) fingerIds_.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Get().QueueApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Get().QueueApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag lets only changes through: a minimise followed by entering the background
            // queues one pause, and a window shown without having been minimised queues no resume.
            if (!minimised_) { minimised_ = true; Engine::Get().QueueApplicationPause(true); }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) { minimised_ = false; Engine::Get().QueueApplicationPause(false); }
            break;
        default: break;
        }
        return;
    case SDL_APP_DIDENTERBACKGROUND:
        if (!minimised_) { minimised_ = true; Engine::Get().QueueApplicationPause(true); }
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        if (minimised_) { minimised_ = false; Engine::Get().QueueApplicationPause(false); }
        return;
    default:
        return;
    }
    InputInternal::Push(std::move(r));
}

void InputSystem::PollEvents() {
    // When SDL is not polled, BeginFrame below still runs, so events queued by other means are
    // still applied.
    if (!Engine::Get().headless() && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Handle(e);
            platformEvents().Raise(e);
        }
    }
    InputInternal::BeginFrame(Time::unscaledDeltaTime());
}

}  // namespace vb
