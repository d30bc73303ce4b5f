// The camera: dragging the map pans it inside its bounds and keeps a drag from placing, keys pan it,
// the wheel and the plus and minus keys zoom it, two fingers pinch it; the pause, a dragged object and
// a chosen tool hold it still, except for the pinch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/selectable.h"
#include "game/shell/CameraController.h"
#include "game/shell/PinchZoom.h"
#include "game/shell/UIScrollBlocker.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::CameraController;
using game::GameManager;
using game::PinchZoom;

namespace {
// Fixture whose SetUp leaves one camera with a controller and a zoom at known values. The helpers
// inject raw input and then step a frame, so the controllers read it during their own updates
// rather than being called directly.
class CameraTest : public SandboxTest {
protected:
    Camera* cam = nullptr;
    CameraController* controller = nullptr;
    PinchZoom* zoom = nullptr;

    // The frame stepped here is needed before the zoom is looked up, because the controller adds
    // that component only at its first frame. Clearing the panels keeps full-width drags from
    // being held by interface areas. Position (0, 3) and size 8 are the baseline for the numbers
    // in the tests.
    void SetUp() override {
        SandboxTest::SetUp();
        cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        controller = cam->GetComponent<CameraController>();
        if (!controller) controller = cam->gameObject()->AddComponent<CameraController>();
        Step(1);
        zoom = cam->GetComponent<PinchZoom>();
        ASSERT_NE(zoom, nullptr) << "the controller adds its zoom at its first frame";
        controller->interfacePanels.clear();
        cam->transform()->set_position({0, 3, -10});
        zoom->SetTargetZoom(8);
    }
    Vector3 Pos() const { return cam->transform()->position(); }
    // The orthographic size is half the visible height, so at size 8 the screen height spans 16
    // world units. The size is read at the call, so a result kept across a zoom is stale.
    float PixelsPerUnit() const { return Screen::height() / (2 * cam->orthographicSize); }
    // A mouse drag through screen points, one frame per point, released at the last.
    void Drag(std::initializer_list<Vector2> points) {
        // The list must hold at least one point, since the first is dereferenced at once. The
        // pointer moves there in a frame of its own before the press, so the press doesn't come
        // with a jump from an earlier position.
        auto it = points.begin();
        Input::InjectPointerMove(*it);
        Step(1);
        Input::InjectPointerDown(*it);
        Step(1);
        for (++it; it != points.end(); ++it) {
            Input::InjectPointerMove(*it);
            Step(1);
        }
        Input::InjectPointerUp(*(points.end() - 1));
        Step(1);
    }
    void Touch(int finger, TouchPhase phase, Vector2 p) { Input::InjectTouch(finger, phase, p); }
    // Two fingers go down `start` pixels apart and spread to each distance in turn, one frame each.
    void Pinch(float start, std::initializer_list<float> distances) {
        // Both fingers stay symmetric about this centre, so only their distance changes: 200 puts
        // them at x 220 and 420. They are still down on return, and EndPinch has to lift them.
        Vector2 c{320, 180};
        Touch(0, TouchPhase::Began, c - Vector2{start / 2, 0});
        Touch(1, TouchPhase::Began, c + Vector2{start / 2, 0});
        Step(1);
        for (float d : distances) {
            Touch(0, TouchPhase::Moved, c - Vector2{d / 2, 0});
            Touch(1, TouchPhase::Moved, c + Vector2{d / 2, 0});
            Step(1);
        }
    }
    // Pass the last distance of the pinch, so the fingers lift where they already are.
    void EndPinch(float d) {
        Vector2 c{320, 180};
        Touch(0, TouchPhase::Ended, c - Vector2{d / 2, 0});
        Touch(1, TouchPhase::Ended, c + Vector2{d / 2, 0});
        Step(2);
    }
};
}  // namespace

