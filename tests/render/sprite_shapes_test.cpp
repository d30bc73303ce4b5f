// Sprites drawn from shape descriptions: what lands in the pixels, the atlas, and load errors.
#include <nlohmann/json.hpp>

#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_shapes.h"
#include "tests/render/render_fixture.h"

namespace vbtest {
using namespace vb;

namespace {

// The sprite's pixel at (x, y) of its own rect (origin bottom-left).
Color32 SpritePixel(const Sprite& s, int x, int y) {
    // The rect is the sprite's place within its texture, which other sprites may share, so its
    // corner is added to reach the right pixel. Nothing here checks x and y against the rect: a
    // value outside it reads whatever lies next to the sprite.
    return s.texture->GetPixel32(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y);
}
bool Is(Color32 c, int r, int g, int b, int a, int tol = 4) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol && std::abs(c.a - a) <= tol;
}
std::string Text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

TEST_F(RenderTest, CircleWithOutlineInPixelCoordinates) {
    auto s = Resources::Load<Sprite>("test_disc");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect.width, 40);
    EXPECT_EQ(s->rect.height, 40);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 20);
    EXPECT_NEAR(s->size().x, 2, 1e-6);
    EXPECT_EQ(s->texture->filterMode(), FilterMode::Point);
    EXPECT_TRUE(Is(SpritePixel(*s, 20, 20), 255, 0, 0, 255)) << "fill at the centre";
    // Pixel 34 has its centre at 34.5, so this probe is about 14.5 pixels from the middle at 20,
    // and the next one about 11.5. The outline's inner edge must fall between the two.
    EXPECT_TRUE(Is(SpritePixel(*s, 20 + 14, 20), 0, 0, 255, 255)) << "outline band inside the edge";
    EXPECT_TRUE(Is(SpritePixel(*s, 20 + 11, 20), 255, 0, 0, 255)) << "fill just inside the outline";
    EXPECT_EQ(SpritePixel(*s, 1, 1).a, 0) << "outside the circle";
    // The rim at radius 16 is anti-aliased: partly covered pixels lie between.
    Color32 rim = SpritePixel(*s, 31, 31);  // centre 16.26 pixels out
    // The circle's edge passes through this pixel, whose centre is 11.5 pixels off on both axes.
    // Its alpha must therefore be neither near 0 nor near 255, which a hard edge would give.
    EXPECT_GT(rim.a, 40) << Text(rim);
    EXPECT_LT(rim.a, 215) << Text(rim);
    EXPECT_EQ(Resources::Load<Sprite>("test_disc"), s) << "loaded once";
}

TEST_F(RenderTest, EveryShapeKindAndAGradient) {
    auto s = Resources::Load<Sprite>("test_shapes");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect.width, 100);
    EXPECT_EQ(s->rect.height, 50);
    EXPECT_EQ(s->pivot, Vector2(0, 0));
    // units * 50 = pixels
    struct Probe {
        const char* what;
        int x, y;
        int r, g, b;
    };
    // Positions are in pixels from the bottom-left, so the ellipse probe at (65, 25) is the point
    // (1.3, 0.5) in units.
    const Probe probes[] = {
        {"rounded rectangle", 20, 25, 0, 255, 0},
        {"ellipse centre", 65, 25, 0, 0, 255},
        {"polygon", 91, 10, 255, 255, 0},
        {"line", 72, 45, 255, 0, 255},
    };
    for (const Probe& p : probes) {
        Color32 c = SpritePixel(*s, p.x, p.y);
        EXPECT_TRUE(Is(c, p.r, p.g, p.b, 255)) << p.what << " " << Text(c);
    }
    // The background is a left-to-right gradient from black to white.
    Color32 left = SpritePixel(*s, 0, 48), mid = SpritePixel(*s, 50, 2), right = SpritePixel(*s, 99, 30);
    EXPECT_LT(left.r, 5);
    // Column 50 has its centre at 50.5 of 100, which gives 50.5 / 100 * 255, about 129. The three
    // samples lie on different rows, so the gradient must not change with height.
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_GT(right.r, 250);
    // The rounded corner leaves the gradient showing at the rectangle's corner pixel.
    Color32 corner = SpritePixel(*s, 5, 5);
    // The pixel is compared with its own red, so the check asks only that green and blue stay
    // within 4 of it and that alpha is full. The rectangle's pure green would miss by 255.
    EXPECT_TRUE(Is(corner, corner.r, corner.r, corner.r, 255)) << "grey, not green: " << Text(corner);
}

