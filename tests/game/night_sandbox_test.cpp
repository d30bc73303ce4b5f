// Night in the sandbox: the scene's overlay darkens the map, the lamps a player places light their
// surroundings, and an explosion's flash lights the blast for a moment; the night map from the map list
// is dark with its windows, lamps and lanterns lit, and the next map is day again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/resources.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/Lighting/DarknessOverlay.h"
#include "game/Lighting/LightSource2D.h"
#include "game/Objects/Props_DayNight.h"
#include "game/ProjectNames.h"
#include "game/world/GameManager.h"
#include "game/shell/MapSelectionController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::DarknessOverlay;

namespace {
class NightSandboxTest : public SandboxTest {
protected:
    // The brightness (sum of the channels) of the last drawn frame under a world point.
    int Brightness(Vector3 world) const {
        Vector2 s = ScreenOf(world);
        std::vector<uint8_t> p = RenderSystem::Get()->ReadPixels(static_cast<int>(s.x),
                                                                 Screen::height() - 1 - static_cast<int>(s.y), 1, 1);
        return p.size() == 4 ? p[0] + p[1] + p[2] : -1;
    }
    std::vector<int> Sample(const std::vector<Vector3>& points) {
        DrawFrame();
        std::vector<int> out;
        for (Vector3 p : points) out.push_back(Brightness(p));
        return out;
    }
    // Loads a built-in map through the map list, as a player does, and waits out the loading panel.
    void LoadFromList(const std::string& map) {
        TapUi("UI/MapList/MapsButton");
        TapUi("UI/MapList/Panel/Window/Grid/" + map);
        RunFor(2.2, 0.1);
    }
    GameObject* Explosion(Vector3 at) {
        return Instantiate(Resources::LoadTemplate("Explosion"), {at.x, at.y, Camera::main()->transform()->position().z + 1},
                           Quaternion::identity());
    }
    void KeepShot(const char* name) {
        if (const char* dir = std::getenv("VB_SHOT_DIR")) RenderSystem::Get()->SaveScreenshot(Files::Join(dir, name));
    }
};
}  // namespace

TEST_F(NightSandboxTest, TheMapGoesDarkAndOnlyLampsAndExplosionsLightIt) {
    DarknessOverlay* overlay = DarknessOverlay::Instance();
    ASSERT_NE(overlay, nullptr) << "the sandbox carries the night overlay";
    EXPECT_FALSE(DarknessOverlay::IsActive()) << "it starts by day";
    EXPECT_EQ(Camera::main()->cullingMask & game::Layer::Lights.maskBit(), 0);

    TapUi("UI/AdvicePanel/Ok");
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    TapUi("UI/SpawnMenu/Panels/Props/Items/StreetLamp");
    TapWorld({-7, 1.5f, 0});
    TapUi("UI/SpawnMenu/Panels/Props/Items/Lantern");
    TapWorld({0, 0, 0});
    RunFor(1.0);

    // Where the lamp shines, where the lantern does, an open stretch of sky and ground, and where the
    // blast will be.
    const Vector3 lamp{-7, 2, 0}, lantern{0, 0.6f, 0}, sky{-2, 8, 0}, field{4, 0, 0}, blast{8, 1.5f, 0};
    const std::vector<Vector3> points = {lamp, lantern, sky, field, blast};
    const std::vector<int> day = Sample(points);
    for (int b : day) ASSERT_GT(b, 150);

    overlay->SetDarkness(true);
    Step(1);
    std::vector<int> night = Sample(points);
    auto share = [&](size_t i) { return static_cast<float>(night[i]) / static_cast<float>(day[i]); };
    EXPECT_NEAR(share(2), 0.3f, 0.06f) << "unlit sky keeps 0.3 of its brightness";
    EXPECT_NEAR(share(3), 0.3f, 0.06f) << "unlit ground too";
    EXPECT_NEAR(share(4), 0.3f, 0.06f) << "no blast yet";
    EXPECT_GT(share(0), 0.8f) << "the street lamp lights its surroundings";
    EXPECT_GT(share(1), 0.7f) << "so does the lantern";

    // An explosion as the explosives spawn it: at the blast's x and y, in front of the camera.
    GameObject* fx = Explosion(blast);
    ASSERT_NE(fx, nullptr);
    Step(3);
    night = Sample(points);
    EXPECT_GT(share(4), 0.8f) << "the blast is lit";
    EXPECT_NEAR(share(2), 0.3f, 0.06f) << "the sky far from it is not";
    KeepShot("night_explosion.png");

    // The flash is short: a second later the blast is dark again, the lamps still shine.
    RunFor(1.0);
    night = Sample(points);
    EXPECT_NEAR(share(4), 0.3f, 0.08f);
    EXPECT_GT(share(0), 0.8f);
    Destroy(fx);

    overlay->SetDarkness(false);
    Step(1);
    night = Sample(points);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(share(i), 1.0f, 0.05f) << "day again at " << i;
}

