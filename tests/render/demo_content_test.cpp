// The render content shipped with the game: every sprite and animation file loads, and a small scene
// of them shows sprites on several sorting layers, particles, an animated figure and the night overlay.
// With VB_RENDER_SHOTS=<folder> the frames are written there as PNGs to look at.
#include <cstdlib>
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/input/input_script.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "tests/render/render_fixture.h"

namespace vbtest {
using namespace vb;

namespace {

// The position is local when a parent is given. The object takes the sprite's name unless another
// is passed, which matters for parts found by path.
SpriteRenderer* Put(const std::string& sprite, Vector3 pos, const char* layer, int order, Transform* parent = nullptr,
                    const char* name = nullptr) {
    GameObject* g = GameObject::Create(name ? name : sprite);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->set_localPosition(pos);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>(sprite);
    // ASSERT cannot be used in a function that returns a value, so a missing sprite is recorded as
    // a failure and the renderer is still returned.
    EXPECT_TRUE(sr->sprite) << sprite;
    sr->set_sortingLayerName(layer);
    sr->sortingOrder = order;
    return sr;
}

void Shot(const std::string& name) {
    const char* dir = std::getenv("VB_RENDER_SHOTS");
    // An unset and an empty variable both mean no shots, so a normal run writes no files.
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(RenderSystem::Get()->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
}

// Advances by fixed 0.02 s frames whatever the real time taken, so 30 calls are 0.6 s of game
// time. As a free function it also serves RunShowcase, which belongs to no fixture.
void Step(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(0.02);
}
// A frame that is drawn, so that its pixels can be read.
void DrawFrame() {
    // The capture is requested before the frame runs, as it is that frame whose pixels are read
    // afterwards.
    RenderSystem::Get()->RequestCapture();
    Step(1);
}

class DemoContentTest : public RenderTest {
protected:
    // Reads the content of the source tree, so the tests see the files the game ships.
    std::string ContentDir() const override { return VB_SOURCE_CONTENT_DIR; }
};

TEST_F(DemoContentTest, EverySpriteAndAnimationFileLoads) {
    namespace fs = std::filesystem;
    int sprites = 0, controllers = 0;
    for (const auto& e : fs::recursive_directory_iterator(Resources::ContentPath("sprites"))) {
        if (e.path().extension() != ".svg") continue;
        // Sprites are loaded by file name without folder or extension, though the search goes
        // through subfolders.
        EXPECT_TRUE(Resources::Load<Sprite>(e.path().stem().string())) << e.path();
        ++sprites;
    }
    for (const auto& e : fs::directory_iterator(Resources::ContentPath("animations"))) {
        // The game's own controllers drive its components (the people's balancers), which this
        // program leaves out; the game's content test loads them with every template.
        if (e.path().extension() != ".json" || e.path().stem().string().rfind("demo_", 0) != 0) continue;
        EXPECT_TRUE(Resources::Load<AnimatorController>(e.path().stem().string())) << e.path();
        ++controllers;
    }
    // Without these two counts, an empty folder or a changed extension or prefix would pass with
    // nothing loaded.
    EXPECT_GT(sprites, 0);
    EXPECT_GT(controllers, 0);
    // Catches problems that were logged even though the load returned an object.
    EXPECT_FALSE(Logged("", LogType::Error));
}

// Builds the showcase, checks it and writes "<prefix>_day" and "<prefix>_night" shots.
void RunShowcase(const std::string& prefix) {
    // Taken as function pointers from the fixture, because this free function is shared by two
    // fixtures with different base classes.
    auto PixelAt = RenderTest::PixelAt;
    auto PixelAtWorld = RenderTest::PixelAtWorld;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 2, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view height: with the camera at y = 2 the view runs from y = -1 to 5, which at 360
    // pixels high is 60 pixels per unit.
    cam->orthographicSize = 3;
    cam->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);

    Put("demo_ground", {0, 0, 0}, "Default", 0);
    SpriteRenderer* backCrate = Put("demo_crate", {-3, 0.5f, 0}, "BackLayer", 0);
    backCrate->color = Color(0.6f, 0.6f, 0.6f, 1);
    Put("demo_crate", {-2.3f, 0.5f, 0}, "Default", 0);
    Put("demo_ball", {-2.7f, 1.3f, 0}, "Default", 5);
    // The sorting layer is compared before the order, so this star at order 0 covers the ball at
    // order 5 on Default.
    SpriteRenderer* star = Put("demo_star", {-2.6f, 0.7f, 0}, "FrontLayer", 0);
    star->transform()->set_localScale({0.8f, 0.8f, 1});
    SpriteRenderer* marker = Put("demo_marker", {3, 3.2f, 0}, "Default", 0);
    marker->color = Color(0, 61 / 255.0f, 1, 1);

    // An animated figure: legs behind the torso, the right arm in front.
    GameObject* fig = GameObject::Create("Figure");
    fig->transform()->set_position({0.5f, 0, 0});
    Transform* root = fig->transform();
    // Drawing order of the parts from back to front: ArmL 9, LegL 10, Torso 11, LegR 12, Head 13,
    // ArmR 14. The names matter too, since curves find their targets by path.
    Put("demo_figure_limb", {-0.1f, 0.65f, 0}, "Default", 10, root, "LegL");
    Put("demo_figure_limb", {0.1f, 0.65f, 0}, "Default", 12, root, "LegR");
    SpriteRenderer* torso = Put("demo_figure_torso", {0, 0.6f, 0}, "Default", 11, root, "Torso");
    // Head and arms hang from the torso and are placed relative to it: the head sits at 0.6 + 0.8
    // = 1.4 above the figure's origin and moves with the torso.
    Put("demo_figure_head", {0, 0.8f, 0}, "Default", 13, torso->transform(), "Head");
    Put("demo_figure_limb", {-0.22f, 0.78f, 0}, "Default", 9, torso->transform(), "ArmL");
    Put("demo_figure_limb", {0.22f, 0.78f, 0}, "Default", 14, torso->transform(), "ArmR");
    auto* anim = fig->AddComponent<Animator>();
    anim->runtimeAnimatorController = Resources::Load<AnimatorController>("demo_figure");
    // A failure here leaves only this function; the calling test then ends normally but is marked
    // as failed.
    ASSERT_TRUE(anim->runtimeAnimatorController);

    // Sparks on the effects layer.
    GameObject* fx = GameObject::Create("Sparks");
    fx->transform()->set_position({2.5f, 1, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.startLifetime = MinMaxCurve(0.6f, 1.2f);
    ps->main.startSpeed = MinMaxCurve(1.5f, 3);
    ps->main.startSize = MinMaxCurve(0.08f, 0.2f);
    ps->main.startColor = MinMaxGradient(Color(1, 0.9f, 0.3f, 1), Color(1, 0.4f, 0.1f, 1));
    ps->main.gravityModifier = 0.4f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 60;
    ps->shape.angle = 30;
    ps->shape.radius = 0.1f;
    ps->colorOverLifetime.enabled = true;
    // White leaves the start colour as it is while alpha falls from 1 to 0, so sparks fade out
    // over their life.
    ps->colorOverLifetime.color.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    auto* psr = fx->AddComponent<ParticleSystemRenderer>();
    psr->set_sortingLayerName("Effects");
    psr->sharedMaterial = Resources::Load<Material>("Sprites-Additive");

    Step(30);
    anim->Play("Walk");
    Step(12);
    DrawFrame();
    Shot(prefix + "_day");
    // The star on FrontLayer covers the crate and the ball on Default.
    Rgba atStar = PixelAtWorld(cam, {-2.6f, 0.7f, 0});
    EXPECT_GT(atStar.r, 200);
    EXPECT_GT(atStar.g, 150);
    EXPECT_LT(atStar.b, 120) << atStar;
    // 43 frames are 0.86 s, in which 60 per second emits about 51. Few have outlived their 0.6 to
    // 1.2 s by then, so 20 leaves a wide margin.
    EXPECT_GT(ps->particleCount(), 20);
    EXPECT_NE(Mathf::DeltaAngle(0, root->Find("LegL")->localEulerAngles().z), 0.0f);

    // Night: a light camera draws layer 11 into a half-size texture, a multiply quad darkens the view.
    cam->cullingMask &= ~(1 << 11);
    // With layer 11 taken out of the main camera, the lights reach the screen only through this
    // texture. It has the same 16:9 shape as the 640 by 360 view.
    auto rt = std::make_shared<RenderTexture>(320, 180);
    GameObject* lcGo = GameObject::Create("LightCamera");
    // Same position and orthographic size as the main camera, so each point of the texture shows
    // the same world point as the screen. Moving one camera alone would shift the lights off the
    // scene.
    lcGo->transform()->set_position(camGo->transform()->position());
    auto* lc = lcGo->AddComponent<Camera>();
    lc->orthographicSize = 3;
    // The brightness left where no light falls: the overlay multiplies the picture by the texture,
    // so unlit parts keep 0.3 of their colour.
    lc->backgroundColor = Color(0.3f, 0.3f, 0.3f, 1);
    lc->cullingMask = 1 << 11;
    // Cameras draw in order of rising depth; the texture has to be filled before the main camera
    // draws the quad that uses it.
    lc->depth = cam->depth - 1;
    lc->targetTexture = rt;
    lc->nearClipPlane = 0.01f;
    auto light = [&](Vector3 p, float r, Color c) {
        SpriteRenderer* l = Put("demo_light", p, "Default", 0);
        l->gameObject()->set_layer(11);
        l->transform()->set_localScale({r, r, 1});
        l->sharedMaterial = Resources::Load<Material>("AdditiveLight");
        // The block holds colour and intensity for this renderer alone, so the two lights can
        // share one material.
        MaterialPropertyBlock b;
        b.SetColor("_Color", c);
        b.SetFloat("_Intensity", 1.2f);
        l->SetPropertyBlock(b);
    };
    light({2.5f, 1.2f, 0}, 3, Color(1, 0.7f, 0.4f, 1));
    light({-2.5f, 2.5f, 0}, 2.5f, Color(0.6f, 0.8f, 1, 1));
    GameObject* quad = GameObject::Create("DarknessQuad");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles run clockwise as seen from the camera on the negative z side, which makes
    // that their front face.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    quad->AddComponent<MeshFilter>()->mesh = mesh;
    auto* mr = quad->AddComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>(Shader::Find("Custom/DarknessOverlay"));
    mat->mainTexture = rt;
    mr->sharedMaterial = mat;
    mr->set_sortingLayerName("DarknessOverlay");
    quad->transform()->set_position({0, 2, 0});
    // The unit quad is stretched to the view, 6 high (twice the size of 3) and 6 times the aspect
    // wide, and centred on the camera's x and y. A smaller one would leave an undarkened border.
    quad->transform()->set_localScale({cam->aspect() * 6, 6, 1});
    Step(9);
    DrawFrame();
    Shot(prefix + "_night");
    // A point near the top right corner, at about (5, 4.7) in the world and far from both lights.
    // The sky's blue there is about 0.95 * 0.3 * 255 = 73.
    Rgba dark = PixelAt(620, 20);
    EXPECT_LT(dark.b, 90) << "the unlit sky is darkened " << dark;
    Rgba lit = PixelAtWorld(cam, {-2.5f, 2.5f, 0});
    EXPECT_GT(lit.b, 200) << "under the cool light the sky stays bright " << lit;
}

TEST_F(DemoContentTest, AShowcaseOfLayersParticlesAFigureAndTheNight) {
    // Set before the showcase is built, since the quad's width and the fixed pixel positions
    // depend on the size.
    Screen::SetSize(640, 360);
    RunShowcase("showcase");
}

// The engine's demo scene (content/scenes/Demo.json, not in the game's build list): sprites on several
// sorting layers, particles, the animated figure and the canvas, which answers a click.
TEST_F(DemoContentTest, TheDemoSceneShowsEveryPieceAndItsButtonsWork) {
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(Engine::Get().StartFirstSceneFile(Resources::ContentPath("scenes/Demo.json")));
    Step(29);
    DrawFrame();
    // Goes through the messages one by one so that a failure prints the text of each error.
    for (const auto& l : logs()) EXPECT_NE(l.type, LogType::Error) << l.text;
    Shot("demo_scene");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);

    Rgba atStar = PixelAtWorld(cam, {-2.6f, 0.7f, 0});
    EXPECT_TRUE(atStar.r > 200 && atStar.g > 150 && atStar.b < 120) << "FrontLayer over the crates " << atStar;
    Rgba atBall = PixelAtWorld(cam, {-2.45f, 0.95f, 0});
    EXPECT_TRUE(atBall.r > 100 && atBall.r > 3 * atBall.g) << "the ball (order 5) over the crate (order 0) " << atBall;
    // Taken left of the back crate's centre, away from the front crate that stands at x = -2.3.
    Rgba backCrate = PixelAtWorld(cam, {-3.35f, 0.5f, 0});
    Rgba frontCrate = PixelAtWorld(cam, {-2.3f, 0.5f, 0});
    EXPECT_LT(backCrate.r + backCrate.g, frontCrate.r + frontCrate.g) << "the grey crate is behind";

    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_GT(sparks->particleCount(), 10);
    auto* anim = GameObject::Find("Figure")->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    float arm = GameObject::Find("Figure/Torso/ArmL")->transform()->localEulerAngles().z;
    // With the drawn frame this is 25 frames, 0.5 s after the angle was stored.
    Step(24);
    DrawFrame();
    EXPECT_NE(GameObject::Find("Figure/Torso/ArmL")->transform()->localEulerAngles().z, arm) << "the figure moves";

    GameObject* message = GameObject::Find("Canvas/Panel/Message");
    ASSERT_NE(message, nullptr);
    auto* title = GameObject::Find("Canvas/Panel/Title")->GetComponent<RectTransform>();
    Vector3 c[4];
    // Corners run from bottom left, so c[0] and c[2] are opposite ones. Their y grows upwards
    // while pixel rows count from the top, hence 720 minus the middle height in the scan below.
    title->GetWorldCorners(c);
    int lit = 0;
    for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x)
        if (PixelAt(x, 720 - static_cast<int>((c[0].y + c[2].y) * 0.5f)).r > 200) ++lit;
    EXPECT_GT(lit, 20) << "the title is written";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadText(R"([{"frame": 0, "type": "press", "ui": "Canvas/Panel/Buttons/Hide"},
                                    {"frame": 1, "type": "release", "ui": "Canvas/Panel/Buttons/Hide"}])",
                                "demo", error))
        << error;
    // Input goes in before the frame that is to see it: press in frame 0, release in frame 1, and
    // one more frame to let the click take effect.
    for (int f = 0; f < 3; ++f) {
        script.BeforeFrame(f);
        Step(1);
    }
    EXPECT_FALSE(message->activeSelf()) << "Hide hides the message";
}

// The same through a window (the dummy driver's software window, or a real display's renderer).
class DemoWindowTest : public WindowEngineTest {
protected:
    // The same size as the windowless showcase, so its pixel positions hold here too.
    void SetUp() override { StartWindowed(VB_SOURCE_CONTENT_DIR, 640, 360); }
};

TEST_F(DemoWindowTest, TheShowcaseInAWindow) {
    // The render system is checked before its window is read, and a machine without either skips
    // the test.
    if (!RenderSystem::Get() || !RenderSystem::Get()->native().window) GTEST_SKIP() << "no window here";
    RunShowcase("window");
}
}  // namespace
}  // namespace vbtest