TEST_F(RenderTest, SpriteLoadErrorsNameTheFileAndTheJsonPath) {
    // A failed load gives null and leaves its reason in the log, so each Logged check must follow
    // its Load. The index in the path counts from zero: /shapes/1 is the second shape.
    EXPECT_EQ(Resources::Load<Sprite>("bad_shape"), nullptr);
    EXPECT_TRUE(Logged("bad_shape.json: /shapes/1/type: unknown shape 'star'", LogType::Error));
    EXPECT_EQ(Resources::Load<Sprite>("no_such_sprite"), nullptr);
    EXPECT_TRUE(Logged("no_such_sprite", LogType::Error));

    struct Case {
        const char* json;
        const char* error;
    };
    // Each error is a fragment to be found in the message. The circle and rect cases give no
    // geometry, yet the error expected is the one about the fill. 1e39 is a valid double but lies
    // above the largest float, about 3.4e38, so it parses and must be refused when the number is
    // read.
    const Case cases[] = {
        {R"({"shapes": []})", "missing \"size\""},
        {R"({"size": [1, 1], "colour": 1})", "/colour: unknown member"},
        {R"({"size": [1, 1], "pixelsPerUnit": 0})", "/pixelsPerUnit: must be positive"},
        {R"({"size": [1, 1], "shapes": [{"type": "circle", "fill": "#zz0000"}]})", "/shapes/0/fill"},
        {R"({"size": [1, 1], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "/shapes/0/points: expected at least 3 points"},
        {R"({"size": [1, 1], "shapes": [{"type": "rect", "fill": {"gradient": "conic", "stops": [[0, "#fff"]]}}]})",
         "/shapes/0/fill/gradient"},
        {R"({"size": [1, 1], "coordinates": 5})", "/coordinates: expected a text"},
        {R"({"size": [1, 1], "shapes": [{"type": "rect", "fill": {"gradient": 3, "stops": [[0, "#fff"]]}}]})",
         "/shapes/0/fill/gradient: expected a text"},
        {R"({"size": [1, 1], "shapes": [{"type": "line", "points": [[0, 0], [1, 1]], "closed": "yes"}]})",
         "/shapes/0/closed: expected true or false"},
        {R"({"size": [1e10, 1]})", "/size: larger than 8192 pixels"},
        {R"({"size": [1, 1], "pixelsPerUnit": 1e39})", "/pixelsPerUnit: the number 1e+39 is out of range"},
    };
    for (const Case& c : cases) {
        // Each case gets a new context, so nothing that a failed build leaves in it can reach the
        // next case's error path.
        LoadContext ctx;
        ctx.file = "inline.json";
        try {
            SpriteShapes::Build(Json::parse(c.json), "inline", ctx);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // rfind with position 0 can match only at the very start, so this is a starts-with
            // test: the file name from the context must lead the message.
            EXPECT_EQ(std::string(e.what()).rfind("inline.json: ", 0), 0u) << e.what();
        }
    }

    // A shape far larger than the canvas is clipped to it.
    LoadContext ctx;
    ctx.file = "inline.json";
    // The rect's numbers are far beyond the range of int, so it has to be clipped while still in
    // floating point. Converting such a value to an int pixel first would be undefined behaviour.
    auto big = SpriteShapes::Build(Json::parse(R"({"size": [4, 4], "coordinates": "pixels",
        "shapes": [{"type": "rect", "rect": [-1e30, -1e30, 2e30, 2e30], "fill": "#ffffff"}]})"), "big", ctx);
    ASSERT_TRUE(big);
    EXPECT_TRUE(Is(SpritePixel(*big, 1, 1), 255, 255, 255, 255)) << Text(SpritePixel(*big, 1, 1));
}

TEST_F(RenderTest, AtlasPacksSpritesWithoutOverlapAndGivesLargeOnesTheirOwnTexture) {
    SpriteAtlas atlas;
    Texture2D small(30, 20), big(1500, 10);
    small.Fill(Color32(255, 0, 0, 255));
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 200; ++i) sprites.push_back(atlas.Add(small, {0.5f, 0.5f}, 100, FilterMode::Bilinear));
    for (size_t i = 0; i < sprites.size(); ++i) {
        ASSERT_EQ(sprites[i]->texture, sprites[0]->texture);
        // Rects can be compared only because the line above has shown that both sprites are on one
        // texture. Each pair is visited once, 19,900 in all, and ASSERT stops at the first
        // overlap.
        for (size_t j = i + 1; j < sprites.size(); ++j)
            ASSERT_FALSE(sprites[i]->rect.Overlaps(sprites[j]->rect)) << i << " and " << j;
    }
    EXPECT_EQ(atlas.pagesMade(), 1);
    // The image's edge is repeated into the padding so that filtering does not bleed.
    const Sprite& s0 = *sprites[0];
    Color32 pad = s0.texture->GetPixel32(static_cast<int>(s0.rect.x) - 1, static_cast<int>(s0.rect.y));
    EXPECT_EQ(pad.r, 255);
    auto b = atlas.Add(big, {0.5f, 0.5f}, 100, FilterMode::Bilinear);
    EXPECT_NE(b->texture, sprites[0]->texture);
    EXPECT_EQ(b->texture->width(), 1500);
    // Point-filtered sprites get pages of their own.
    auto p = atlas.Add(small, {0.5f, 0.5f}, 100, FilterMode::Point);
    EXPECT_NE(p->texture, sprites[0]->texture);
    // Pages die with their last sprite.
    std::weak_ptr<Texture2D> page = sprites[0]->texture;
    // The atlas is still alive here, so the page can expire only if the atlas holds no owning
    // reference to it. The sprites b and p are on other textures and don't keep it. s0 refers into
    // this vector and must not be used after the clear.
    sprites.clear();
    EXPECT_TRUE(page.expired());
}

}  // namespace
}  // namespace vbtest
