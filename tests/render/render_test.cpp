// Cameras, sorting, culling, render targets and the multiply overlay, read back as pixels from the
// headless software renderer.
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/quality_settings.h"
#include "tests/render/render_fixture.h"

namespace vbtest {
using namespace vb;

namespace {

// Builds small scenes, draws a frame and compares single pixels, bounds, counters and settings
// with values worked out by hand. The screen is 80 x 60 unless a test resizes it, so a camera of
// size 3 shows 8 x 6 units at 10 pixels a unit. World and screen points count y from the bottom,
// while PixelAt counts from the top; PixelAtWorld converts between them. Pixels come from the last
// frame drawn, so a change to the scene shows only after another DrawFrame.
TEST_F(RenderTest, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    // Each case: two overlapping squares; `top` names the one that must be visible where they overlap.
    struct Side {
        const char* layer;
        int order;
        float z;
    };
    // A row of the table: `what` names the case in a failure, and the two sides differ only in
    // layer, order and z.
    struct Case {
        const char* what;
        Side red, green;
        // The square expected at the overlap: red when true, green when false.
        bool redOnTop;
    };
    // In the first two and the last case the losing square has the higher order, so the layer must
    // be compared before the order. In the fourth, the camera at z -10 looks along +z, which makes
    // z = -1 nearer than z = 2.
    const Case cases[] = {
        {"a later sorting layer wins over a higher order", {"FrontLayer", -50, 0}, {"Default", 500, 0}, true},
        {"the earliest layer is drawn first", {"BackLayer", 100, 0}, {"Effects", 0, 0}, false},
        {"same layer: higher order on top", {"Effects", 3, 0}, {"Effects", 2, 0}, true},
        {"same layer and order: the nearer one on top", {"Default", 0, -1}, {"Default", 0, 2}, true},
        {"the last layer covers all", {"Effects", 0, 0}, {"DarknessOverlay", -1000, 0}, false},
    };
    Camera* cam = MakeCamera("Main");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two units wide and centred at -0.5 and 0.5, the squares span -1.5 to 0.5 and -0.5 to
        // 1.5. They share the middle unit, and x = -1.2 and 1.2 each lie in one square only.
        SpriteRenderer* red = MakeSquare("Red", {-0.5f, 0, c.red.z}, 2, Color::red(), c.red.layer, c.red.order);
        SpriteRenderer* green = MakeSquare("Green", {0.5f, 0, c.green.z}, 2, Color::green(), c.green.layer, c.green.order);
        DrawFrame();
        Rgba overlap = PixelAtWorld(cam, {0, 0, 0});
        EXPECT_TRUE(c.redOnTop ? Near(overlap, 255, 0, 0) : Near(overlap, 0, 255, 0)) << overlap;
        // Outside the overlap each square shows itself.
        EXPECT_TRUE(Near(PixelAtWorld(cam, {-1.2f, 0, 0}), 255, 0, 0));
        EXPECT_TRUE(Near(PixelAtWorld(cam, {1.2f, 0, 0}), 0, 255, 0));
        // Removed at once, so that the next case draws nothing but its own two squares.
        DestroyImmediate(red->gameObject());
        DestroyImmediate(green->gameObject());
    }
}

TEST_F(RenderTest, SortingLayerByNameAndUnknownNames) {
    SpriteRenderer* sr = MakeSquare("S", {0, 0, 0}, 1, Color::white());
    EXPECT_EQ(sr->sortingLayerName(), "Default");
    EXPECT_EQ(sr->sortingLayerID(), SortingLayers::NameToID("Default"));
    sr->set_sortingLayerName("DarknessOverlay");
    EXPECT_EQ(sr->sortingLayerID(), 4);
    EXPECT_EQ(SortingLayers::All().back().name, "DarknessOverlay");
    // The renderer was on DarknessOverlay, so reading Default shows that an unknown name moves it
    // back to Default and does not leave the old layer in place.
    sr->set_sortingLayerName("NoSuchLayer");
    EXPECT_EQ(sr->sortingLayerName(), "Default");
}

TEST_F(RenderTest, CullingMaskDisabledRenderersAndClipPlanes) {
    // The black background doubles as the sign for "nothing drawn here" in the checks below. Each
    // square has a place of its own, so one pixel tells whether it was drawn.
    Camera* cam = MakeCamera("Main", 3, Color::black());
    SpriteRenderer* onFront = MakeSquare("Front", {-2, 0, 0}, 1, Color::red());
    onFront->gameObject()->set_layer(8);
    SpriteRenderer* plain = MakeSquare("Plain", {0, 0, 0}, 1, Color::green());
    SpriteRenderer* off = MakeSquare("Off", {2, 0, 0}, 1, Color::blue());
    off->set_enabled(false);
    SpriteRenderer* behind = MakeSquare("Behind", {0, 2, -20}, 1, Color::white());  // behind the camera
    SpriteRenderer* far = MakeSquare("Far", {0, -2, 2000}, 1, Color::white());       // past the far plane
    (void)behind;
    (void)far;
    // All layers but 8: only the square moved to that layer is dropped by the mask.
    cam->cullingMask = ~(1 << 8);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {-2, 0, 0}), 0, 0, 0)) << "layer 8 is not in the mask";
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAtWorld(cam, {2, 0, 0}), 0, 0, 0)) << "a disabled renderer draws nothing";
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 2, 0}), 0, 0, 0));
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, -2, 0}), 0, 0, 0));

    // The opposite mask. The square at x = 2 is enabled again, so only its layer can keep it off
    // the screen now.
    cam->cullingMask = 1 << 8;
    off->set_enabled(true);
    plain->gameObject()->SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {-2, 0, 0}), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAtWorld(cam, {2, 0, 0}), 0, 0, 0)) << "layer 0 is not in the mask now";
}

