// Markup of text labels and their built-in font.
#include "engine/core/resources.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

class TextTest : public uitest::UITest {};

std::string Describe(const std::vector<Text::Run>& runs) {
    std::string out;
    for (const Text::Run& r : runs) {
        out += "[";
        if (r.bold) out += "b ";
        if (r.italic) out += "i ";
        if (!(r.color == Color::white())) {
            Color32 c = Color32::From(r.color);
            out += "#" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                   std::to_string(c.a) + " ";
        }
        if (r.size != 10) out += "s" + std::to_string(static_cast<int>(r.size)) + " ";
        out += r.text + "]";
    }
    return out;
}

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
    EXPECT_NE(f->regularPath.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(f->Get(16, false, false), nullptr);
    EXPECT_NE(f->Get(16, true, false), nullptr);

    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect("Label", canvas->transform(), {}, {300, 40});
    auto* rich = rt->gameObject()->AddComponent<RichText>();
    rich->text = "<b>Счёт</b>: 10";
    EXPECT_EQ(rich->displayedText(), "Счёт: 10");
    EXPECT_EQ(rich->color, Color::white());
    // The rich kind is found as a text label too, and told apart by its own type.
    EXPECT_EQ(rt->gameObject()->GetComponent<Text>(), rich);
    EXPECT_EQ(rt->gameObject()->GetComponent<RichText>(), rich);
    // Bold is wider than plain.
    float boldWidth = rich->preferredWidth();
    rich->text = "Счёт: 10";
    EXPECT_LT(rich->preferredWidth(), boldWidth);
}

}  // namespace
