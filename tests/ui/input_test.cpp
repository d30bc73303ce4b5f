// The input state seen by game code, fed by injected events, and the --input script player.
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/registration.h"
#include "engine/platform/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/render_system_internal.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

// Feeds events into the engine's input and checks what game code reads back, one frame at a time.
// The state belongs to a frame, so the tests keep one order: inject, call Step(), then read the
// Input queries. An extra Step() uses up the one-frame states such as a button going down. The
// script tests send JSON through InputScript, which hands over its events just before the frame
// they name. The window test pushes SDL events instead, and PauseProbe records the pause callbacks
// that both routes cause.
class InputTest : public uitest::UITest {};

TEST_F(InputTest, MouseButtonFramesAndTheMirroredTouch) {
    Input::InjectPointerDown({100, 200});
    Step();
    // A press sets both the one-frame "down" state and the lasting "held" state, and it also
    // appears as a touch marked as coming from the mouse. That touch counts in touchCount() but
    // not in fingerTouchCount().
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    EXPECT_EQ(Input::fingerTouchCount(), 0);

    // Nothing is injected here: the "down" state ends by itself after one frame, while the button
    // stays held and its touch turns from Began to Stationary.
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointerMove({130, 190});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position less the one of the frame before: 130 - 100 = 30 and 190 - 200
    // = -10. The "Mouse X" axis gives the same 30 pixels, unscaled.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30);

    // A release and a new press in the same frame come one frame apart, in order.
    Input::InjectPointerUp({130, 190});
    Input::InjectPointerDown({10, 10});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The waiting press must not leak its position into the release frame: the pointer still
    // stands at (130, 190) and reaches (10, 10) only with the next Step().
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 190, 0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    Input::InjectPointerUp({10, 10});
    // Two steps are needed: the first still lists the touch, in its Ended phase, and the second
    // drops it.
    Step(2);
    EXPECT_EQ(Input::touchCount(), 0);

    // The right button does not drive touches.
    Input::InjectPointerDown({5, 5}, 1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersAndThePrimaryPointer) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Input::InjectTouch(1, TouchPhase::Began, {300, 100});
    Step();
    // A fatal check, because the GetTouch calls below need both entries; an index past the end
    // throws.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::fingerTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger drives the pointer
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));

    Input::InjectTouch(1, TouchPhase::Moved, {320, 100});
    Input::InjectTouch(1, TouchPhase::Moved, {340, 110});  // moves in one frame add up
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // Finger 1 went from (300, 100) to (340, 110), which gives (40, 10). Keeping just the last of
    // the two moves would give (20, 10).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(40, 10));
    // Finger 1 moved, but the pointer stays where finger 0 holds it.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));

    // A lifted finger stays in the list for its last frame, so index 0 is still finger 0. After
    // the next Step() it is gone and finger 1 slides down to index 0: an index is not a finger id.
    Input::InjectTouch(0, TouchPhase::Ended, {110, 100});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // The remaining finger does not become the pointer; a new first finger would.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A canceled touch leaves the list just as an ended one does, within two steps.
    Input::InjectTouch(1, TouchPhase::Canceled, {340, 110});
    Step(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, KeysAxesWheelAndText) {
    Input::InjectKey(KeyCode::RightArrow, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.06f, 1e-5);  // 3 per second over 0.02 s
    // At 0.06 a frame the axis passes 1 after 17 frames (1.02), so these 20 further frames also
    // show that it is held at 1.
    Step(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    // Opposite direction: snaps through zero.
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::A, true);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    // Without the snap the axis would fall by one step from 1, to 0.94. Starting again from zero
    // gives -0.06 in the very first frame.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-5);
    Input::InjectKey(KeyCode::A, false);
    Input::InjectKey(KeyCode::W, true);
    // Forty frames are more than either axis needs: Horizontal returns from -0.06 to 0 with no key
    // held, and Vertical climbs to 1 in 17 frames.
    Step(40);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);

    Input::InjectWheel(2);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    // The axis is a tenth of the wheel movement, 2 * 0.1 = 0.2, and like the movement itself it
    // lasts one frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

    Input::InjectText("ab");
    Input::InjectKey(KeyCode::Backspace, true);
    Step();
    // The Backspace key adds a "\b" character behind the injected text, so text fields can read
    // typing and deleting from one string, in order.
    EXPECT_EQ(Input::inputString(), "ab\b");
    Step();
    EXPECT_EQ(Input::inputString(), "");
    // An unknown axis name reads as 0 and is reported in the log; it does not throw.
    EXPECT_FLOAT_EQ(Input::GetAxis("No Such Axis"), 0);
    EXPECT_TRUE(Logged("No Such Axis"));
}

