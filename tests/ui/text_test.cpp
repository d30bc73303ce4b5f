// Markup of text labels and their built-in font.
#include <algorithm>
#include <cmath>

#include "engine/core/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/text_internal.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class TextTest : public uitest::UITest {};

// Writes runs as compact text so that a table row can state its expected result in one string.
// What equals the base style, white and size 10, is left out, so "[plain]" means that no style was
// changed. The markers come in a fixed order: b, i, colour, size, then the text.
std::string Describe(const std::vector<Text::Run>& runs) {
    std::string out;
    for (const Text::Run& r : runs) {
        out += "[";
        if (r.bold) out += "b ";
        if (r.italic) out += "i ";
        if (!(r.color == Color::white())) {
            // Compared as bytes, so an alpha of hex 80 reads as 128 and no float rounding shows up
            // in the expected text.
            Color32 c = Color32::From(r.color);
            out += "#" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                   std::to_string(c.a) + " ";
        }
        // This 10 has to equal base.size in MarkupSubset, or each unsized run would gain a size
        // marker.
        if (r.size != 10) out += "s" + std::to_string(static_cast<int>(r.size)) + " ";
        out += r.text + "]";
    }
    return out;
}

// Tags that are unclosed, unmatched, unknown or hold a bad value stay in the text as written, in a
// single run. For nested tags, "<b>a<color=#000000>b</color>c</b>" gives three runs: bold lasts
// through all of them, and the colour falls back to white after its closing tag.
TEST_F(TextTest, MarkupSubset) {
    Text::Run base;
    base.color = Color::white();
    base.size = 10;
    struct Case {
        const char* text;
        bool rich;
        const char* runs;
    } cases[] = {
        {"plain", true, "[plain]"},
        {"<b>bold</b> normal", true, "[b bold][ normal]"},
        {"<color=#ff0000>red</color>", true, "[#255,0,0,255 red]"},
        {"<color=#00ff0080>half</color>", true, "[#0,255,0,128 half]"},
        {"<color=yellow>y</color>", true, "[#255,255,0,255 y]"},
        {"<color=\"#0000ff\">q</color>", true, "[#0,0,255,255 q]"},
        {"<size=30>big</size>x", true, "[s30 big][x]"},
        {"<b>a<color=#000000>b</color>c</b>", true, "[b a][b #0,0,0,255 b][b c]"},
        {"<i>Курсив</i>", true, "[i Курсив]"},
        {"<b>unclosed", true, "[<b>unclosed]"},
        {"<u>unknown</u>", true, "[<u>unknown</u>]"},
        {"<color=#zzzzzz>bad</color>", true, "[<color=#zzzzzz>bad</color>]"},
        {"<size=-3>neg</size>", true, "[<size=-3>neg</size>]"},
        {"stray</b>", true, "[stray</b>]"},
        {"1 < 2 > 0", true, "[1 < 2 > 0]"},
        {"<b>off</b>", false, "[<b>off</b>]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(Text::ParseMarkup(c.text, c.rich, base)), c.runs) << c.text;
}

TEST_F(TextTest, BuiltinFontAndKinds) {
    auto f = Resources::Load<Font>("LegacyRuntime.ttf");
    ASSERT_TRUE(f);
    // The font is asked for by one name and found under another, so the path is what shows which
    // file is used.
    EXPECT_NE(f->regularPath.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(FaceOf(*f, 16, false, false), nullptr);
    EXPECT_NE(FaceOf(*f, 16, true, false), nullptr);

    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect("Label", canvas->transform(), {}, {300, 40});
    auto* rich = rt->gameObject()->AddComponent<RichText>();
    rich->text = "<b>Счёт</b>: 10";
    // Only the displayed text loses its tags.
    EXPECT_EQ(rich->displayedText(), "Счёт: 10");
    EXPECT_EQ(rich->color, Color::white());
    // The rich kind is found as a text label too, and told apart by its own type.
    EXPECT_EQ(rt->gameObject()->GetComponent<Text>(), rich);
    EXPECT_EQ(rt->gameObject()->GetComponent<RichText>(), rich);
    // Bold is wider than plain.
    float boldWidth = rich->preferredWidth();
    // The same characters as were displayed before, so the weight alone can account for a change
    // in width.
    rich->text = "Счёт: 10";
    EXPECT_LT(rich->preferredWidth(), boldWidth);
}

}  // namespace

namespace {

// Rows of the last frame, inside an element's screen rectangle, that hold bright pixels.
std::vector<bool> LitRows(RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);  // an overlay canvas: world units are screen pixels
    // Rounding outwards keeps pixels that the rectangle covers only in part.
    int x0 = static_cast<int>(std::floor(c[0].x)), x1 = static_cast<int>(std::ceil(c[2].x));
    // World y grows upwards and rows are counted from the top, hence the subtraction: on a screen
    // 720 high, an upper edge at y 400 gives row 320. Entry 0 of the result is therefore the top
    // row.
    int top = Screen::height() - static_cast<int>(std::ceil(c[2].y));
    int bottom = Screen::height() - static_cast<int>(std::floor(c[0].y));
    std::vector<bool> rows;
    for (int y = top; y < bottom; ++y) {
        std::vector<uint8_t> px = RenderSystem::Get()->ReadPixels(x0, y, x1 - x0, 1);
        bool lit = false;
        // Pixels take four bytes and only the first channel is looked at. That finds white text,
        // provided that the background stays at 128 or below.
        for (size_t i = 0; i < px.size(); i += 4) lit = lit || px[i] > 128;
        rows.push_back(lit);
    }
    return rows;
}

TEST_F(TextTest, LabelsSizedByALayoutShowEveryLineAtAnyCanvasScale) {
    // Font sizes are whole pixels on the screen, so a label drawn at 0.58 is measured there too:
    // measured at its nominal size it lost its only line (or the last of two) to truncation.
    for (float scale : {1.0f, 0.6f, 0.58f, 0.45f, 1.37f}) {
        SCOPED_TRACE(scale);
        Canvas* canvas = MakeCanvas("Canvas", 0);
        RectTransform* panel = MakeRect("Panel", canvas->transform(), {}, {400, 300});
        panel->set_localScale({scale, scale, 1});
        auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The layout sets both dimensions. With forced expansion off, a label gets no spare height
        // that could hide a measurement that came out too small.
        v->childControlWidth = v->childControlHeight = true;
        v->childForceExpandHeight = false;
        v->spacing = 10;
        auto label = [&](const char* name, const char* text) {
            // At 1 x 1 the text has no room, so it can only show if the layout resizes the label.
            RectTransform* rt = MakeRect(name, panel, {}, {1, 1});
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->text = text;
            // 22 * 0.58 is 12.76 and 22 * 0.45 is 9.9, so these scales do not land on whole
            // pixels.
            t->fontSize = 22;
            t->color = Color::white();
            return rt;
        };
        RectTransform* one = label("One", "Hello");
        RectTransform* two = label("Two", "Привет! Это сообщение видно, пока включён переключатель.");
        // LitRows reads the last frame, so the frame has to be drawn after both labels exist and
        // before either is examined.
        DrawFrame();
        std::vector<bool> rowsOne = LitRows(one);
        EXPECT_TRUE(std::count(rowsOne.begin(), rowsOne.end(), true) > 0) << "a one-line label shows";
        std::vector<bool> rowsTwo = LitRows(two);
        ASSERT_GT(rowsTwo.size(), 4u);
        // The text is expected to wrap into two lines, so each half of the rows stands for one
        // line. With an odd count the second half gets the extra row.
        size_t half = rowsTwo.size() / 2;
        EXPECT_TRUE(std::count(rowsTwo.begin(), rowsTwo.begin() + half, true) > 0) << "the first line shows";
        EXPECT_TRUE(std::count(rowsTwo.begin() + half, rowsTwo.end(), true) > 0) << "the second line shows";
        // Each scale builds its canvas in the same place, so the old one must be gone before the
        // next frame or its pixels could pass for the new labels.
        DestroyImmediate(canvas->gameObject());
    }
}

}  // namespace
