// The night overlay and the 2D lights, on a small world made in code and read back from the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/Lighting/DarknessOverlay.h"
#include "game/Lighting/LightSource2D.h"
#include "game/ProjectNames.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::DarknessOverlay;
using game::LightSource2D;

namespace {

// The -1 marks a pixel that could not be read. The colours expected in these tests have no channel
// below 77, so it can never pass for a match.
struct Rgb {
    int r = -1, g = -1, b = -1;
};
// Lets a failed expectation print the colour that was really found.
std::ostream& operator<<(std::ostream& o, const Rgb& p) { return o << "(" << p.r << ", " << p.g << ", " << p.b << ")"; }
// Each channel may be off by tol, which leaves room for rounding when the light texture is
// blended. Checks at a coarser scale pass a wider one.
bool Near(Rgb p, int r, int g, int b, int tol = 4) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

// Builds a world with one camera looking at a white background, so a pixel's value shows directly
// how much light the overlay let through. The view is 20 by 10 units on a screen of 200 by 100,
// ten pixels to a unit. Tests add squares, lights and an overlay, step a frame so that the
// components update, draw, and then read single pixels back by world position.
class LightingTest : public GameTest {
protected:
    Camera* main = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        Screen::SetSize(200, 100);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->set_position({0, 0, -10});
        main = cam->AddComponent<Camera>();
        main->orthographicSize = 5;
        main->backgroundColor = Color::white();
    }

    static std::shared_ptr<Sprite> WhiteSquare() {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->Fill(Color32{255, 255, 255, 255});
        t->Apply();
        // Four pixels at four pixels per unit with a centred pivot, so an object's scale is also
        // its size in units.
        return Sprite::Create(t, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);  // one unit across
    }

    SpriteRenderer* MakeSquare(const std::string& name, Vector3 pos, float size, Color c, const char* sortingLayer,
                               int order) {
        GameObject* g = GameObject::Create(name);
        g->transform()->set_position(pos);
        g->transform()->set_localScale({size, size, 1});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = WhiteSquare();
        sr->color = c;
        sr->set_sortingLayerName(sortingLayer);
        sr->sortingOrder = order;
        return sr;
    }

    // A light made inactive, set up, then switched on (as a template copy would be).
    LightSource2D* MakeLight(const std::string& name, Vector3 pos, Color c, float radius, float intensity,
                             const char* material = "AdditiveLight") {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        g->transform()->set_position(pos);
        auto* l = g->AddComponent<LightSource2D>();
        l->lightSprite = WhiteSquare();
        l->lightColor = c;
        l->radius = radius;
        l->intensity = intensity;
        // Passing null leaves the light without a material, which the test for missing materials
        // needs.
        if (material) l->additiveMaterial = Resources::Load<Material>(material);
        g->SetActive(true);
        return l;
    }

    DarknessOverlay* MakeOverlay() {
        // The object is active when the component is added, so the overlay is set up before this
        // returns; a test reads its instance and its first event without a frame in between.
        return GameObject::Create("DarknessOverlay")->AddComponent<DarknessOverlay>();
    }

    Rgb PixelAtWorld(Vector3 world) const {
        // Screen points count up from the bottom while the pixel rows are read from the top, so y
        // is flipped. With the starting camera (0, 2, 0) is the screen point (100, 70), which is
        // read from row 100 - 1 - 70 = 29.
        Vector3 s = main->WorldToScreenPoint(world);
        std::vector<uint8_t> p = RenderSystem::Get()->ReadPixels(static_cast<int>(s.x),
                                                                 Screen::height() - 1 - static_cast<int>(s.y), 1, 1);
        // One pixel is four bytes. Anything else returns the -1 marks, so a failed read fails the
        // check.
        if (p.size() != 4) return {};
        return {p[0], p[1], p[2]};
    }
};

}  // namespace