TEST_F(RenderTest, CamerasDrawByDepthAndClearWithTheirColour) {
    // The camera with the lower depth is created first here and drawn first too; the change of
    // depth further down tells the two orders apart.
    Camera* back = MakeCamera("Back", 3, Color(0, 0, 1), 5);
    Camera* front = MakeCamera("Front", 3, Color(1, 0, 0), 10);
    MakeSquare("Sq", {0, 0, 0}, 1, Color::green());
    DrawFrame();
    // The deeper camera draws last and clears everything the other drew.
    EXPECT_TRUE(Near(PixelAt(2, 2), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAtWorld(front, {0, 0, 0}), 0, 255, 0));

    // Clearing nothing and with an empty mask, the front camera adds nothing to the frame, so what
    // remains is the back camera's picture.
    front->clearFlags = CameraClearFlags::Nothing;
    front->cullingMask = 0;
    DrawFrame();
    EXPECT_TRUE(Near(PixelAt(2, 2), 0, 0, 255)) << "a camera that does not clear keeps what is under it";

    front->depth = 0;  // now it draws first and the back camera clears over it
    front->clearFlags = CameraClearFlags::SolidColor;
    DrawFrame();
    EXPECT_TRUE(Near(PixelAt(2, 2), 0, 0, 255));
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    // The list follows depth, 0 before 5, and not creation, as the back camera was made first.
    EXPECT_EQ(all[0], front);
    EXPECT_EQ(all[1], back);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    EXPECT_EQ(Camera::main(), nullptr) << "no camera carries the tag";
    // Tagged in the reverse of their creation order: the first camera still wins, so the moment of
    // tagging does not count.
    b->gameObject()->set_tag("MainCamera");
    a->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->set_enabled(false);
    EXPECT_EQ(Camera::main(), b);
    // An inactive object takes its camera out of the choice just as disabling the component does.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again before it is destroyed. Left disabled, it would give a null main camera anyway
    // and the check would say nothing about destruction.
    a->set_enabled(true);
    DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, CamerasFromContent) {
    GameObject* rig = Instantiate(Resources::LoadTemplate("CameraRig"), {1, 2, -10}, Quaternion::identity());
    ASSERT_NE(rig, nullptr);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject(), rig);
    EXPECT_EQ(main->orthographicSize, 2);
    // 2048 is 1 << 11, so this camera sees every layer except 11.
    EXPECT_EQ(main->cullingMask, ~2048);
    // Colour parts are floats from 0 to 1; times 255 plus 0.5 and cut to int rounds to the nearest
    // byte. The tolerance of 1 absorbs what the float loses.
    EXPECT_TRUE(Near(Rgba{int(main->backgroundColor.r * 255 + 0.5f), int(main->backgroundColor.g * 255 + 0.5f),
                          int(main->backgroundColor.b * 255 + 0.5f), 255},
                     0x20, 0x40, 0x60, 1));
    auto cams = Camera::allCameras();
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_EQ(cams[0], main);
    // The second camera draws after the first, so it must not clear or the background checked
    // below would be lost.
    EXPECT_EQ(cams[1]->clearFlags, CameraClearFlags::Nothing);
    MakeSquare("OnFront", {1, 2, 0}, 1, Color::red())->gameObject()->set_layer(8);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAt(2, 2), 0x20, 0x40, 0x60));
    EXPECT_TRUE(Near(PixelAtWorld(main, {1, 2, 0}), 255, 0, 0)) << "drawn by the overlay camera on layer 8";
}

