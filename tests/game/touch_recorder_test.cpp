// The touch recorder logs a finger going down, taps, swipes and pinches with the element under them.
#include <gtest/gtest.h>

#include "game/shell/TouchRecorder.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;

namespace {
class TouchRecorderTest : public SandboxTest {
protected:
    game::TouchRecorder* recorder = nullptr;
    void SetUp() override {
        SandboxTest::SetUp();
        // The sandbox has one.
        recorder = FindObjectOfType<game::TouchRecorder>();
        ASSERT_NE(recorder, nullptr);
    }
    // An injected touch takes effect in the Step that follows, so fingers injected before the same
    // Step arrive together. The pinch test relies on this to start with two fingers and no DOWN
    // line.
    void Finger(int id, TouchPhase phase, Vector2 p) { Input::InjectTouch(id, phase, p); }
    // Keeps the lines that begin with the recorder's tag, so the tests can count exact entries
    // while the rest of the game goes on logging.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& l : logs())
            if (l.text.rfind("[TouchRecord]", 0) == 0) out.push_back(l.text);
        return out;
    }
};
}  // namespace

TEST_F(TouchRecorderTest, AFingerLogsDownThenATapOrASwipeByTheDistanceItTravelled) {
    // Must come before the first ClearLog, since the line is written as the scene starts. The DPI
    // value is left unchecked.
    EXPECT_TRUE(Logged("[TouchRecord] Recording started. Screen: 640x360, DPI: "));
    struct Case {
        float travel;
        std::string line;
    };
    // The two cases sit on either side of the limit: 29 pixels of travel is still a tap, 30 is
    // already a swipe.
    for (const Case& c : {Case{29, "TAP t="}, Case{30, "SWIPE t="}}) {
        SCOPED_TRACE(c.travel);
        ClearLog();
        Finger(0, TouchPhase::Began, {300, 180});
        Step(1);
        Finger(0, TouchPhase::Moved, {300 + c.travel, 180});
        Step(1);
        Finger(0, TouchPhase::Ended, {300 + c.travel, 180});
        Step(2);
        auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("DOWN t="), std::string::npos);
        EXPECT_NE(lines[0].find(" x=300 y=180 ui=none"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find(c.line), std::string::npos) << lines[1];
        // A tap reports where the finger lifted, 300 + 29 = 329, while a swipe gives both ends,
        // the distance and the time from down to up, here two steps.
        if (c.travel < 30) EXPECT_NE(lines[1].find(" x=329 y=180 ui=none"), std::string::npos) << lines[1];
        else EXPECT_NE(lines[1].find(" x1=300 y1=180 x2=330 y2=180 ui=none dist=30 dur=0.04"), std::string::npos) << lines[1];
    }

    // A button under the finger is named by its object.
    ClearLog();
    Vector2 item = UiCenter("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Cube");
    Finger(0, TouchPhase::Began, item);
    Step(1);
    Finger(0, TouchPhase::Ended, item);
    Step(2);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[1].find("ui=Button:Wood_Cube"), std::string::npos) << Lines()[1];
}

TEST_F(TouchRecorderTest, APinchLogsItsStartItsStepsAndItsEnd) {
    ClearLog();
    Finger(0, TouchPhase::Began, {200, 180});
    Finger(1, TouchPhase::Began, {400, 180});
    Step(1);
    // The change is measured from the last logged distance, not from the last frame. The start is
    // 200; 205 is too small a change and leaves that base alone, so 215 gives 15 rather than 10,
    // and 203 then gives 203 - 215 = -12.
    for (float x : {405.f, 415.f, 403.f}) {  // +5 (too small), +15 since the last step, -12
        Finger(1, TouchPhase::Moved, {x, 180});
        Step(1);
    }
    Finger(1, TouchPhase::Ended, {403, 180});
    Step(1);
    Finger(0, TouchPhase::Ended, {200, 180});  // its going down was part of the pinch: nothing
    Step(2);
    auto lines = Lines();
    // Start, out, in and end: the unlogged +5 step and the late lift of finger 0 would each show
    // up here as a fifth line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("PINCH_START t="), std::string::npos);
    EXPECT_NE(lines[0].find(" x=300 y=180 ui=none dist=200"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("PINCH_OUT"), std::string::npos);
    EXPECT_NE(lines[1].find("dist=215 delta=15"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("PINCH_IN"), std::string::npos);
    EXPECT_NE(lines[2].find("dist=203 delta=-12"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind("[TouchRecord] PINCH_END t=", 0), 0u);

    // A third finger ends a pinch and nothing else is logged while three touch.
    ClearLog();
    Finger(0, TouchPhase::Began, {200, 180});
    Finger(1, TouchPhase::Began, {400, 180});
    Step(1);
    Finger(2, TouchPhase::Began, {300, 100});
    Step(1);
    Finger(2, TouchPhase::Moved, {350, 100});
    Step(1);
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("PINCH_END"), std::string::npos);
    // Lifts all three and lets the recorder see it, so the last part starts with no finger down
    // and its empty log can come from the switch alone.
    for (int f : {0, 1, 2}) Finger(f, TouchPhase::Ended, {300, 100});
    Step(2);

    ClearLog();
    recorder->enableRecording = false;
    Finger(0, TouchPhase::Began, {300, 180});
    Step(1);
    Finger(0, TouchPhase::Ended, {300, 180});
    Step(2);
    EXPECT_TRUE(Lines().empty()) << "recording off";
}

}  // namespace vbtest