TEST_F(LightingTest, NightDarkensEveryWorldLayerAndOnlyLightsStayBright) {
    // A front block sorts on the last sorting layer, the overlay's own, at its top order.
    MakeSquare("FrontBlock", {-3, -2, 0}, 1.5f, Color::white(), game::SortingLayer::DarknessOverlay.name, 10000);
    MakeSquare("Effect", {3, -2, 0}, 1.5f, Color::white(), game::SortingLayer::Effects.name, 100);
    LightSource2D* light = MakeLight("Lamp", {0, 2, 0}, Color(1, 0.5f, 0, 1), 2, 1);
    std::vector<bool> events;
    // Subscribed before the overlay exists, otherwise its first event, the one that says it starts
    // off, would be missed.
    auto token = DarknessOverlay::OnDarknessChanged.AddCallable([&](bool on) { events.push_back(on); });

    DarknessOverlay* overlay = MakeOverlay();
    ASSERT_EQ(DarknessOverlay::Instance(), overlay);
    EXPECT_EQ(events, std::vector<bool>{false}) << "it starts off";
    EXPECT_FALSE(DarknessOverlay::IsActive());
    // The light's layer is taken out of the main camera's mask, so lights reach the frame only
    // through the light texture.
    EXPECT_EQ(main->cullingMask & game::Layer::Lights.maskBit(), 0) << "the main camera never draws the lights";
    ASSERT_TRUE(overlay->lightTexture());
    // Half of the 200 by 100 screen in each direction.
    EXPECT_EQ(overlay->lightTexture()->width(), 100);
    EXPECT_EQ(overlay->lightTexture()->height(), 50);
    EXPECT_EQ(light->gameObject()->layer(), game::Layer::Lights.number());

    Step(1);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0, 2, 0}), 255, 255, 255)) << "by day a light is not drawn " << PixelAtWorld({0, 2, 0});
    EXPECT_TRUE(Near(PixelAtWorld({-4, 3, 0}), 255, 255, 255));

    overlay->SetDarkness(true);
    // The repeated call is deliberate: setting the state it already has must raise the event
    // again.
    overlay->SetDarkness(true);
    EXPECT_EQ(events, (std::vector<bool>{false, true, true})) << "every call raises the event";
    EXPECT_TRUE(DarknessOverlay::IsActive());
    Step(1);
    DrawFrame();
    std::vector<uint8_t> rt = overlay->lightTexture()->ReadPixels();
    ASSERT_EQ(rt.size(), 100u * 50u * 4u);
    // 0.3 of 255 is 76.5, which reads as about 77. The first pixel is a corner of the view, far
    // from the lamp.
    EXPECT_NEAR(rt[0], 77, 2) << "the light texture is cleared to 1 - 0.7";
    EXPECT_TRUE(Near(PixelAtWorld({-4, 3, 0}), 77, 77, 77)) << "unlit ground keeps 0.3 " << PixelAtWorld({-4, 3, 0});
    EXPECT_TRUE(Near(PixelAtWorld({-3, -2, 0}), 77, 77, 77)) << "front blocks lie under the overlay too "
                                                             << PixelAtWorld({-3, -2, 0});
    EXPECT_TRUE(Near(PixelAtWorld({3, -2, 0}), 77, 77, 77)) << "effects too " << PixelAtWorld({3, -2, 0});
    // The lamp's colour is added to the 0.3 that remains at night: red 1.3 is capped at 1 and
    // gives 255, green 0.8 gives 204, blue 0.3 gives 77.
    EXPECT_TRUE(Near(PixelAtWorld({0, 2, 0}), 255, 204, 77)) << "0.3 + (1, 0.5, 0) " << PixelAtWorld({0, 2, 0});

    // Zoomed out and moved: the quad covers the view and the light stays on its spot.
    main->orthographicSize = 14;
    main->transform()->set_position({6, 4, -10});
    Step(1);
    DrawFrame();
    // The camera's size is half the view's height, so 14 gives 28, and the screen's ratio of 2 to
    // 1 makes the width 56.
    EXPECT_NEAR(overlay->overlayQuad()->transform()->localScale().y, 28, 1e-4);
    EXPECT_NEAR(overlay->overlayQuad()->transform()->localScale().x, 56, 1e-4);
    // Both points lie half a unit inside opposite corners of the moved view, where a quad left at
    // its old place or size would not reach.
    for (Vector3 corner : {Vector3{6 - 27.5f, 4 - 13.5f, 0}, Vector3{6 + 27.5f, 4 + 13.5f, 0}})
        EXPECT_TRUE(Near(PixelAtWorld(corner), 77, 77, 77)) << "the view's corners are dark " << PixelAtWorld(corner);
    // The wider tolerance fits the coarser picture: 50 rows of light texture now cover 28 units,
    // fewer than two rows to a unit.
    EXPECT_TRUE(Near(PixelAtWorld({0, 2, 0}), 255, 204, 77, 12)) << PixelAtWorld({0, 2, 0});

    // A new screen size (the device turned) rebuilds the texture at the new size / downscale.
    main->transform()->set_position({0, 0, -10});
    Screen::SetSize(120, 300);
    // The overlay takes up the new size during a frame, so this step has to come before the
    // drawing.
    Step(1);
    DrawFrame();
    EXPECT_EQ(overlay->lightTexture()->width(), 60);
    EXPECT_EQ(overlay->lightTexture()->height(), 150);
    EXPECT_TRUE(Near(PixelAtWorld({0, 2, 0}), 255, 204, 77, 12)) << PixelAtWorld({0, 2, 0});

    overlay->SetDarkness(false);
    Step(1);
    DrawFrame();
    // Both halves go off by day: the quad that darkens the view and the camera that fills the
    // light texture.
    EXPECT_FALSE(overlay->overlayQuad()->activeSelf());
    EXPECT_FALSE(overlay->lightCamera()->enabled());
    EXPECT_TRUE(Near(PixelAtWorld({0, 2, 0}), 255, 255, 255)) << PixelAtWorld({0, 2, 0});

    // Gone with its scene: the state stays as it was last set.
    overlay->SetDarkness(true);
    Destroy(overlay->gameObject());
    Step(1);
    EXPECT_EQ(DarknessOverlay::Instance(), nullptr);
    // The state is shared by the whole program and not kept in the overlay, so it outlasts the
    // object although Instance() is already null.
    EXPECT_TRUE(DarknessOverlay::IsActive());
    // The event outlives this test while the callback holds a reference to the local vector. Left
    // in place, it would write to a vector that no longer exists.
    DarknessOverlay::OnDarknessChanged.Remove(token);
}