TEST_F(RenderTest, ScreenWorldConversion) {
    Camera* cam = MakeCamera("Main", 3);
    cam->transform()->set_position({10, 5, -10});
    // With 60 pixels for 6 units, a unit is 10 pixels, and the half width is 3 x 80 / 60 = 4
    // units. The numbers below follow from this.
    EXPECT_FLOAT_EQ(cam->aspect(), 80.0f / 60.0f);
    EXPECT_EQ(cam->pixelWidth(), 80);
    // Screen origin is the bottom-left corner; the centre shows the camera's position.
    Vector3 c = cam->ScreenToWorldPoint({40, 30, 0});
    EXPECT_NEAR(c.x, 10, 1e-4);
    EXPECT_NEAR(c.y, 5, 1e-4);
    EXPECT_NEAR(c.z, -10, 1e-4) << "z is the camera's z plus the screen z";
    // The bottom-left corner lies 4 units left of and 3 below the camera at (10, 5); a screen z of
    // 10 added to its z of -10 gives 0.
    Vector3 corner = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(corner.x, 10 - 4, 1e-4);
    EXPECT_NEAR(corner.y, 5 - 3, 1e-4);
    EXPECT_NEAR(corner.z, 0, 1e-4);
    // One unit right of and above the centre: 40 + 10 and 30 + 10 pixels, at a distance of 0 -
    // (-10) = 10 from the camera.
    Vector3 s = cam->WorldToScreenPoint({11, 6, 0});
    EXPECT_NEAR(s.x, 50, 1e-3);
    EXPECT_NEAR(s.y, 40, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);

    // Turned by 90 degrees, the screen's up is the world's -x.
    cam->transform()->set_rotation(Quaternion::Euler(0, 0, 90));
    // The top of the screen is 3 units from the centre. Turned by 90 degrees, up becomes -x, so
    // the point is at x = 10 - 3 with y unchanged.
    Vector3 up = cam->ScreenToWorldPoint({40, 60, 10});
    EXPECT_NEAR(up.x, 10 - 3, 1e-4);
    EXPECT_NEAR(up.y, 5, 1e-4);
    // Taking the point back through the inverse checks that both directions apply the same
    // rotation.
    Vector3 back = cam->WorldToScreenPoint(up);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 60, 1e-3);

    // A target texture decides the pixel size.
    cam->targetTexture = std::make_shared<RenderTexture>(20, 10);
    EXPECT_EQ(cam->pixelWidth(), 20);
    // 20 / 10 = 2: the aspect comes from the texture as well, no longer from the 80 x 60 screen.
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(RenderTest, TurnedCameraDrawsTheWorldTurned) {
    Camera* cam = MakeCamera("Main", 3);
    cam->transform()->set_rotation(Quaternion::Euler(0, 0, 90));
    MakeSquare("Right", {2, 0, 0}, 1, Color::red());
    DrawFrame();
    // World +x is the screen's down now.
    EXPECT_TRUE(Near(PixelAt(40, 30 + 20), 255, 0, 0)) << PixelAt(40, 50);
    // Where the square would be if the camera's rotation were ignored.
    EXPECT_TRUE(Near(PixelAt(60, 30), 0, 0, 0));
}

TEST_F(RenderTest, QualitySettingsPaceFramesThroughTheRenderModuleAndKeepTheirValuesInRange) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    struct Case {
        int asked, level;
    };
    // Levels run from 0 to 2, one for each name. Requests outside are moved to the nearer end: 7
    // gives 2 and -1 gives 0.
    for (Case c : {Case{0, 0}, Case{7, 2}, Case{-1, 0}, Case{1, 1}}) {
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.asked;
    }
    QualitySettings::set_vSyncCount(-3);
    // Read from the render system and not from QualitySettings, to show that the setting reaches
    // the module that paces the frames.
    EXPECT_EQ(RenderSystem::Get()->vSyncCount(), 0);
    QualitySettings::set_targetFrameRate(30);
    EXPECT_EQ(RenderSystem::Get()->targetFrameRate(), 30);
    // The sample count goes down to the nearest of 0, 2, 4 and 8: 3 gives 2, 16 gives 8, and 1 or
    // less gives none.
    for (auto [asked, samples] : {std::pair{3, 2}, {8, 8}, {16, 8}, {1, 0}, {-2, 0}, {4, 4}}) {
        QualitySettings::set_antiAliasing(asked);
        EXPECT_EQ(QualitySettings::antiAliasing(), samples) << asked;
    }
    QualitySettings::set_particleRaycastBudget(-5);
    EXPECT_EQ(QualitySettings::particleRaycastBudget(), 0);

    // A new engine starts from the engine's settings again.
    QualitySettings::set_shadows(ShadowQuality::Disable);
    // The settings are reached through static calls, so values could outlive the engine that set
    // them; shutting down and starting again in one process would reveal that.
    Engine::Shutdown();
    EngineConfig c;
    c.contentDir = ContentDir();
    c.dataDir = dataDir_;
    c.headless = true;
    c.quiet = true;
    Engine::Init(c);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
}

