// Sprites from SVG files: their size and settings, what lands in the pixels, the atlas, and load errors.
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/svg_sprite.h"
#include "tests/render/render_fixture.h"

namespace vbtest {
using namespace vb;

namespace {

// The sprite's pixel at (x, y) of its own rect (origin bottom-left).
Color32 SpritePixel(const Sprite& s, int x, int y) {
    return s.texture->GetPixel32(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y);
}
// The tolerance applies to each channel separately and includes its limit: with the default of 4,
// a value of 251 still passes for 255 and 250 does not.
bool Is(Color32 c, int r, int g, int b, int a, int tol = 4) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol && std::abs(c.a - a) <= tol;
}
// Used in failure messages. std::to_string writes each channel as a number, where streaming an
// 8-bit value directly would print it as a character.
std::string Text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

TEST_F(RenderTest, DiscDrawnAtItsDocumentSizeWithTheFileSettings) {
    auto s = Resources::Load<Sprite>("test_disc");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect.width, 40);
    EXPECT_EQ(s->rect.height, 40);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 20);
    // 40 pixels at 20 pixels per unit make a sprite 2 units wide.
    EXPECT_NEAR(s->size().x, 2, 1e-6);
    EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(s->texture->filterMode(), FilterMode::Point);
    EXPECT_TRUE(Is(SpritePixel(*s, 20, 20), 255, 0, 0, 255)) << "fill at the centre";
    EXPECT_TRUE(Is(SpritePixel(*s, 20 + 14, 20), 0, 0, 255, 255)) << "the band inside the edge";
    EXPECT_TRUE(Is(SpritePixel(*s, 20 + 11, 20), 255, 0, 0, 255)) << "fill inside the band";
    EXPECT_EQ(SpritePixel(*s, 1, 1).a, 0) << "outside the disc";
    // The rim is anti-aliased: partly covered pixels lie between.
    Color32 rim = SpritePixel(*s, 31, 31);  // centre 16.26 pixels out
    EXPECT_GT(rim.a, 40) << Text(rim);
    EXPECT_LT(rim.a, 215) << Text(rim);
    // Comparing shared pointers compares addresses, so the second load must return the very same
    // object, not an equal copy. s keeps the first one alive meanwhile.
    EXPECT_EQ(Resources::Load<Sprite>("test_disc"), s) << "loaded once";
}

// Drawn in units through a viewBox, with a gradient, a transformed group, opacity and strokes; the
// document's top is the sprite's top.
TEST_F(RenderTest, ShapesGradientsAndTransformsLandTheRightWayUp) {
    auto s = Resources::Load<Sprite>("test_shapes");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect.width, 100);
    EXPECT_EQ(s->rect.height, 50);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 50) << "read through the prefix the file gives the namespace";
    EXPECT_EQ(s->pivot, Vector2(0, 0));
    // The four values all differ, so a border read in the wrong order would show.
    EXPECT_EQ(std::vector<float>(s->border, s->border + 4), (std::vector<float>{10, 5, 20, 0}));
    struct Probe {
        const char* what;
        int x, y;  // from the sprite's bottom-left corner
        int r, g, b;
    };
    // SVG counts y downwards, while these rows count up from the bottom: row 45 of 50 is the fifth
    // from the document's top. A picture drawn upside down would miss the line and the triangle.
    // For the last probe, the gradient at column 42 is 42.5 / 100 * 255, about 108, and half white
    // over it gives (108 + 255) / 2, about 182.
    const Probe probes[] = {
        {"rounded rectangle moved by its group", 20, 25, 0, 255, 0},
        {"ellipse centre", 65, 25, 0, 0, 255},
        {"triangle near the bottom", 91, 10, 255, 255, 0},
        {"line near the top", 72, 45, 255, 0, 255},
        {"half-transparent white over the gradient", 42, 10, 182, 182, 182},
    };
    for (const Probe& p : probes) {
        Color32 c = SpritePixel(*s, p.x, p.y);
        // The tolerance is 6 here rather than the default 4, and alpha must be full at every
        // probe, the half-transparent shape included, because the background beneath it is opaque.
        EXPECT_TRUE(Is(c, p.r, p.g, p.b, 255, 6)) << p.what << " " << Text(c);
    }
    // The background is a left-to-right gradient from black to white.
    Color32 left = SpritePixel(*s, 0, 48), mid = SpritePixel(*s, 50, 2), right = SpritePixel(*s, 99, 30);
    EXPECT_LT(left.r, 5);
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_GT(right.r, 250);
    // The rounded corner leaves the gradient showing at the rectangle's corner pixel.
    Color32 corner = SpritePixel(*s, 5, 5);
    EXPECT_TRUE(Is(corner, corner.r, corner.r, corner.r, 255)) << "grey, not green: " << Text(corner);
}