// Notes application pause and return.
class PauseProbe : public Behaviour {
    VB_COMPONENT(PauseProbe, Behaviour)
public:
    // One entry for each callback, in order, so a test can check the number of calls as well as
    // their values.
    std::vector<bool> pauses;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

TEST_F(InputTest, ScriptRejectsBadEventsNamingThem) {
    // Each case pairs a script with a part of the message it must cause. The oversized numbers
    // matter because 4294967297 cut to 32 bits would become 1, a valid frame, and 1e39 is beyond
    // the largest float.
    struct Case {
        std::string json;
        const char* expected;
    } cases[] = {
        {"{", "not valid JSON"},
        {std::string(300000, '[') + std::string(300000, ']'), "values nested more than 1000 levels deep"},
        {R"([{"frame": 1, "type": "wheel", "delta": 1e400}])", "/0/delta: the number 1e400 is out of range"},
        {R"({"frame": 1})", "expected a list of events"},
        {R"([{"frame": 1, "type": "press", "screen": [1, 2]}, {"frame": 2, "type": "prss", "screen": [1, 2]}])",
         "event 1: unknown type \"prss\""},
        {R"([{"type": "press", "screen": [1, 2]}])", "event 0: \"frame\""},
        {R"([{"frame": -1, "type": "press", "screen": [1, 2]}])", "event 0: \"frame\""},
        {R"([{"frame": 1, "type": "press"}])", "event 0: a point needs exactly one of"},
        {R"([{"frame": 1, "type": "press", "screen": [1, 2], "world": [1, 2]}])", "exactly one of"},
        {R"([{"frame": 1, "type": "press", "screen": [1]}])", "\"screen\" must be [x, y]"},
        {R"([{"frame": 1, "type": "press", "screen": [1, 2], "finger": 0, "button": 1}])", "\"button\" is for the mouse"},
        {R"([{"frame": 1, "type": "move", "touches": [{"finger": 0, "screen": [1, 2]}, {"finger": 0, "screen": [3, 4]}]}])",
         "finger 0 appears twice"},
        {R"([{"frame": 1, "type": "move", "touches": [{"screen": [1, 2]}]}])", "each touch needs a \"finger\""},
        {R"([{"frame": 1, "type": "key_down", "key": "Banana"}])", "unknown key \"Banana\""},
        {R"([{"frame": 1, "type": "wheel"}])", "\"delta\""},
        {R"([{"frame": 1, "type": "background", "screen": [1, 2]}])", "unknown key \"screen\" for a background event"},
        {R"([{"frame": 1, "type": "release", "ui": ""}])", "\"ui\" must be the path"},
        // Numbers beyond what the event holds are refused, not wrapped or made infinite.
        {R"([{"frame": 4294967297, "type": "press", "screen": [1, 2]}])", "event 0: \"frame\""},
        {R"([{"frame": 1, "type": "press", "screen": [1, 2], "finger": 4294967296}])", "\"finger\" must be"},
        {R"([{"frame": 1, "type": "press", "screen": [1, 2], "button": 4294967297}])", "\"button\" must be"},
        {R"([{"frame": 1, "type": "press", "world": [1e39, 2]}])", "\"world\" must hold numbers"},
        {R"([{"frame": 1, "type": "wheel", "delta": 1e300}])", "\"delta\""},
    };
    for (const Case& c : cases) {
        // A new script for each case, so the event count checked below cannot come from an earlier
        // one.
        InputScript s;
        std::string error;
        // The text is cut to 120 characters because the nested case is 600000 characters long.
        EXPECT_FALSE(s.LoadText(c.json, "test.json", error)) << c.json.substr(0, 120);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        // A failed load keeps nothing, not even the good events before the bad one: in the "prss"
        // case event 0 is valid, yet the count is 0.
        EXPECT_EQ(s.eventCount(), 0u);
    }
    InputScript missing;
    std::string error;
    EXPECT_FALSE(missing.Load("/nonexistent/input.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST_F(InputTest, ScriptPlaysPointerKeysAndAppEvents) {
    MakeEventSystem();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    // Points given as "world" in the script become pixels through this camera, so its position
    // enters the numbers expected below.
    camGo->transform()->set_position({2, 0, -10});
    camGo->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* img = MakeImage("Button", canvas->transform(), {-200, 100}, {100, 40});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();

    std::string path = dataDir_ + "/input.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. Frames 1 and 2 are listed after frame 3 on purpose: the frame number decides
    // when an event plays, not its place in the list.
    std::ofstream(path) << R"([
      {"frame": 3, "type": "press", "ui": "Canvas/Button"},
      {"frame": 3, "type": "release", "ui": "Canvas/Button"},
      {"frame": 1, "type": "press", "world": [3, 1]},
      {"frame": 2, "type": "release", "world": [3, 1]},
      {"frame": 6, "type": "press", "touches": [{"finger": 0, "screen": [100, 100]}, {"finger": 1, "screen": [200, 100]}]},
      {"frame": 7, "type": "move", "touches": [{"finger": 1, "screen": [260, 100]}]},
      {"frame": 8, "type": "release", "touches": [{"finger": 0, "screen": [100, 100]}, {"finger": 1, "screen": [260, 100]}]},
      {"frame": 9, "type": "key_down", "key": "Equals"},
      {"frame": 10, "type": "background"},
      {"frame": 11, "type": "return"},
      {"frame": 12, "type": "press", "ui": "Canvas/Nothing"}
    ])";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(path, error)) << error;
    EXPECT_EQ(script.lastFrame(), 12);
    // The script injects its events first and Step() then takes them in; the other way round they
    // would show up one frame late.
    auto frame = [&](int i) {
        script.BeforeFrame(i);
        Step();
    };
    frame(0);
    frame(1);  // the world point (3, 1) with the camera at x 2: one unit right and up of the centre
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The 720 pixels of height show 10 world units, so one unit is 72 pixels. The point lies (3 -
    // 2, 1 - 0) = (1, 1) from the centre, which is (712, 432).
    EXPECT_NEAR(Input::mousePosition().x, 640 + 72, 1e-3);
    EXPECT_NEAR(Input::mousePosition().y, 360 + 72, 1e-3);
    frame(2);
    frame(3);  // press on the button; its release follows a frame later
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Input::mousePosition(), Vector3(640 - 200, 360 + 100, 0));
    frame(4);
    // The click counts at the release, so it arrives in frame 4 although the script puts both
    // events in frame 3.
    EXPECT_EQ(clicks, 1);
    frame(5);
    frame(6);
    EXPECT_EQ(Input::touchCount(), 2);
    frame(7);
    // Frame 7 names finger 1 alone, which moved from x 200 to x 260. Its index is still 1 because
    // finger 0 stays down without being mentioned.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(60, 0));
    frame(8);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    frame(9);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Equals));
    frame(10);
    frame(11);
    frame(12);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    // A path can be resolved only when its event plays, so a missing object passes Load and
    // becomes a logged error. The number 10 is the event's index, counted from 0.
    EXPECT_TRUE(Logged("event 10 (frame 12): no active object at \"Canvas/Nothing\"", LogType::Error));
}