TEST_F(RenderTest, DarknessOverlayThroughALightCameraAndAMultiplyQuad) {
    // The main camera sees a white world; a light camera renders layer 11 only into a half-size
    // texture cleared to grey 0.3; a quad on the top sorting layer multiplies the view by it.
    Camera* main = MakeCamera("Main", 3, Color::white());
    main->gameObject()->set_tag("MainCamera");
    // The light sprites must reach the picture only through the texture. If the main camera drew
    // layer 11 too, they would show up in the scene itself.
    main->cullingMask &= ~(1 << 11);
    auto rt = std::make_shared<RenderTexture>(40, 30, 0, RenderTextureFormat::ARGB32);
    rt->set_filterMode(FilterMode::Bilinear);
    ASSERT_TRUE(rt->Create());
    // One less than the main camera's depth, so the light texture is finished before the main
    // camera draws the quad that samples it.
    Camera* light = MakeCamera("LightCamera", 3, Color(0.3f, 0.3f, 0.3f, 1), main->depth - 1);
    light->cullingMask = 1 << 11;
    light->targetTexture = rt;
    light->nearClipPlane = 0.01f;

    // Lights: additive sprites on layer 11 with "_Color" and "_Intensity" per renderer.
    auto addLight = [&](Vector3 pos, Color c, float intensity) {
        SpriteRenderer* l = MakeSquare("Light", pos, 1.6f, Color::white());
        l->gameObject()->set_layer(11);
        l->sharedMaterial = Resources::Load<Material>("AdditiveLight");
        // Colour and intensity go into a block of each renderer, because all three lights use the
        // same loaded material and a change to that would reach them all. The current block is
        // read first and then written back with the two values set.
        MaterialPropertyBlock b;
        l->GetPropertyBlock(b);
        b.SetColor("_Color", c);
        b.SetFloat("_Intensity", intensity);
        l->SetPropertyBlock(b);
        return l;
    };
    // Over the clear colour this gives 0.3 + 1, which is held at 1, so the white scene below it
    // stays white.
    addLight({-2, 0, 0}, Color::white(), 1);
    addLight({0, 1.5f, 0}, Color(1, 0.5f, 0, 1), 0.4f);
    addLight({2, 0, 0}, Color(0.5f, 0.5f, 0.5f, 1), 2.0f);  // brighter than 1: adds up over passes

    GameObject* quad = GameObject::Create("DarknessQuad");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles that share the diagonal from corner 0 to corner 2 and cover the unit square.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    quad->AddComponent<MeshFilter>()->mesh = mesh;
    auto* mr = quad->AddComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>(Shader::Find("Custom/DarknessOverlay"));
    // The quad samples the texture the light camera renders to, which links the two cameras.
    mat->mainTexture = rt;
    mr->sharedMaterial = mat;
    mr->set_sortingLayerName("DarknessOverlay");
    // The unit quad grows to 8 x 6 units, just the view of the main camera. A smaller one would
    // leave undarkened borders.
    quad->transform()->set_localScale({main->aspect() * 6, 6, 1});

    // Its order of 10000 tests that the quad, with its later sorting layer, still covers it. No
    // light reaches y = -2, so white has to come out as 77.
    SpriteRenderer* front = MakeSquare("Front", {0, -2, 0}, 1, Color::white(), "FrontLayer", 10000);
    (void)front;
    DrawFrame();

    std::vector<uint8_t> lightPixels = rt->ReadPixels();
    ASSERT_EQ(lightPixels.size(), 40u * 30u * 4u);
    // 0.3 x 255 = 76.5, rounded to 77. The first pixel is in a corner that no light touches.
    EXPECT_NEAR(lightPixels[0], 77, 2) << "the light texture is cleared to 1 - darkness";

    EXPECT_TRUE(Near(PixelAt(3, 3), 77, 77, 77, 3)) << "unlit areas keep 0.3 of their brightness " << PixelAt(3, 3);
    EXPECT_TRUE(Near(PixelAtWorld(main, {-2, 0, 0}), 255, 255, 255)) << "a full light keeps the scene as it is";
    Rgba orange = PixelAtWorld(main, {0, 1.5f, 0});
    // Red is 0.3 + 0.4 = 0.7, or 179; green is 0.3 + 0.5 x 0.4 = 0.5, or 128; blue stays at 0.3,
    // or 77. The scene is white, so the product is the light itself.
    EXPECT_TRUE(Near(orange, 179, 128, 77, 4)) << "0.3 + (1, 0.5, 0) x 0.4 " << orange;
    EXPECT_TRUE(Near(PixelAtWorld(main, {2, 0, 0}), 255, 255, 255)) << "0.3 + 0.5 x 2 saturates";
    EXPECT_TRUE(Near(PixelAtWorld(main, {0, -2, 0}), 77, 77, 77)) << "the overlay's layer lies above FrontLayer";
    EXPECT_EQ(RenderSystem::Get()->lastFrameStats().cameras, 2);

    // A changed screen size is picked up by the next frame.
    Screen::SetSize(100, 50);
    DrawFrame();
    // (99, 49) is the last pixel of the new size, and column 100 is the first outside it, where a
    // read returns no bytes.
    EXPECT_EQ(RenderSystem::Get()->ReadPixels(99, 49, 1, 1).size(), 4u);
    EXPECT_TRUE(RenderSystem::Get()->ReadPixels(100, 0, 1, 1).empty());
}