TEST_F(LightingTest, MissingShaderOrLightMaterialIsToldOnceAndNothingIsDrawn) {
    // This name is shared by all overlays and has to be put back below, before one that works can
    // be made.
    DarknessOverlay::shaderLookupName = "Custom/NoSuchShader";
    // Two overlays in a row fail on the same shader, so that the single message counted afterwards
    // proves something.
    for (int i = 0; i < 2; ++i) {
        DarknessOverlay* o = MakeOverlay();
        EXPECT_EQ(o->overlayQuad(), nullptr);
        o->SetDarkness(true);
        EXPECT_TRUE(DarknessOverlay::IsActive()) << "the state and its event still work";
        DrawFrame();
        EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), 255, 255, 255)) << "the view is left as it is";
        Destroy(o->gameObject());
        Step(1);
    }
    EXPECT_EQ(CountLogged("DarknessOverlay: the shader \"Custom/NoSuchShader\" is missing"), 1);
    // The main camera loses the lights' layer even when the overlay cannot build its quad.
    EXPECT_EQ(main->cullingMask & game::Layer::Lights.maskBit(), 0) << "lights still never show by day";

    DarknessOverlay::shaderLookupName = DarknessOverlay::ShaderName;
    DarknessOverlay* overlay = MakeOverlay();
    overlay->SetDarkness(true);
    LightSource2D* a = MakeLight("A", {-2, 0, 0}, Color::white(), 2, 1, nullptr);
    LightSource2D* b = MakeLight("B", {2, 0, 0}, Color::white(), 2, 1, nullptr);
    Step(1);
    DrawFrame();
    // Two lights lack a material, yet the message comes once for both.
    EXPECT_EQ(CountLogged("has no light material"), 1);
    EXPECT_FALSE(a->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(b->GetComponent<SpriteRenderer>()->enabled());
    // The overlay itself works here, so the spot is plain night at 77 and not brightened by the
    // light.
    EXPECT_TRUE(Near(PixelAtWorld({-2, 0, 0}), 77, 77, 77)) << PixelAtWorld({-2, 0, 0});
}