TEST_F(CameraTest, ADragPansTheMapAndOnlyALongOneKeepsTheReleaseFromPlacing) {
    const Vector2 from{320, 180};
    struct Case {
        float worldUnits;
        bool clearsSpawn;
    };
    // The two lengths lie on either side of the distance at which a drag starts to block placing.
    // Both must pan; only the longer may clear the flag.
    for (Case c : {Case{0.05f, false}, Case{0.2f, true}}) {
        SCOPED_TRACE(c.worldUnits);
        GameManager::spawnObject = true;
        // The camera isn't put back between the cases, so the pan is measured from wherever this
        // one starts.
        Vector3 before = Pos();
        float px = c.worldUnits * PixelsPerUnit();
        Drag({from, from + Vector2{px, 0}});
        EXPECT_NEAR(Pos().x, before.x - c.worldUnits, 1e-3) << "the point under the finger stays under it";
        EXPECT_EQ(GameManager::spawnObject, !c.clearsSpawn);
        // The two waits bracket the 0.2 s delay: about 0.1 s after the release the flag is still
        // down, about 0.24 s after it is up again. After the short drag it stays up throughout.
        RunFor(0.1);
        EXPECT_EQ(GameManager::spawnObject, !c.clearsSpawn) << "placing comes back only 0.2 s after the release";
        RunFor(0.14);
        EXPECT_TRUE(GameManager::spawnObject);
    }

    // Toward x 100 the camera stops at the bound, always at z -10.
    cam->transform()->set_position({55, 3, -7});
    // The drag goes 560 pixels left from x 55, far more than the 5 units left before the bound.
    // Starting at z -7 shows that panning also restores the depth.
    Drag({{600, 180}, {400, 180}, {40, 180}});
    EXPECT_FLOAT_EQ(Pos().x, 60);
    EXPECT_FLOAT_EQ(Pos().z, -10);
    cam->transform()->set_position({0, 3, -10});
    Drag({{320, 60}, {320, 340}});
    EXPECT_FLOAT_EQ(Pos().y, -2) << "dragging the map up moves the camera down to its floor";
}

TEST_F(CameraTest, ADragOverAnInterfacePanelHoldsAndResumesWithTheSameAnchor) {
    auto* bar = dynamic_cast<RectTransform*>(GameObject::Find("UI/RightBar")->transform());
    controller->interfacePanels = {bar};
    Vector2 inside = UiPoint("UI/RightBar", 0.5f, 0.5f);
    // Taken before the press, while the camera is still at rest, so it is the world point the drag
    // has to keep under the pointer.
    Vector3 anchor = cam->ScreenToWorldPoint({300, inside.y, 0});

    Input::InjectPointerMove({300, inside.y});
    Step(1);
    Input::InjectPointerDown({300, inside.y});
    Step(1);
    Input::InjectPointerMove({400, inside.y});
    Step(1);
    Vector3 outside = Pos();
    Input::InjectPointerMove(inside);
    Step(2);
    EXPECT_FLOAT_EQ(Pos().x, outside.x) << "no pan while the pointer is over the panel";
    Input::InjectPointerMove({450, inside.y});
    Step(1);
    // After the panel the pan must cover the full 150 pixels from the press at 300. An anchor
    // taken anew on leaving the panel would fail here.
    Vector3 under = cam->ScreenToWorldPoint({450, inside.y, 0});
    EXPECT_NEAR(under.x, anchor.x, 1e-3) << "the anchor of the press still sits under the pointer";
    Input::InjectPointerUp({450, inside.y});
    Step(1);
}

TEST_F(CameraTest, WheelAndKeysZoomWithinTheRangeAndArrowKeysPan) {
    // One wheel notch up zooms in by a tenth of the sensitivity.
    Input::InjectWheel(3);
    Step(1);
    EXPECT_NEAR(zoom->targetZoom(), 8 - 0.3f * controller->scrollSensitivity, 1e-4);
    RunFor(1);
    EXPECT_NEAR(cam->orthographicSize, zoom->targetZoom(), 0.01) << "the size follows the target";

    // Over a scroll-blocking area the wheel is left to the area.
    game::UIScrollBlocker::_hoveredCount = 1;
    float target = zoom->targetZoom();
    Input::InjectWheel(-2);
    Step(1);
    EXPECT_FLOAT_EQ(zoom->targetZoom(), target);
    // The count is static and would go on blocking the wheel after this check.
    game::UIScrollBlocker::_hoveredCount = 0;

    Input::InjectKey(KeyCode::Minus, true);
    // At 10 units a second even the whole range from 3 to 14 takes 1.1 s, so 2 s is sure to reach
    // the limit.
    RunFor(2, 0.1);
    Input::InjectKey(KeyCode::Minus, false);
    EXPECT_FLOAT_EQ(zoom->targetZoom(), 14) << "zooming out stops at the largest size";
    Input::InjectKey(KeyCode::KeypadPlus, true);
    // Ten frames of 0.02 s take 2 units off, from 14 to 12, clear of both limits, so the rate
    // itself is measured.
    Step(10);
    Input::InjectKey(KeyCode::KeypadPlus, false);
    EXPECT_NEAR(zoom->targetZoom(), 14 - 10 * 10 * 0.02f, 1e-3) << "10 size units a second";
    Input::InjectKey(KeyCode::Equals, true);
    RunFor(3, 0.1);
    Input::InjectKey(KeyCode::Equals, false);
    Step(1);
    EXPECT_FLOAT_EQ(zoom->targetZoom(), 3);

    Input::InjectKey(KeyCode::RightArrow, true);
    Input::InjectKey(KeyCode::UpArrow, true);
    RunFor(1);
    EXPECT_GT(Pos().x, 5);
    EXPECT_GT(Pos().y, 8);
    // Six more seconds bring x to its bound of 60. For y only the upper limit is checked, as it
    // need not have got there.
    RunFor(6, 0.1);
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::UpArrow, false);
    Step(1);
    EXPECT_FLOAT_EQ(Pos().x, 60);
    EXPECT_LE(Pos().y, 90);
    EXPECT_FLOAT_EQ(Pos().z, -10);
}