TEST_F(RenderTest, RunTimeSpriteFromATextureRegionWithPivotFlipAndTint) {
    // A 4 x 2 texture: left half red, right half blue. The sprite takes the right half.
    auto tex = std::make_shared<Texture2D>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, x < 2 ? Color::red() : Color::blue());
    // Without filtering, the red half cannot blend into the edge of the blue region.
    tex->set_filterMode(FilterMode::Point);
    tex->Apply();
    auto sp = Sprite::Create(tex, Rect(2, 0, 2, 2), {0, 0.5f}, 1);  // pivot on the left edge
    ASSERT_TRUE(sp);
    Bounds lb = sp->bounds();
    // Two texels at one pixel per unit, starting at the pivot, span x = 0 to 2 with the centre at
    // 1.
    EXPECT_NEAR(lb.center.x, 1, 1e-5);
    EXPECT_NEAR(lb.size().x, 2, 1e-5);

    Camera* cam = MakeCamera("Main", 3);
    GameObject* g = GameObject::Create("S");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sp;
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {1, 0, 0}), 0, 0, 255)) << "the region is to the right of the pivot";
    EXPECT_TRUE(Near(PixelAtWorld(cam, {-1, 0, 0}), 0, 0, 0));
    EXPECT_NEAR(sr->bounds().max().x, 2, 1e-4);

    // Mirroring about the pivot moves the sprite to x = -2 to 0, so the two sampled points change
    // roles.
    sr->flipX = true;
    sr->color = Color(1, 1, 1, 0.5f);
    DrawFrame();
    // Blue at half alpha over black gives 255 x 0.5, about 128.
    EXPECT_TRUE(Near(PixelAtWorld(cam, {-1, 0, 0}), 0, 0, 128, 2)) << "flipped about the pivot, half transparent";
    EXPECT_TRUE(Near(PixelAtWorld(cam, {1, 0, 0}), 0, 0, 0));

    // Region outside the texture is clamped; no ppu gives no sprite.
    EXPECT_EQ(Sprite::Create(tex, Rect(3, 0, 5, 2), {0.5f, 0.5f}, 1)->rect.width, 1);
    // A zero pixels-per-unit or a missing texture yields a null sprite, so callers with unsure
    // input have to test the result.
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 0), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1), nullptr);
}

// Sprites far larger than the screen, from the far corner of a large texture (where an atlas page's
// last sprites lie), are drawn from the right texels: SDL's software renderer alone misreads such
// triangles or reads outside the texture.
TEST_F(RenderTest, ScreenFillingSpritesFromALargeTextureShowTheRightTexels) {
    Screen::SetSize(1280, 720);
    auto tex = std::make_shared<Texture2D>(2048, 2048);
    // Each texel of the sprite's region names its place: red = column, green = row (from the bottom).
    for (int y = 1792; y < 2048; ++y)
        for (int x = 1792; x < 2048; ++x) tex->SetPixel32(x, y, Color32(x - 1792, y - 1792, 77, 255));
    tex->set_filterMode(FilterMode::Point);
    tex->Apply();
    auto sp = Sprite::Create(tex, Rect(1792, 1792, 256, 256), {0.5f, 0.5f}, 256 / 6.0f);  // 6 x 6 units
    Camera* cam = MakeCamera("Main", 3);  // 6 units high: 120 pixels a unit
    GameObject* g = GameObject::Create("Big");
    g->AddComponent<SpriteRenderer>()->sprite = sp;
    const float screenWide = 1280.0f / 720.0f;
    for (float stretch : {1.0f, 25.0f}) {  // the screen's width, then far beyond it on both sides
        // The sprite is 6 units square; scaled by 1280 / 720 it is 10.67 units or 1280 pixels
        // wide, just the screen. At stretch 25 it is 32,000 pixels wide.
        g->transform()->set_localScale({screenWide * stretch, 1, 1});
        DrawFrame();
        // Uneven steps scatter 80 samples over the screen for each stretch, without reading every
        // pixel.
        for (int py = 20; py < 720; py += 97)
            for (int px = 8; px < 1280; px += 131) {
                // Half a pixel is added to hit the pixel's centre, and the row is flipped because
                // screen points count from the bottom. A screen z of 10 puts the point on the
                // sprite's plane at z = 0.
                Vector3 w = cam->ScreenToWorldPoint({px + 0.5f, 719 - py + 0.5f, 10});
                // World position divided by the sprite's size gives -0.5 to 0.5; shifted by half
                // and times 256 it is the texel. At px = 8 and stretch 1, x is -5.26, so u is
                // about 1.7.
                float u = (w.x / (6 * screenWide * stretch) + 0.5f) * 256, v = (w.y / 6 + 0.5f) * 256;
                Rgba p = PixelAt(px, py);
                // ASSERT ends the test at the first wrong sample, where EXPECT could report every
                // one of them.
                ASSERT_TRUE(std::abs(p.r - u) <= 2 && std::abs(p.g - v) <= 2 && p.b == 77)
                    << "stretch " << stretch << " at (" << px << ", " << py << "): " << p << " for texel (" << u
                    << ", " << v << ")";
            }
    }
}