TEST_F(NightSandboxTest, TheNightMapIsDarkWithItsLightsLitAndTheNextMapIsDayAgain) {
    TapUi("UI/AdvicePanel/Ok");
    // By day first, to know each spot's own brightness: the night map's look without the overlay.
    LoadFromList("Night");
    ASSERT_TRUE(DarknessOverlay::IsActive()) << "the night map brings the night";
    DarknessOverlay::Instance()->SetDarkness(false);
    Step(1);
    const Vector3 window{-9, 2, 0}, lampHead{1, 7, 0}, lantern{4, 1.85f, 0}, open{14, 9, 0}, blast{12, 1, 0};
    const std::vector<Vector3> points = {window, lampHead, lantern, open, blast};
    const std::vector<int> day = Sample(points);
    DarknessOverlay::Instance()->SetDarkness(true);
    Step(1);
    std::vector<int> night = Sample(points);
    auto share = [&](size_t i) { return static_cast<float>(night[i]) / static_cast<float>(std::max(1, day[i])); };
    EXPECT_GT(share(0), 0.8f) << "a lit window";
    EXPECT_GT(share(1), 0.8f) << "the lamp";
    EXPECT_GT(share(2), 0.8f) << "the lantern on the cart";
    EXPECT_LT(share(3), 0.45f) << "the night between them";
    EXPECT_LT(share(4), 0.45f);

    GameObject* fx = Explosion(blast);
    Step(3);
    night = Sample(points);
    EXPECT_GT(share(4), 0.8f) << "an explosion lights the night";
    KeepShot("night_map_explosion.png");
    RunFor(1.0);
    Destroy(fx);

    // Another map from the list: day again, and the lights of the night map's look are gone with it.
    LoadFromList("Field");
    EXPECT_FALSE(DarknessOverlay::IsActive());
    LoadFromList("Night");
    EXPECT_TRUE(DarknessOverlay::IsActive()) << "and night again with the night map";
}

TEST_F(NightSandboxTest, TheDayAndNightPropSwitchesTheOverlayAndEveryPropShowsItsState) {
    TapUi("UI/AdvicePanel/Ok");
    std::vector<bool> events;
    auto token = DarknessOverlay::OnDarknessChanged.AddCallable([&](bool on) { events.push_back(on); });
    game::GameManager::Instance()->PlaceHorizontalObject(Resources::LoadTemplate("Props_DayNight"));
    TapWorld({-4, 1, 0});
    Step(2);
    EXPECT_TRUE(DarknessOverlay::IsActive()) << "night falls when the first prop is placed by day";
    EXPECT_EQ(events, std::vector<bool>{true});
    TapWorld({4, 1, 0});
    Step(2);
    EXPECT_EQ(events, std::vector<bool>{true}) << "a second prop placed at night leaves it so";
    std::vector<game::Props_DayNight*> propsPlaced = FindObjectsOfType<game::Props_DayNight>();
    ASSERT_EQ(propsPlaced.size(), 2u);

    propsPlaced[0]->ActivateEngine();
    EXPECT_FALSE(DarknessOverlay::IsActive());
    for (auto* p : propsPlaced) EXPECT_FALSE(p->launch) << "every prop shows day";
    propsPlaced[1]->ActivateEngine();
    EXPECT_TRUE(DarknessOverlay::IsActive());
    for (auto* p : propsPlaced) EXPECT_TRUE(p->launch);
    DarknessOverlay::OnDarknessChanged.Remove(token);
}

}  // namespace vbtest