TEST_F(CameraTest, APinchZoomsPastItsThresholdAndStaysInRange) {
    Pinch(200, {230});
    EXPECT_FALSE(zoom->isZooming()) << "30 pixels is below the threshold";
    EXPECT_FLOAT_EQ(zoom->targetZoom(), 8);
    Touch(0, TouchPhase::Moved, {320 - 130, 180});
    Touch(1, TouchPhase::Moved, {320 + 130, 180});
    Step(1);
    EXPECT_TRUE(zoom->isZooming());
    // 8 * (2 - 1.3) = 5.6. Measuring from the 230 of the frame before would give about 6.96 and
    // lose the movement made below the threshold.
    EXPECT_NEAR(zoom->targetZoom(), 8 * (1 + (1 - 260.0f / 200.0f)), 1e-3)
        << "the first step applies the whole change since the fingers went down";
    Touch(0, TouchPhase::Moved, {320 - 300, 180});
    Touch(1, TouchPhase::Moved, {320 + 300, 180});
    // The ratio is above 2 whether taken from 200 or 260, so the factor turns negative and only
    // the clamp keeps the size valid.
    Step(1);
    EXPECT_FLOAT_EQ(zoom->targetZoom(), 3) << "spreading far zooms in to the smallest size";
    EndPinch(600);
    EXPECT_FALSE(zoom->isZooming());

    Pinch(400, {100});
    EXPECT_FLOAT_EQ(zoom->targetZoom(), 5.25f) << "pinching together zooms out: 3 * (1 + (1 - 100 / 400))";
    EndPinch(100);

    zoom->SetTargetZoom(20);
    // No frame is stepped in between: SetTargetZoom clamps and sets the size at once, while wheel
    // and keys let it ease toward the target.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14);
    zoom->SetTargetZoom(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
}

TEST_F(CameraTest, APauseAToolOrADraggedObjectHoldTheCameraButTwoFingersStillZoom) {
    struct Case {
        const char* what;
        std::function<void()> set, unset;
    };
    auto* pause = game::PauseController::Instance();
    ASSERT_NE(pause, nullptr);
    std::vector<Case> cases = {
        {"paused", [&] { pause->RequestPause(game::PauseController::PauseSource::Menu); },
         [&] { pause->ReleasePause(game::PauseController::PauseSource::Menu); }},
        {"hammer", [] { GameManager::instrNum = 1; }, [] { GameManager::instrNum = 0; }},
        {"dragging", [] { GameManager::dragObject = true; }, [] { GameManager::dragObject = false; }},
    };
    // Each case resets size and position, because the pinch at the end of the previous one has
    // changed the zoom.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zoom->SetTargetZoom(8);
        cam->transform()->set_position({0, 3, -10});
        c.set();
        Drag({{320, 180}, {420, 180}});
        Input::InjectWheel(5);
        Input::InjectKey(KeyCode::Minus, true);
        Input::InjectKey(KeyCode::LeftArrow, true);
        RunFor(0.5);
        Input::InjectKey(KeyCode::Minus, false);
        Input::InjectKey(KeyCode::LeftArrow, false);
        Step(1);
        EXPECT_FLOAT_EQ(Pos().x, 0);
        EXPECT_FLOAT_EQ(zoom->targetZoom(), 8);
        // Going from 200 to 300 halves the size, 8 * (2 - 1.5) = 4, while the hold is still in
        // force; it is lifted only after the fingers are up.
        Pinch(200, {300});
        EXPECT_LT(zoom->targetZoom(), 8) << "the pinch works in every state";
        EndPinch(300);
        c.unset();
        Step(1);
    }
    // The slider follows the size and sets it.
    auto* sliderObj = GameObject::Create("ZoomSlider");
    auto* slider = sliderObj->AddComponent<Slider>();
    zoom->Initialize(3, 14, slider);
    zoom->Initialize(3, 14, slider);
    EXPECT_EQ(slider->onValueChanged.listenerCount(), 1u) << "wired once however often it is initialised";
    slider->set_value(5);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    // Adds to the current target: 5 + 2 = 7. The slider gets there as the size eases, hence the
    // second of run time and the tolerance.
    zoom->ZoomCamera(2);
    RunFor(1);
    EXPECT_NEAR(slider->value(), 7, 0.01);
}

}  // namespace vbtest
