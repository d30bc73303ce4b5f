// What the interface draws: a frame rendered headless and read back (set VB_UI_SHOT_DIR to keep the PNG).
#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

class DrawTest : public uitest::UITest {
protected:
    // RGBA of a screen pixel (origin bottom-left) of the last frame.
    Color32 PixelAt(Vector2 screen) {
        int x = static_cast<int>(screen.x), y = Screen::height() - 1 - static_cast<int>(screen.y);
        auto px = RenderSystem::Get()->ReadPixels(x, y, 1, 1);
        if (px.size() < 4) return {};
        return {px[0], px[1], px[2], px[3]};
    }
    // Number of pixels in a screen rectangle whose colour is near `c`.
    int CountNear(Rect r, Color32 c, int tolerance = 40) {
        int x = static_cast<int>(r.x), y = Screen::height() - static_cast<int>(r.yMax());
        auto px = RenderSystem::Get()->ReadPixels(x, y, static_cast<int>(r.width), static_cast<int>(r.height));
        int n = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (std::abs(px[i] - c.r) <= tolerance && std::abs(px[i + 1] - c.g) <= tolerance &&
                std::abs(px[i + 2] - c.b) <= tolerance)
                ++n;
        return n;
    }
    void KeepShot(const char* name) {
        if (const char* dir = std::getenv("VB_UI_SHOT_DIR"))
            RenderSystem::Get()->SaveScreenshot((std::filesystem::path(dir) / name).string());
    }
    Text* MakeText(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
                   int fontSize, Color color) {
        RectTransform* rt = MakeRect(name, parent, pos, size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = color;
        return t;
    }
};

TEST_F(DrawTest, SampleCanvasShowsWidgetsAndLatinAndCyrillicText) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color(0.1f, 0.1f, 0.15f, 1);
    MakeEventSystem();

    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};  // everything drawn twice as large on 1280 x 720

    Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {560, 300}, Color(0.2f, 0.25f, 0.35f, 1));
    MakeText("Title", panel->transform(), {0, 120}, {520, 40}, "Hello, <b>world</b>! <color=#ffcc00>Привет, мир!</color>",
             22, Color::white())
        ->alignment = TextAnchor::MiddleCenter;

    Image* buttonImg = MakeImage("Button", panel->transform(), {-150, 40}, {200, 50}, Color(0.1f, 0.6f, 0.2f, 1));
    buttonImg->gameObject()->AddComponent<Button>();
    MakeText("Label", buttonImg->transform(), {0, 0}, {200, 50}, "Кнопка / Button", 18, Color::black())->alignment =
        TextAnchor::MiddleCenter;

    // A slider at 0.75: background, fill (orange) and handle.
    RectTransform* sliderRt = MakeRect("Slider", panel->transform(), {100, 40}, {200, 20});
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    MakeImage("Background", sliderRt, {}, {200, 20}, Color(0.5f, 0.5f, 0.5f, 1));
    RectTransform* fillArea = MakeRect("Fill Area", sliderRt, {}, {200, 20});
    Image* fill = MakeImage("Fill", fillArea, {}, {0, 0}, Color(1, 0.5f, 0, 1));
    fill->rectTransform()->sizeDelta = {0, 0};
    RectTransform* handleArea = MakeRect("Handle Area", sliderRt, {}, {200, 20});
    Image* handle = MakeImage("Handle", handleArea, {}, {16, 30}, Color::white());
    handle->rectTransform()->sizeDelta = {16, 10};
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->SetValueWithoutNotify(0.75f);

    // A row of three boxes by a horizontal layout group.
    RectTransform* row = MakeRect("Row", panel->transform(), {0, -60}, {300, 60});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childControlWidth = true;
    h->childControlHeight = true;
    Color colors[3] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    for (int i = 0; i < 3; ++i) MakeImage("Box" + std::to_string(i), row, {}, {10, 10}, colors[i]);
    MakeText("Wrapped", panel->transform(), {0, -120}, {520, 40},
             "Длинная строка текста, которая переносится на вторую строку внутри своей рамки.", 14,
             Color(0.9f, 0.9f, 0.9f, 1));

    Step();
    DrawFrame();
    KeepShot("ui_sample.png");

    // Scale 2: the panel covers 1120 x 600 pixels around the centre.
    EXPECT_EQ(PixelAt(Center({-540, 0})), Color32::From(Color(0.2f, 0.25f, 0.35f, 1)));
    EXPECT_EQ(PixelAt(Center({-620, 0})), Color32::From(cam->backgroundColor));
    // The button at (-300, 80) px from the centre, green apart from its label.
    EXPECT_EQ(PixelAt(Center({-300 - 190, 80 + 40})), Color32::From(Color(0.1f, 0.6f, 0.2f, 1)));
    // Slider fill over the first three quarters, grey beyond.
    EXPECT_EQ(PixelAt(Center({200 - 150, 80 - 15})), Color32::From(Color(1, 0.5f, 0, 1)));
    EXPECT_EQ(PixelAt(Center({200 + 180, 80 - 15})), Color32::From(Color(0.5f, 0.5f, 0.5f, 1)));
    // Layout: three boxes of (300 - 20) / 3 units side by side.
    EXPECT_EQ(PixelAt(Center({-200, -120})), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(Center({0, -120})), Color32(0, 255, 0, 255));
    EXPECT_EQ(PixelAt(Center({200, -120})), Color32(0, 0, 255, 255));
    // Text: white and yellow glyph pixels in the title band, black ones on the button.
    Rect titleBand(Center({-520, 220}).x, Center({-520, 220}).y, 1040, 40);
    EXPECT_GT(CountNear(titleBand, Color32(255, 255, 255, 255)), 100);
    EXPECT_GT(CountNear(titleBand, Color32(255, 204, 0, 255)), 100);
    Rect buttonBand(Center({-500, 60}).x, Center({-500, 60}).y, 400, 40);
    EXPECT_GT(CountNear(buttonBand, Color32(0, 0, 0, 255)), 100);
    // The wrapped text takes two lines: glyphs above and below the middle of its box.
    Rect line1(Center({-520, -240}).x, Center({-520, -240}).y, 1040, 36);
    Rect line2(Center({-520, -276}).x, Center({-520, -276}).y, 1040, 36);
    EXPECT_GT(CountNear(line1, Color32(230, 230, 230, 255)), 50);
    EXPECT_GT(CountNear(line2, Color32(230, 230, 230, 255)), 50);
}

