// Text labels. Fonts are TrueType files drawn with SDL_ttf; the built-in font ("LegacyRuntime.ttf",
// also "Arial.ttf" and "DejaVuSans") is DejaVu Sans, which covers Latin and Cyrillic.
//
// Text is the plain label kind, RichText the rich-text kind (white, size 36 by default); both
// understand the markup subset <b>, <i>, <color=#RRGGBB[AA]|name> and <size=N> when
// supportRichText is set. A tag that is not understood or not closed in order shows as written.
// The label is laid out in its rectangle (word wrap, alignment, line spacing) and drawn as one
// texture rendered at the pixel size it has on the target, so it stays sharp at any canvas scale.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace vb {

class Font : public Asset {
public:
    std::string regularPath, boldPath, italicPath, boldItalicPath;

    // DejaVu Sans, the engine's built-in font.
    static std::shared_ptr<Font> Builtin();
    // Closes every open font (the interface module does this at shutdown).
    static void CloseAll();
};

VB_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)
VB_ENUM(HorizontalWrapMode, Wrap, Overflow)
VB_ENUM(VerticalWrapMode, Truncate, Overflow)

class Text : public Graphic, public ILayoutElement {
    VB_COMPONENT(Text, Graphic)
public:
    Text();
    std::string text;
    std::shared_ptr<Font> font;  // null: the built-in font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Size the whole text needs without wrapping, and the height it needs at the current width.
    float preferredWidth();
    float preferredHeight();

    // The text without markup, as shown.
    std::string displayedText() const;

    void PopulateMesh(UIMesh& mesh, float pixelScale) override;
    float LayoutPreferredWidth() override { return preferredWidth(); }
    float LayoutPreferredHeight() override { return preferredHeight(); }

    VB_FIELDS(text, font, fontSize, fontStyle, lineSpacing, supportRichText, alignment, horizontalOverflow,
              verticalOverflow)

    // One run of text with one style.
    struct Run {
        std::string text;
        bool bold = false, italic = false;
        Color color;
        float size = 14;  // in canvas units
    };
    // Splits markup into runs (exposed for tests).
    static std::vector<Run> ParseMarkup(const std::string& text, bool rich, const Run& base);

    // Extra text shown after the text (the input field's caret), not part of `text`.
    std::string caretSuffix;

private:
    struct Placed {
        std::string text;
        int run;
        float x, y, w, h;  // pixels, y from the top of the block
        int line;
    };
    struct LayoutResult {
        std::vector<Placed> pieces;
        std::vector<float> lineWidths, lineTops, lineHeights;
        float width = 0, height = 0;  // of the block, pixels
    };
    LayoutResult Layout(float scale, float maxWidth, bool wrap, const std::vector<Run>& runs);
    // Screen pixels per local unit where the label is drawn (as its canvas shows it).
    float DrawScale() const;
    std::vector<Run> Runs() const;

    std::string meshKey_;
    std::shared_ptr<Texture2D> texture_;
    Rect textureRect_;  // local units
    std::string prefWidthKey_, prefHeightKey_;
    float prefWidth_ = 0, prefHeight_ = 0;
};

class RichText : public Text {
    VB_COMPONENT(RichText, Text)
public:
    RichText();
};

}  // namespace vb