TEST_F(RenderTest, PixelChangesAfterApplyReachTheScreen) {
    Camera* cam = MakeCamera("Main", 3);
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color::red());
    tex->Apply();
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), 255, 0, 0));
    // Changes only the texture's own pixel data; the frame drawn next has to show the old colour
    // still.
    tex->SetPixel(0, 0, Color::green());
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), 255, 0, 0)) << "not uploaded before Apply";
    tex->Apply();
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), 0, 255, 0));
}

TEST_F(RenderTest, LineRendererStretchesBetweenPoints) {
    Camera* cam = MakeCamera("Main", 3);
    auto* lr = GameObject::Create("Tape")->AddComponent<LineRenderer>();
    // Two segments joined at a right angle, so both a horizontal and a vertical stretch are
    // tested.
    lr->positions = {{-2, -1, 0}, {2, -1, 0}, {2, 2, 0}};
    lr->startWidth = lr->endWidth = 0.4f;
    lr->startColor = lr->endColor = Color::green();
    DrawFrame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, -1, 0}), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAtWorld(cam, {2, 1, 0}), 0, 255, 0));
    // Half a unit from the centre line, while half the width is only 0.2.
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, -1.5f, 0}), 0, 0, 0)) << "outside the width";
    // Inside the bounding box but on neither segment: the line must not be filled in or closed.
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 1, 0}), 0, 0, 0));
    Bounds b = lr->bounds();
    // Bounds include half the width: -2 - 0.2 on the left and 2 + 0.2 at the top.
    EXPECT_NEAR(b.min().x, -2.2f, 1e-4);
    EXPECT_NEAR(b.max().y, 2.2f, 1e-4);
}

TEST_F(RenderTest, ScreenshotWritesTheLastFrameAsPng) {
    MakeCamera("Main", 3, Color(0, 0, 1));
    MakeSquare("Sq", {0, 0, 0}, 2, Color::red());
    DrawFrame();
    std::string file = dataDir_ + "/shot.png";
    ASSERT_TRUE(RenderSystem::Get()->SaveScreenshot(file));
    SDL_Surface* img = IMG_Load(file.c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 80);
    EXPECT_EQ(img->h, 60);
    // The loader picks the surface format by the file; converting fixes the bytes as r, g, b, a,
    // the order in which `at` reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        // Rows are pitch bytes apart, which can be more than 4 x width, so the row offset uses
        // pitch.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(at(40, 30), 255, 0, 0));
    EXPECT_TRUE(Near(at(1, 1), 0, 0, 255));
    EXPECT_EQ(at(1, 1).a, 255);
    // The conversion makes a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
    // The directory does not exist: the call reports failure by its result.
    EXPECT_FALSE(RenderSystem::Get()->SaveScreenshot(dataDir_ + "/no/such/dir/shot.png"));
}