TEST_F(DrawTest, SlicedAndFilledImagesAndMasks) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    // A 12 x 12 sprite: a red 4-pixel border around a white centre.
    auto tex = std::make_shared<Texture2D>(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            tex->SetPixel32(x, y, (x < 4 || y < 4 || x >= 8 || y >= 8) ? Color32(255, 0, 0, 255) : Color32(255, 255, 255, 255));
    tex->set_filterMode(FilterMode::Point);
    tex->Apply();
    auto sprite = Sprite::Create(tex, Rect(0, 0, 12, 12), {0.5f, 0.5f}, 100);
    for (float& b : sprite->border) b = 4;

    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* sliced = MakeImage("Sliced", canvas->transform(), {-300, 0}, {200, 100});
    sliced->sprite = sprite;
    sliced->type = ImageType::Sliced;
    Image* filled = MakeImage("Filled", canvas->transform(), {0, 0}, {200, 100});
    filled->type = ImageType::Filled;
    filled->fillMethod = FillMethod::Horizontal;
    filled->fillAmount = 0.25f;
    filled->sprite = sprite;
    // A masked view: the child is larger than its mask and must be clipped.
    Image* maskImg = MakeImage("Mask", canvas->transform(), {300, 0}, {100, 100}, Color(0.3f, 0.3f, 0.3f, 1));
    maskImg->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", maskImg->transform(), {0, 0}, {300, 50}, Color(1, 1, 0, 1));
    Step();
    DrawFrame();
    KeepShot("ui_images.png");

    // Sliced: 4-pixel red borders stay 4 pixels, the centre stretches white.
    EXPECT_EQ(PixelAt(Center({-300 - 98, 0})), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(Center({-300 - 90, 0})), Color32(255, 255, 255, 255));
    EXPECT_EQ(PixelAt(Center({-300, 48})), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(Center({-300, 40})), Color32(255, 255, 255, 255));
    // Filled a quarter from the left: the left part of the sprite (its red border), nothing beyond.
    EXPECT_EQ(PixelAt(Center({-95, 0})), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(Center({-20, 0})), Color32(0, 0, 0, 255));
    // Masked: yellow inside the mask, nothing beyond its edges.
    EXPECT_EQ(PixelAt(Center({300 + 40, 0})), Color32(255, 255, 0, 255));
    EXPECT_EQ(PixelAt(Center({300 + 60, 0})), Color32(0, 0, 0, 255));
}

