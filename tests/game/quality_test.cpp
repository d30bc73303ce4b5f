// Quality presets follow the device: memory, shader level and the list of weak graphics processors.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/platform/system_info.h"
#include "engine/render/quality_settings.h"
#include "game/shell/QualityController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::QualityController;

namespace {
// Starts the quality controller on invented devices and reads back the engine's global quality
// settings and the log. Device must come before Make, because the controller looks at the hardware
// as soon as its object is activated. The overrides and the settings are shared by the whole
// process, so the fixture clears the overrides after each test and the table test resets the
// settings before each case.
class QualityTest : public GameTest {
protected:
    void TearDown() override {
        SystemInfo::SetOverrides({});
        GameTest::TearDown();
    }
    static void Device(const char* gpu, int ram, int level) {
        SystemInfo::Overrides o;
        o.graphicsDeviceName = gpu;
        o.systemMemorySize = ram;
        o.graphicsShaderLevel = level;
        SystemInfo::SetOverrides(o);
    }
    // The object is inactive while the component is added, so enableAutoQuality already has its
    // value when activation starts the controller.
    static QualityController* Make(bool autoQuality = true) {
        GameObject* g = GameObject::Create("Quality");
        g->SetActive(false);
        auto* q = g->AddComponent<QualityController>();
        q->enableAutoQuality = autoQuality;
        g->SetActive(true);
        return q;
    }
    // The engine's settings as the project gives them.
    static void ExpectProjectSettings() {
        // The frame rate is left out on purpose: it is 60 after an automatic choice and -1 without
        // one, so the callers check it themselves.
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        EXPECT_EQ(QualitySettings::vSyncCount(), 1);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
        EXPECT_EQ(QualitySettings::antiAliasing(), 2);
        EXPECT_EQ(QualitySettings::particleRaycastBudget(), 256);
    }
    static void ExpectReduced() {
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
        EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
        EXPECT_EQ(QualitySettings::vSyncCount(), 0);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
        EXPECT_EQ(QualitySettings::antiAliasing(), 0);
        EXPECT_EQ(QualitySettings::particleRaycastBudget(), 64);
    }
};
}  // namespace

TEST_F(QualityTest, WeakDevicesGetTheReducedPresetAndTheOthersOnlySixtyFrames) {
    struct Case {
        const char* gpu;
        int ram, level;
        bool weak;
        const char* gpuLine;
    };
    // One failed condition is enough to be weak: 3071 MB fails by a single megabyte, and level 30
    // fails despite 8192 MB. The two weak Mali and PowerVR rows are above both limits, so only
    // their names can decide, and Mali-G78 shows that the Mali prefix alone does not count.
    const Case cases[] = {
        {"Adreno 640", 3072, 35, false, "adreno 640"},      // exactly the limits
        {"Adreno 640", 3071, 35, true, "adreno 640"},
        {"Adreno 640", 8192, 30, true, "adreno 640"},
        {"Mali-T720 MP2", 4096, 50, true, "mali-t720 mp2"},  // a part of the name, any case
        {"PowerVR GE8320", 4096, 50, true, "powervr ge8320"},
        {"Mali-G78", 4096, 50, false, "mali-g78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gpu + std::string(" ") + std::to_string(c.ram) + " " + std::to_string(c.level));
        // A normal device changes the frame rate only. Without the reset, the last row would still
        // see level 0 from the PowerVR row instead of 2.
        QualitySettings::Reset();
        Device(c.gpu, c.ram, c.level);
        ClearLog();
        QualityController* q = Make();
        EXPECT_EQ(q->IsLowEndDevice(), c.weak);
        // The graphics name is logged in lower case, whatever case the device reports.
        EXPECT_TRUE(Logged("[QualityController] GPU: " + std::string(c.gpuLine) + ", RAM: " + std::to_string(c.ram) +
                           "MB, ShaderLevel: " + std::to_string(c.level)));
        EXPECT_TRUE(Logged(std::string("[QualityController] LowEndDevice: ") + (c.weak ? "True" : "False")));
        if (c.weak) {
            ExpectReduced();
            EXPECT_TRUE(Logged("[QualityController] Применены настройки для слабого устройства"));
        } else {
            EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
            ExpectProjectSettings();
            EXPECT_TRUE(Logged("[QualityController] Применены стандартные настройки"));
        }
        // The controller allows a single instance, so one left alive would make the next row's
        // copy remove itself without detecting anything.
        DestroyImmediate(q->gameObject());
    }
}

TEST_F(QualityTest, OneInstanceDetectsOnceAndTheSwitchForcesThePreset) {
    Device("Adreno 640", 8192, 50);
    QualityController* first = Make(false);
    EXPECT_FALSE(Logged("[QualityController] GPU"));
    // -1 is the engine's value when no one has set a frame rate.
    EXPECT_EQ(QualitySettings::targetFrameRate(), -1) << "without the automatic choice nothing changes";
    ExpectProjectSettings();
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::GetPersistentScene());

    first->SetLowQualityMode(true);
    ExpectReduced();
    // Leaving low quality is not a full undo: it raises the frame rate from 30 to 60 but leaves
    // level 0 and vertical sync off.
    first->SetLowQualityMode(false);
    EXPECT_FALSE(first->IsLowEndDevice());
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "the rest of the reduced preset stays until the next start";
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);

    // This copy has automatic quality on, so the missing GPU line proves that it stopped before
    // detection. The Ref turns false once the object is gone, where a plain pointer would dangle.
    Ref<GameObject> copy = Make()->gameObject();
    Step(1);
    EXPECT_FALSE(copy) << "a second copy removes itself";
    EXPECT_EQ(QualityController::Instance(), first);
    EXPECT_FALSE(Logged("[QualityController] GPU")) << "and detects nothing";
}

}  // namespace vbtest