// SDL's triangle rasteriser crashes on coordinates far outside its target, so geometry reaching
// that far is clipped before SDL sees it: the view shows the same picture, and triangles with a
// coordinate that is not a finite number are left out.
TEST_F(RenderTest, GeometryFarBeyondTheViewIsClippedAndStillLooksTheSame) {
    Screen::SetSize(1280, 720);
    Camera* cam = MakeCamera("Main", 0.1f);  // zoomed in: 3,600 pixels a unit
    // Particles 10,000 units wide, turned: the view lies inside the opaque middle of the soft dot.
    auto* ps = GameObject::Create("Huge")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = MinMaxCurve(0);
    ps->main.startRotation = MinMaxCurve(0, 90);
    ps->sizeOverLifetime.enabled = true;
    // The same size at both ends of the curve keeps each particle 10,000 units wide whatever its
    // age.
    ps->sizeOverLifetime.size.keys = {{0, 10000}, {1, 10000}};
    ps->Emit(5);
    DrawFrame();
    EXPECT_TRUE(Near(PixelAt(640, 360), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(5, 5), 255, 255, 255));
    // Left alive, the huge white particles could cover the sprite tested next.
    ps->Clear();

    // A sprite a hundred units wide (12,000 pixels) turned 30 degrees, its texture a ramp (red = x,
    // green = y): the colours seen show that the texture coordinates along the cut edges are right.
    cam->orthographicSize = 3;
    auto tex = std::make_shared<Texture2D>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) tex->SetPixel(x, y, Color(x / 255.0f, y / 255.0f, 0));
    tex->Apply();
    GameObject* g = GameObject::Create("Scaled");
    g->transform()->set_localScale({50, 50, 1});
    g->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    // 256 texels at 128 a unit make 2 units, scaled by 50 to the 100 units named above.
    g->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex, Rect(0, 0, 256, 256), {0.5f, 0.5f}, 128);
    // A position that is not a number must cost only this square: the sprite around it is still
    // expected to be drawn correctly.
    MakeSquare("Lost", {std::nanf(""), 0, 0}, 1, Color::green());
    DrawFrame();
    for (Vector2 p : {Vector2(0, 0), Vector2(4, 2.5f), Vector2(-4, 2.5f), Vector2(4, -2.5f), Vector2(-5, -2.9f)}) {
        // The texel under p: p turned back and scaled into the sprite's 2 x 2 units, 128 texels a unit.
        const float c = std::cos(30 * Mathf::Deg2Rad), s = std::sin(30 * Mathf::Deg2Rad);
        // Turning p by -30 degrees undoes the sprite's rotation, and dividing by 50 undoes its
        // scale. For (4, 2.5) this gives about (0.0943, 0.0033).
        float lx = (p.x * c + p.y * s) / 50, ly = (-p.x * s + p.y * c) / 50;
        // The sprite reaches from -1 to 1, so adding 1 and multiplying by 128 gives a place from 0
        // to 256; the half moves from texel edges to centres. The point (4, 2.5) comes to texel
        // (140, 128), whose colour holds the same two numbers.
        int r = static_cast<int>(std::lround((lx + 1) * 128 - 0.5f)), gr = static_cast<int>(std::lround((ly + 1) * 128 - 0.5f));
        EXPECT_TRUE(Near(PixelAtWorld(cam, {p.x, p.y, 0}), r, gr, 0, 3))
            << "at (" << p.x << ", " << p.y << "): " << PixelAtWorld(cam, {p.x, p.y, 0}) << ", not about " << r << ", " << gr;
    }

    // An upright square scaled a hundred million times: far beyond what SDL's own rectangle
    // clipping takes in int, so it is cut to the band, still a rectangle.
    Destroy(g);
    // At 120 pixels a unit this is 1.2e10 pixels wide, while a 32-bit int ends near 2.1e9.
    MakeSquare("Vast", {0, 0, 0}, 1e8f, Color::green());
    DrawFrame();
    EXPECT_TRUE(Near(PixelAt(640, 360), 0, 255, 0));
    // Two opposite corners and the middle show that the cut rectangle still covers the whole
    // screen.
    EXPECT_TRUE(Near(PixelAt(0, 0), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(1279, 719), 0, 255, 0));
}

TEST_F(RenderTest, HeadlessDrawsOnlyTheFramesAskedFor) {
    MakeCamera("Main", 3, Color(0, 0, 1));
    SpriteRenderer* sq = MakeSquare("Sq", {0, 0, 0}, 2, Color::red());
    int overlayCalls = 0;
    RenderSystem* rs = RenderSystem::Get();
    // The counter tells whether a frame was really drawn, apart from what framesDrawn reports. It
    // is captured by reference, so it has to outlive the frames drawn in this test.
    rs->AddOverlayPass(0, [&] { ++overlayCalls; });
    Step(3);
    EXPECT_EQ(rs->framesDrawn(), 0u);
    EXPECT_EQ(overlayCalls, 0) << "nothing is drawn that nobody asked for";
    // Before the first drawn frame there is nothing to read: pixels come back empty, and a
    // screenshot fails with a logged error and leaves no file.
    EXPECT_TRUE(rs->ReadPixels(0, 0, 1, 1).empty());
    EXPECT_FALSE(rs->SaveScreenshot(dataDir_ + "/none.png"));
    EXPECT_TRUE(Logged("no frame has been drawn", LogType::Error));
    EXPECT_FALSE(std::filesystem::exists(dataDir_ + "/none.png"));

    DrawFrame();
    EXPECT_EQ(rs->framesDrawn(), 1u);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_TRUE(Near(PixelAt(40, 30), 255, 0, 0));

    // Later frames that are not asked for leave the last drawn one to be read.
    sq->color = Color::green();
    Step(2);
    EXPECT_EQ(rs->framesDrawn(), 1u);
    // The square is green in the scene by now, but the pixels belong to the last drawn frame,
    // which had it red.
    EXPECT_TRUE(Near(PixelAt(40, 30), 255, 0, 0));
    EXPECT_FALSE(rs->drawsNextFrame());
    rs->RequestCapture();  // one request, one frame
    EXPECT_TRUE(rs->drawsNextFrame());
    // Two frames for one request: the count rises only by one, so the request is used up by the
    // frame it causes.
    Step(2);
    EXPECT_EQ(rs->framesDrawn(), 2u);
    EXPECT_EQ(overlayCalls, 2);
    EXPECT_TRUE(Near(PixelAt(40, 30), 0, 255, 0));
}