TEST_F(DrawTest, ImageGeometry) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto tex = std::make_shared<Texture2D>(20, 10);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 20, 10), {0.5f, 0.5f}, 100);
    Image* img = MakeImage("Img", canvas->transform(), {}, {100, 100});
    img->sprite = sprite;
    auto bounds = [](const UIMesh& m) {
        Rect r(1e9f, 1e9f, 0, 0);
        float x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& v : m.vertices) {
            r.x = std::min(r.x, v.position.x);
            r.y = std::min(r.y, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return Rect(r.x, r.y, x1 - r.x, y1 - r.y);
    };
    UIMesh mesh;
    img->preserveAspect = true;
    img->PopulateMesh(mesh, 1);
    EXPECT_EQ(bounds(mesh), Rect(-50, -25, 100, 50));  // 2:1 fitted, centred by the pivot

    // Radial fill from the bottom, clockwise: half fills the left half.
    img->preserveAspect = false;
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    mesh.Clear();
    img->PopulateMesh(mesh, 1);
    Rect half = bounds(mesh);
    EXPECT_NEAR(half.x, -50, 1e-3);
    EXPECT_NEAR(half.xMax(), 0, 1e-3);
    EXPECT_NEAR(half.height, 100, 1e-3);
    img->fillAmount = 0;
    mesh.Clear();
    img->PopulateMesh(mesh, 1);
    EXPECT_TRUE(mesh.vertices.empty());

    img->type = ImageType::Simple;
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(20, 10));
}

TEST_F(DrawTest, RawImageDrawsItsTextureOrThePartItsUvRectPicks) {
    // A 16 x 16 texture in quarters: bottom red, green; top blue, white.
    auto tex = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex->SetPixel(x, y, y < 8 ? (x < 8 ? Color::red() : Color::green()) : (x < 8 ? Color::blue() : Color::white()));
    tex->Apply();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect("Video", canvas->transform(), {}, {200, 200});
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    DrawFrame();
    EXPECT_EQ(PixelAt(Center({-50, -50})).r, 255) << "no texture: a flat rectangle of its colour";
    EXPECT_EQ(PixelAt(Center({-50, -50})).g, 255);
    raw->texture = tex;
    DrawFrame();
    struct Case {
        Vector2 at;
        Color32 want;
    };
    for (Case c : {Case{{-50, -50}, {255, 0, 0}}, Case{{50, -50}, {0, 255, 0}}, Case{{-50, 50}, {0, 0, 255}},
                   Case{{50, 50}, {255, 255, 255}}}) {
        Color32 got = PixelAt(Center(c.at));
        EXPECT_TRUE(std::abs(got.r - c.want.r) < 8 && std::abs(got.g - c.want.g) < 8 && std::abs(got.b - c.want.b) < 8)
            << c.at.x << ", " << c.at.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
    // The right half of the texture only.
    raw->uvRect = Rect(0.5f, 0, 0.5f, 1);
    DrawFrame();
    EXPECT_GT(PixelAt(Center({-50, -50})).g, 240);
    EXPECT_LT(PixelAt(Center({-50, -50})).r, 10);
    EXPECT_GT(PixelAt(Center({-50, 50})).b, 240);
    EXPECT_GT(PixelAt(Center({-50, 50})).r, 240);
}

TEST_F(DrawTest, CameraAndWorldCanvases) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    MakeEventSystem();
    // 720 pixels show 10 world units: 72 pixels per unit.
    Canvas* world = MakeCanvas("World", 0, RenderMode::WorldSpace);
    world->rectTransform()->sizeDelta = {200, 100};
    world->transform()->set_position({2, 0, 0});
    world->transform()->set_localScale({0.01f, 0.01f, 0.01f});
    Image* plate = MakeImage("Plate", world->transform(), {}, {200, 100}, Color(1, 0, 1, 1));
    Canvas* camCanvas = MakeCanvas("CamCanvas", 0, RenderMode::ScreenSpaceCamera);
    camCanvas->worldCamera = cam;
    MakeImage("Square", camCanvas->transform(), {-200, 0}, {100, 100}, Color(0, 1, 1, 1));
    Step();
    DrawFrame();
    KeepShot("ui_spaces.png");
    EXPECT_EQ(PixelAt(Center({144 - 70, 0})), Color32(255, 0, 255, 255));
    EXPECT_EQ(PixelAt(Center({144 + 70, 30})), Color32(255, 0, 255, 255));
    EXPECT_EQ(PixelAt(Center({144 + 76, 0})), Color32(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(Center({-200, 45})), Color32(0, 255, 255, 255));
    EXPECT_EQ(PixelAt(Center({-200, 55})), Color32(0, 0, 0, 255));
    // The world canvas takes pointer events through the main camera.
    auto hits = EventSystem::current()->RaycastAll(Center({144, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), plate->gameObject());
}

}  // namespace