TEST_F(RenderTest, SpriteErrorsNameTheFile) {
    EXPECT_EQ(Resources::Load<Sprite>("bad_sprite"), nullptr);
    EXPECT_TRUE(Logged("bad_sprite.svg: the attribute vorblen:pivot: 'middle' is not a list of numbers", LogType::Error));
    EXPECT_EQ(Resources::Load<Sprite>("no_such_sprite"), nullptr);
    // The message shows how a plain sprite name becomes a path: the content/sprites folder in
    // front and .svg behind.
    EXPECT_TRUE(Logged("no file content/sprites/no_such_sprite.svg", LogType::Error));

    // The opening tag is left unfinished and ends in a space, so that each case can append its own
    // attributes and the closing bracket.
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:vorblen="urn:vorblen:sprite" )";
    struct Case {
        std::string svg;
        const char* error;
    };
    // Many cases stop right after the opening tag, and the error expected is still the one about
    // its attributes, not about the absent </svg>. In the border case the first and third numbers
    // lie on the same axis: 6 + 6 = 12 exceeds the 10 pixels there, though each alone would fit.
    // The case without a final bracket checks a tag that runs into the end of the text.
    const Case cases[] = {
        {"", "not an SVG document"},
        {"<html><body/></html>", "the document's root element is <html>, not <svg>"},
        {head + "><rect/></svg>", "the document has no size"},
        {head + R"(width="50%" height="10">)", "a size in % gives the picture no size of its own"},
        {head + R"(width="3em" height="10">)", "unknown unit 'em'"},
        {head + R"(width="0" height="10">)", "the width of the document must be positive"},
        {head + R"(width="100000" height="10">)", "larger than 8192 pixels"},
        {head + R"(width="10" height="10" vorblen:pixelsPerUnit="0">)", "vorblen:pixelsPerUnit must be positive"},
        {head + R"(width="10" height="10" vorblen:pixelsPerUnit="abc">)", "'abc' is not a list of numbers"},
        {head + R"(width="10" height="10" vorblen:pivot="0.5">)", "vorblen:pivot: expected 2 numbers, found 1"},
        {head + R"(width="10" height="10" vorblen:border="1 1 1 -1">)", "vorblen:border must not be negative"},
        {head + R"(width="10" height="10" vorblen:border="6 0 6 0">)", "the border is larger than the picture"},
        {head + R"(width="10" height="10" vorblen:filter="Smooth">)", "'Smooth' is not Point or Bilinear"},
        {head + R"(width="10" height="10" vorblen:scale="2">)", "unknown attribute vorblen:scale"},
        {head + R"(width="10" height=10>)", "the value of 'height' is not quoted"},
        {head + R"(width="10" height="10")", "the <svg> element is not closed"},
        {head + R"(viewBox="0 0 -1 1">)", "the viewBox must have a positive width and height"},
    };
    for (const Case& c : cases) {
        try {
            SvgSprite::FromText(c.svg, "inline", "inline.svg");
            // Reached only if FromText returns without throwing. ADD_FAILURE doesn't leave the
            // test, so the remaining cases still run. An exception of another type is not caught
            // below and would end the test as a failure.
            ADD_FAILURE() << "no error for " << c.svg;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // The prefix must come from the third argument, the file name, and not from the
            // sprite's name "inline".
            EXPECT_EQ(std::string(e.what()).rfind("inline.svg: ", 0), 0u) << e.what();
        }
    }
    // A size from the viewBox alone, in a document that starts with a comment.
    auto s = SvgSprite::FromText("<!-- a note -->" + head + R"(viewBox="0 0 6 3"><rect width="6" height="3" fill="#fff"/></svg>)",
                                 "boxed", "boxed.svg");
    ASSERT_TRUE(s);
    // With no width or height given, each viewBox unit becomes one pixel, so 6 by 3 units make a 6
    // by 3 picture. Pixel (5, 2) below is its top-right corner, which the rect must cover fully.
    EXPECT_EQ(s->rect.width, 6);
    EXPECT_EQ(s->rect.height, 3);
    EXPECT_TRUE(Is(SpritePixel(*s, 5, 2), 255, 255, 255, 255)) << Text(SpritePixel(*s, 5, 2));
}

TEST_F(RenderTest, AtlasPacksSpritesWithoutOverlapAndGivesLargeOnesTheirOwnTexture) {
    SpriteAtlas atlas;
    Texture2D small(30, 20), big(1500, 10);
    small.Fill(Color32(255, 0, 0, 255));
    std::vector<std::shared_ptr<Sprite>> sprites;
    // The same image is added 200 times, and each call must hand out a place of its own. Together
    // they take 200 * 30 * 20 = 120,000 pixels before padding, which has to fit on a single page.
    for (int i = 0; i < 200; ++i) sprites.push_back(atlas.Add(small, {0.5f, 0.5f}, 100, FilterMode::Bilinear));
    for (size_t i = 0; i < sprites.size(); ++i) {
        ASSERT_EQ(sprites[i]->texture, sprites[0]->texture);
        for (size_t j = i + 1; j < sprites.size(); ++j)
            ASSERT_FALSE(sprites[i]->rect.Overlaps(sprites[j]->rect)) << i << " and " << j;
    }
    // The count is taken before the large and the point-filtered images are added, since both of
    // those need further textures.
    EXPECT_EQ(atlas.pagesMade(), 1);
    // The image's edge is repeated into the padding so that filtering does not bleed.
    const Sprite& s0 = *sprites[0];
    // This reads one pixel to the left of the sprite, so even the first sprite can't start at
    // column 0 of its page. Bilinear filtering at the sprite's edge blends in such neighbours,
    // which is why they must repeat the edge colour.
    Color32 pad = s0.texture->GetPixel32(static_cast<int>(s0.rect.x) - 1, static_cast<int>(s0.rect.y));
    EXPECT_EQ(pad.r, 255);
    auto b = atlas.Add(big, {0.5f, 0.5f}, 100, FilterMode::Bilinear);
    EXPECT_NE(b->texture, sprites[0]->texture);
    // The texture is exactly as wide as the image, so a large image's own texture has no padding
    // at its sides.
    EXPECT_EQ(b->texture->width(), 1500);
    // Point-filtered sprites get pages of their own.
    auto p = atlas.Add(small, {0.5f, 0.5f}, 100, FilterMode::Point);
    EXPECT_NE(p->texture, sprites[0]->texture);
    // Pages die with their last sprite.
    std::weak_ptr<Texture2D> page = sprites[0]->texture;
    sprites.clear();
    EXPECT_TRUE(page.expired());
}

}  // namespace
}  // namespace vbtest
