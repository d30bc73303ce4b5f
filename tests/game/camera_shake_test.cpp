// The camera shake: requests settled by priority, a jitter that fades and puts the camera back, the
// stop, game time, and the effects that ask for a shake when they appear.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/shell/ShakeCamera.h"
#include "game/shell/ShakeCameraManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::ShakeCamera;
using game::ShakeCameraManager;

namespace {
class CameraShakeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->AddComponent<Camera>();
        cam->transform()->set_localPosition(start);
        camera = cam->transform();
        manager = GameObject::Create("ShakeCameraManager")->AddComponent<ShakeCameraManager>();
    }
    // How far the camera stands from where the shake found it.
    float Offset() const { return (camera->localPosition() - start).magnitude(); }

    const Vector3 start{2, 3, -10};
    Transform* camera = nullptr;
    ShakeCameraManager* manager = nullptr;
};
}  // namespace

TEST_F(CameraShakeTest, AShakeJittersWithinAFadingAmplitudeAndEndsWhereItBegan) {
    manager->StartShake(0.5f, 0.1f, 0);
    EXPECT_GT(Offset(), 0) << "the first offset is applied inside the call";
    EXPECT_LE(Offset(), 0.1f + 1e-5f);
    float elapsed = 0;
    int moved = 0;
    while (manager->isShaking()) {
        Step(1, 0.02);
        elapsed += 0.02f;
        if (!manager->isShaking()) break;
        // The amplitude of this frame's offset, with the frame that just started counted.
        float allowed = 0.1f * (1 - Mathf::Clamp01((elapsed - 0.02f) / 0.5f)) + 1e-5f;
        EXPECT_LE(Offset(), allowed) << "at " << elapsed << " s";
        if (Offset() > 1e-4f) ++moved;
        ASSERT_LT(elapsed, 1.0f) << "the shake ends after its duration";
    }
    EXPECT_GT(moved, 10);
    EXPECT_NEAR(elapsed, 0.5f, 0.05f);
    EXPECT_EQ(camera->localPosition(), start);
    EXPECT_EQ(manager->currentShakePriority, -1);
    EXPECT_EQ(manager->currentShakeDuration, 0);
    EXPECT_EQ(manager->currentShakeMagnitude, 0);
}

TEST_F(CameraShakeTest, RequestsAreSettledByPriority) {
    manager->StartShake(0.5f, 0.1f, -2);
    EXPECT_FALSE(manager->isShaking()) << "below the idle priority -1: ignored";
    EXPECT_EQ(camera->localPosition(), start);

    manager->StartShake(0.5f, 0.1f, 1);
    EXPECT_TRUE(manager->isShaking());
    manager->StartShake(2.0f, 0.3f, 0);  // lower: ignored
    EXPECT_EQ(manager->currentShakePriority, 1);
    EXPECT_FLOAT_EQ(manager->currentShakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(manager->currentShakeMagnitude, 0.1f);
    manager->StartShake(0.3f, 0.2f, 1);  // equal: the longer duration, the magnitudes added
    EXPECT_FLOAT_EQ(manager->currentShakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(manager->currentShakeMagnitude, 0.3f);
    manager->StartShake(0.8f, 0.05f, 1);
    EXPECT_FLOAT_EQ(manager->currentShakeDuration, 0.8f);
    EXPECT_FLOAT_EQ(manager->currentShakeMagnitude, 0.35f);
    manager->StartShake(0.2f, 0.02f, 3);  // higher: replaces
    EXPECT_EQ(manager->currentShakePriority, 3);
    EXPECT_FLOAT_EQ(manager->currentShakeDuration, 0.2f);
    EXPECT_FLOAT_EQ(manager->currentShakeMagnitude, 0.02f);
    // The running shake keeps the duration it started with; its end clears every request.
    RunFor(0.6);
    EXPECT_FALSE(manager->isShaking());
    EXPECT_EQ(manager->currentShakePriority, -1);
    EXPECT_EQ(camera->localPosition(), start);
}

TEST_F(CameraShakeTest, StopPutsTheCameraBackAtOnceAndMovesDuringAShakeDoNotLast) {
    manager->StartShake(1.0f, 0.5f, 0);
    Step(5);
    // A move of the camera during the shake: every frame sets the position from where it began.
    camera->set_localPosition({40, 40, -10});
    Step(1);
    EXPECT_LE(Offset(), 0.5f + 1e-4f);
    manager->StopShake();
    EXPECT_EQ(camera->localPosition(), start);
    EXPECT_FALSE(manager->isShaking());
    EXPECT_EQ(manager->currentShakePriority, -1);
    Step(3);
    EXPECT_EQ(camera->localPosition(), start);
    // The next request starts a fresh shake with exactly its own values.
    manager->StartShake(0.4f, 0.2f, 0);
    EXPECT_TRUE(manager->isShaking());
    EXPECT_FLOAT_EQ(manager->currentShakeMagnitude, 0.2f);
    RunFor(0.5);
    EXPECT_EQ(camera->localPosition(), start);
}

TEST_F(CameraShakeTest, APausedShakeKeepsItsAmplitudeUntilTimeRunsAgain) {
    manager->StartShake(0.5f, 0.2f, 0);
    Step(5);  // 0.1 s in: amplitude 0.16
    Time::set_timeScale(0);
    float largest = 0;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        largest = std::max(largest, Offset());
        ASSERT_TRUE(manager->isShaking()) << "game time stands still";
    }
    EXPECT_GT(largest, 0.12f) << "still moving at the amplitude the pause found";
    EXPECT_LE(largest, 0.2f * (1 - 0.08f / 0.5f) + 1e-4f);
    Time::set_timeScale(1);
    RunFor(0.5);
    EXPECT_FALSE(manager->isShaking());
    EXPECT_EQ(camera->localPosition(), start);
}

TEST_F(CameraShakeTest, EffectsAskForAShakeWhenEnabledAndWarnWithoutAManager) {
    GameObject* effect = GameObject::Create("Explosion");
    effect->SetActive(false);
    auto* shake = effect->AddComponent<ShakeCamera>();
    shake->shakeDuration = 0.3f;
    shake->shakeMagnitude = 0.4f;
    shake->priority = 2;
    EXPECT_FALSE(manager->isShaking());
    effect->SetActive(true);
    EXPECT_TRUE(manager->isShaking());
    EXPECT_EQ(manager->currentShakePriority, 2);
    EXPECT_FLOAT_EQ(manager->currentShakeMagnitude, 0.4f);
    RunFor(0.4);
    // Each time it is enabled again it asks again.
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_TRUE(manager->isShaking());

    Destroy(manager->gameObject());
    Step(1);
    ClearLog();
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_TRUE(Logged("ShakeCamera: ShakeCameraManager instance not found in the scene!", LogType::Warning));
}

TEST_F(CameraShakeTest, OneManagerPerSceneAndNoneWithoutACamera) {
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<ShakeCameraManager>();
    Step(1);
    EXPECT_FALSE(second) << "a second manager removes its object";
    EXPECT_EQ(ShakeCameraManager::Instance(), manager);

    Destroy(manager->gameObject());
    Destroy(camera->gameObject());
    Step(1);
    ClearLog();
    auto* lone = GameObject::Create("Lone")->AddComponent<ShakeCameraManager>();
    EXPECT_TRUE(Logged("ShakeCameraManager: Main camera not found!", LogType::Warning));
    lone->StartShake(0.1f, 1, 0);  // moves no camera, and ends
    RunFor(0.2);
    EXPECT_FALSE(lone->isShaking());
}

}  // namespace vbtest