TEST_F(LightingTest, LightsFadeOverTheirLifetimePulseSpinAndLeaveTheirParentOnGameTime) {
    // Lifetime 2 s with a fade: half the intensity after 1 s, gone at 2 s; a pause stands still.
    LightSource2D* flash = MakeLight("Flash", {0, 0, 0}, Color::white(), 3, 2);
    // Set after the light was switched on, so the light has to read it while it runs.
    flash->lifetime = 2;
    RunFor(1.0);
    // After 1 s of 2 the fade leaves half of the intensity: 2 * (1 - 1/2) = 1.
    EXPECT_NEAR(flash->appliedIntensity(), 1.0f, 0.03f);
    Time::set_timeScale(0);
    // Five seconds would be far beyond the lifetime if it ran on real time instead of game time.
    RunFor(5.0);
    ASSERT_TRUE(flash->gameObject()) << "paused: it does not age";
    EXPECT_NEAR(flash->appliedIntensity(), 1.0f, 0.03f);
    Time::set_timeScale(1);
    // The light is about to be destroyed, so it is asked for through a Ref and no longer through
    // flash.
    Ref<GameObject> flashObject = flash->gameObject();
    RunFor(1.04);
    EXPECT_FALSE(flashObject) << "destroyed at the end of its lifetime";

    // Without a fade the intensity holds; re-enabling restarts the lifetime.
    LightSource2D* steady = MakeLight("Steady", {0, 0, 0}, Color::white(), 3, 2);
    steady->lifetime = 2;
    steady->fadeOut = false;
    RunFor(1.5);
    EXPECT_FLOAT_EQ(steady->appliedIntensity(), 2);
    steady->gameObject()->SetActive(false);
    steady->gameObject()->SetActive(true);
    // Together the two runs make 3 s, more than the lifetime of 2 s, so the light can only be
    // alive if switching it on again reset its age.
    RunFor(1.5);
    EXPECT_TRUE(steady->gameObject()->activeSelf()) << "1.5 s of a fresh 2 s lifetime";

    struct Case {
        const char* what;
        float radiusSpeed, radiusMag, intensitySpeed, intensityMag;
        bool radiusMoves, intensityMoves;
    };
    const Case cases[] = {
        {"a magnitude of 0 never pulses", 3, 0, 3, 0, false, false},
        {"a speed of 0 never pulses", 0, 0.5f, 0, 0.5f, false, false},
        {"radius and intensity pulse", 3, 0.5f, 2, 0.25f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightSource2D* l = MakeLight("Pulse", {0, 0, 0}, Color::white(), 4, 1);
        l->radiusPulseSpeed = c.radiusSpeed;
        l->radiusPulseMagnitude = c.radiusMag;
        l->intensityPulseSpeed = c.intensitySpeed;
        l->intensityPulseMagnitude = c.intensityMag;
        Step(1);
        // Read after the step with no frame in between, so it is the same time the light used for
        // its pulse.
        const float t = Time::time();
        // A radius of 4 with a magnitude of 0.5 swings between 2 and 6. The scale can be compared
        // with it directly because the sprite is one unit across.
        const float r = c.radiusMoves ? 4 * (1 + std::sin(t * c.radiusSpeed) * c.radiusMag) : 4;
        const float i = c.intensityMoves ? 1 * (1 + std::sin(t * c.intensitySpeed) * c.intensityMag) : 1;
        EXPECT_NEAR(l->transform()->localScale().x, r, 1e-3);
        EXPECT_NEAR(l->transform()->localScale().y, r, 1e-3);
        EXPECT_NEAR(l->appliedIntensity(), i, 1e-3);
        Destroy(l->gameObject());
    }

    // Spin about the view axis; a light leaving its parent keeps its world place and turns upright.
    GameObject* parent = GameObject::Create("Barrel");
    parent->transform()->set_position({5, 1, 0});
    parent->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    parent->transform()->set_localScale({3, 0.5f, 1});
    GameObject* lampObject = GameObject::Create("Lamp");
    lampObject->SetActive(false);
    // Keeps the local values, so the lamp takes on the parent's turn and its uneven scale of 3 by
    // 0.5, which it must shed when it leaves.
    lampObject->transform()->SetParent(parent->transform(), false);
    lampObject->transform()->set_localPosition({1, 0, 0});
    auto* lamp = lampObject->AddComponent<LightSource2D>();
    lamp->additiveMaterial = Resources::Load<Material>("AdditiveLight");
    lamp->detachFromParent = true;
    lamp->radius = 2;
    // Taken while the lamp is still inactive and attached. One local unit becomes 3 units along a
    // line turned by 30 degrees, which puts it at about (7.6, 2.5).
    const Vector3 before = lampObject->transform()->position();
    lampObject->SetActive(true);
    Step(1);
    EXPECT_EQ(lampObject->transform()->parent(), nullptr);
    EXPECT_NEAR((lampObject->transform()->position() - before).magnitude(), 0, 1e-4);
    // Had the parent's stretch been carried along, the width would be 6 and not 2.
    EXPECT_NEAR(lampObject->transform()->lossyScale().x, 2, 1e-4) << "its radius alone sets its size";
    lamp->rotationSpeed = 90;
    Step(1);
    // The angle comes from the total game time and not from the moment the speed was set: time *
    // 90, wrapped at 360 to match the range of the angle read back.
    EXPECT_NEAR(lampObject->transform()->eulerAngles().z, std::fmod(Time::time() * 90, 360.0f), 0.05f);

    // A new pivot rebuilds the run-time sprite.
    LightSource2D* shaped = MakeLight("Shaped", {0, 0, 0}, Color::white(), 1, 1);
    auto* sr = shaped->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr->sprite);
    // The light draws a sprite it built itself, so a change of pivot leaves the shared lightSprite
    // alone.
    EXPECT_NE(sr->sprite, shaped->lightSprite) << "a sprite of its own";
    shaped->pivot = {0, 1};
    // The new pivot is noticed during a frame, not when the field is set.
    Step(1);
    EXPECT_EQ(sr->sprite->pivot, (Vector2{0, 1}));
}

}  // namespace vbtest