TEST_F(RenderTest, OverlayPassesDrawAfterCamerasInOrderInScreenPixels) {
    MakeCamera("Main", 3, Color::black());
    // The last sorting layer and a very high order put this sprite above the other sprites; an
    // overlay pass still has to come after it.
    MakeSquare("Sq", {0, 0, 0}, 6, Color::red(), "DarknessOverlay", 32000);
    std::vector<int> calls;
    auto fill = [](Color c, float x0, float y0, float x1, float y1) {
        RenderContext& ctx = RenderSystem::Get()->screenContext();
        // The corners go round the rectangle from its lower left in screen pixels; a white texture
        // times the colour gives a plain fill.
        Vector3 q[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        float uv[4] = {0, 0, 1, 1};
        ctx.DrawQuad(Texture2D::whiteTexture().get(), nullptr, nullptr, q, uv, c);
    };
    RenderSystem* rs = RenderSystem::Get();
    // Registered first but with the higher number, so the sequence of calls below shows that the
    // number decides. The returned id is what removes the pass later.
    int late = rs->AddOverlayPass(20, [&] { calls.push_back(20); fill(Color::blue(), 0, 0, 40, 30); });
    rs->AddOverlayPass(10, [&] { calls.push_back(10); fill(Color::green(), 0, 0, 80, 60); });
    DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{10, 20}));
    EXPECT_TRUE(Near(PixelAt(70, 5), 0, 255, 0)) << "over every camera's sprites";
    // Row 55 from the top is row 4 from the bottom, within the blue area of 0 to 30. With a
    // top-left origin it would be green.
    EXPECT_TRUE(Near(PixelAt(10, 55), 0, 0, 255)) << "screen pixels have their origin bottom-left";
    rs->RemoveOverlayPass(late);
    // Emptied so that only the calls of the next frame are compared.
    calls.clear();
    DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{10}));
    // The blue fill is gone along with its pass, and the green one under it shows again.
    EXPECT_TRUE(Near(PixelAt(10, 55), 0, 255, 0));
}

TEST_F(RenderTest, ThousandsOfAtlasSpritesBatchIntoFewDrawCalls) {
    Camera* cam = MakeCamera("Main", 3);
    auto a = Resources::Load<Sprite>("test_frame_a");
    auto b = Resources::Load<Sprite>("test_frame_b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture) << "content sprites share an atlas page";
    for (int i = 0; i < 2000; ++i) {
        auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
        sr->sprite = (i % 2) ? a : b;
        // The sprites run in a dense row from x = -3.5 to just under 3.5, inside the view's 4
        // units on each side, so none of them is culled.
        sr->transform()->set_position({-3.5f + 0.0035f * i, 0, 0});
        sr->transform()->set_localScale({0.3f, 0.3f, 1});
        // Both sprites turn up under each of the seven orders. Their common texture is what lets
        // neighbours in the sorted list share a draw call.
        sr->sortingOrder = i % 7;
    }
    // Off-screen sprites are skipped before sorting.
    for (int i = 0; i < 100; ++i) MakeSquare("Far", {100.0f + i, 0, 0}, 1, Color::white());
    DrawFrame();
    const auto& st = RenderSystem::Get()->lastFrameStats();
    EXPECT_EQ(st.renderers, 2000);
    // A limit and not an exact number: what matters is that draw calls do not grow with the 2,000
    // sprites.
    EXPECT_LE(st.drawCalls, 2);
    EXPECT_TRUE(Near(PixelAtWorld(cam, {3.5f, 0, 0}), 0, 255, 0)) << PixelAtWorld(cam, {3.5f, 0, 0});
}

}  // namespace
}  // namespace vbtest