TEST_F(InputTest, WindowEventsReachTheInputState) {
    EngineConfig c = Engine::Get().config();
    // The config is a copy, so the change takes effect only through the Init call below.
    c.headless = false;  // a window on the dummy video driver
    Engine::Init(c);
    SDL_Window* w = RenderSystem::Get()->native().window;
    ASSERT_NE(w, nullptr);
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    int ww = 0, wh = 0;
    // Positions are set as fractions of the window and compared with the same fractions of Screen,
    // so the two sizes need not be equal.
    SDL_GetWindowSize(w, &ww, &wh);
    Uint32 id = SDL_GetWindowID(w);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = ww / 4;
    e.button.y = wh / 4;  // window rows run top-down
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_KP_PLUS;
    SDL_PushEvent(&k);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number; game code sees a small id of its own, 0 for this first
    // finger.
    f.tfinger.fingerId = 777;
    // SDL gives finger positions as fractions of the window, also from the top: 0.25 down is 0.75
    // of the height up.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    SDL_Event m{};
    m.type = SDL_WINDOWEVENT;
    m.window.windowID = id;
    m.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&m);
    // All four events wait in SDL's queue and are read in this one step.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, Screen::width() / 4.0f, 1);
    // A quarter of the way down the window is three quarters of the way up the screen, because
    // Input counts y from the bottom. The tolerance of 1 covers the integer division above.
    EXPECT_NEAR(Input::mousePosition().y, Screen::height() * 0.75f, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::KeypadPlus));
    // The finger would press the pointer a second time this frame: it comes in the next one.
    EXPECT_EQ(Input::fingerTouchCount(), 0);
    Step();
    ASSERT_EQ(Input::fingerTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_NEAR(Input::GetTouch(0).position.y, Screen::height() * 0.75f, 1);
    m.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&m);
    SDL_PushEvent(&m);  // a second restore is no second return
    // The second step leaves time for a wrong extra callback to arrive before the list is
    // compared.
    Step(2);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

}  // namespace

// The macro stands outside the unnamed namespace; the class can still be named here because such
// names stay visible within their own source file.
VB_REGISTER(PauseProbe);
