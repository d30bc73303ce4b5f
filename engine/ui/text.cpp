/*
 * Turns a label's string into a textured quad. The string is parsed into runs of equal style, the
 * runs are laid out into lines of positioned pieces, and the pieces are rendered with SDL_ttf into
 * one texture that already contains the text colours. Preferred sizes use the same parsing and
 * layout at the same rounded pixel scale, so measuring and drawing agree. Opened font faces live
 * in a cache shared by all labels, and each label keeps its last measurements and texture under
 * string keys built from their inputs. Layout works in pixels with y down; results are divided by
 * the scale to return to local units.
 */
#include "engine/ui/text.h"
#include "engine/ui/text_internal.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace vb {

VB_REGISTER(Text);
VB_REGISTER(RichText);

namespace {

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Fills in all four style files, so FaceOf finds a real face for bold, italic and both together.
// The name stays the one asked for, since it is used in log messages and in the labels' cache
// keys.
std::shared_ptr<Font> MakeDejaVu(const std::string& name) {
    auto f = std::make_shared<Font>();
    f->name = name;
    f->regularPath = std::string(kDejaVuDir) + "DejaVuSans.ttf";
    f->boldPath = std::string(kDejaVuDir) + "DejaVuSans-Bold.ttf";
    f->italicPath = std::string(kDejaVuDir) + "DejaVuSans-Oblique.ttf";
    f->boldItalicPath = std::string(kDejaVuDir) + "DejaVuSans-BoldOblique.ttf";
    return f;
}

std::shared_ptr<Asset> LoadFont(const std::string& name) {
    // These names are tested before the content folder, so a content font with one of them is not
    // reached.
    static const char* builtinNames[] = {"LegacyRuntime.ttf", "Arial.ttf", "DejaVuSans", "DejaVuSans.ttf", "DejaVu Sans"};
    for (const char* n : builtinNames)
        if (name == n) return MakeDejaVu(name);
    // A font file of the content folder: content/fonts/<name> or <name>.ttf.
    for (std::string candidate : {name, name + ".ttf"}) {
        // The exact name is tried first, so a request that already ends in .ttf matches before a
        // second extension is added.
        std::string path = Resources::ContentPath("fonts/" + candidate);
        if (std::filesystem::is_regular_file(path)) {
            auto f = std::make_shared<Font>();
            f->name = name;
            // Only the regular path is set, which makes FaceOf use this file for whatever style is
            // requested.
            f->regularPath = path;
            return f;
        }
    }
    // Null tells the caller that the name is neither built in nor a file in the content folder.
    return nullptr;
}
VB_ASSET_LOADER(Font, LoadFont);

std::map<std::pair<std::string, int>, TTF_Font*>& OpenFonts() {
    // A function-local static is built on first use, so a font can be requested during the
    // start-up of other static objects.
    static std::map<std::pair<std::string, int>, TTF_Font*> m;
    return m;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColorValue(std::string v, Color& out) {
    // Strips one pair of matching quotes, so "red" in quotes and plain red are equal. The size
    // test keeps a lone quote from being matched with itself.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        if (h.size() != 6 && h.size() != 8) return false;
        // Alpha starts at 255 and is overwritten only by an eight-digit value. For #ff8000 the
        // loop stores 255, 128 and 0, giving roughly (1, 0.5, 0, 1).
        int b[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < h.size() / 2; ++i) {
            int hi = HexDigit(h[2 * i]), lo = HexDigit(h[2 * i + 1]);
            // Leaves before out is written, so a malformed value never changes the caller's
            // colour.
            if (hi < 0 || lo < 0) return false;
            b[i] = hi * 16 + lo;
        }
        out = Color(b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f);
        return true;
    }
    static const std::pair<const char*, Color> names[] = {
        {"red", Color(1, 0, 0)}, {"green", Color(0, 0.5f, 0)}, {"blue", Color(0, 0, 1)},
        {"white", Color(1, 1, 1)}, {"black", Color(0, 0, 0)}, {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)}, {"magenta", Color(1, 0, 1)}, {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)}, {"orange", Color(1, 0.65f, 0)}, {"lime", Color(0, 1, 0)},
    };
    // The comparison is case-sensitive: red is accepted and Red is not, in which case the whole
    // tag stays visible as text.
    for (auto& n : names)
        if (v == n.first) { out = n.second; return true; }
    return false;
}

// Length of the UTF-8 sequence starting with byte c.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte or invalid lead byte counts as one, so loops that step by this
    // length always advance.
    return 1;
}

}  // namespace

// ---- Font ----

std::shared_ptr<Font> Font::Builtin() {
    // One shared instance that lives until the program ends, so the raw pointer taken from it in
    // Layout and PopulateMesh stays valid.
    static std::shared_ptr<Font> f = MakeDejaVu("LegacyRuntime.ttf");
    return f;
}

// Returns an open face owned by the cache, or null when SDL_ttf cannot start or no file opens.
// Callers must not close it, and must not keep it across CloseAll.
TTF_Font* FaceOf(Font& font, int px, bool bold, bool italic) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    px = std::clamp(px, 1, 512);
    const std::string* path = &font.regularPath;
    // Picks the closest file that exists. Bold italic without a combined file falls to the bold
    // file, and a font with only a regular path ends there.
    if (bold && italic && !font.boldItalicPath.empty()) path = &font.boldItalicPath;
    else if (bold && !font.boldPath.empty()) path = &font.boldPath;
    else if (italic && !font.italicPath.empty()) path = &font.italicPath;
    auto key = std::make_pair(*path, px);
    auto& open = OpenFonts();
    auto it = open.find(key);
    if (it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path->c_str(), px);
    if (!f) {
        Debug::LogError("Font '" + font.name + "' could not be opened from " + *path + ": " + TTF_GetError());
        // A broken style file falls back to the regular face. The recursion ends after one step,
        // because the second call can only choose the regular path.
        if (path != &font.regularPath) return FaceOf(font, px, false, false);
        return nullptr;
    }
    // Styles without a file of their own are synthesised.
    int style = TTF_STYLE_NORMAL;
    // Paths are compared by address, meaning which member was chosen, not what it contains. A bold
    // italic request served by the bold file therefore gets only the italic style added.
    if (bold && path == &font.regularPath) style |= TTF_STYLE_BOLD;
    if (italic && path != &font.italicPath && path != &font.boldItalicPath) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    open[key] = f;
    return f;
}

void Font::CloseAll() {
    auto& open = OpenFonts();
    // Faces may be closed only while SDL_ttf is running, so this has to come before its shutdown.
    // Afterwards the entries are merely forgotten.
    if (TTF_WasInit())
        for (auto& kv : open) TTF_CloseFont(kv.second);
    open.clear();
}

// ---- markup ----

std::vector<Text::Run> Text::ParseMarkup(const std::string& s, bool rich, const Run& base) {
    // Scans once from left to right. Text collects in pending, cur is the style in force, and the
    // stack holds the style to return to at each closing tag.
    std::vector<Run> runs;
    struct Frame {
        enum Kind { Bold, Italic, Color, Size } kind;
        Run style;
    };
    std::vector<Frame> stack;
    Run cur = base;
    auto emit = [&](const std::string& t) {
        if (t.empty()) return;
        // Text that continues in an unchanged style joins the previous run, so a tag pair that
        // changes nothing does not split a word into extra pieces.
        if (!runs.empty() && runs.back().bold == cur.bold && runs.back().italic == cur.italic &&
            runs.back().color == cur.color && runs.back().size == cur.size) {
            runs.back().text += t;
            return;
        }
        Run r = cur;
        r.text = t;
        runs.push_back(std::move(r));
    };
    // A tag is taken only when its closing tag follows in order; otherwise it shows as text.
    auto closes = [&](size_t from, const std::string& name) {
        // Counts nested tags of the same name. In "<b>a<b>b</b>" the outer tag meets a second
        // opening, which uses up the only closing tag, so the outer one shows as text and just the
        // last b is bold.
        int depth = 0;
        std::string open = "<" + name, close = "</" + name + ">";
        for (size_t p = from; p < s.size(); ++p) {
            if (s.compare(p, close.size(), close) == 0) {
                if (depth == 0) return true;
                --depth;
            } else if (s.compare(p, open.size(), open) == 0 &&
                       (p + open.size() < s.size() && (s[p + open.size()] == '>' || s[p + open.size()] == '='))) {
                ++depth;
            }
        }
        return false;
    };
    std::string pending;
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            size_t end = s.find('>', i);
            if (end != std::string::npos) {
                std::string tag = s.substr(i + 1, end - i - 1);
                bool handled = false;
                if (!tag.empty() && tag[0] == '/') {
                    std::string name = tag.substr(1);
                    Frame::Kind k{};
                    bool known = true;
                    if (name == "b") k = Frame::Bold;
                    else if (name == "i") k = Frame::Italic;
                    else if (name == "color") k = Frame::Color;
                    else if (name == "size") k = Frame::Size;
                    else known = false;
                    // A closing tag counts only for the innermost open tag. In "<b><i>x</b></i>"
                    // the </b> finds italic on top and is shown as text.
                    if (known && !stack.empty() && stack.back().kind == k) {
                        // Pending text belongs to the style before the tag, and emit reads cur, so
                        // it must be flushed before cur changes.
                        emit(pending);
                        pending.clear();
                        cur = stack.back().style;
                        stack.pop_back();
                        handled = true;
                    }
                } else {
                    std::string name = tag, value;
                    if (size_t eq = tag.find('='); eq != std::string::npos) {
                        name = tag.substr(0, eq);
                        value = tag.substr(eq + 1);
                    }
                    // Starting from the current style makes nested tags add up: italic inside bold
                    // gives both.
                    Run next = cur;
                    Frame::Kind k{};
                    bool ok = false;
                    if (name == "b" && value.empty()) { next.bold = true; k = Frame::Bold; ok = true; }
                    else if (name == "i" && value.empty()) { next.italic = true; k = Frame::Italic; ok = true; }
                    else if (name == "color") { Color c; ok = ParseColorValue(value, c); next.color = c; k = Frame::Color; }
                    else if (name == "size") {
                        char* endp = nullptr;
                        float v = std::strtof(value.c_str(), &endp);
                        // The number must use up the whole value and be positive, so 24 is
                        // accepted while 24px, 0 and an empty value are not.
                        ok = !value.empty() && endp && *endp == '\0' && v > 0;
                        next.size = v;
                        k = Frame::Size;
                    }
                    // The search for the closing tag runs to the end of the string, so it is made
                    // only for a tag that is otherwise valid.
                    if (ok && closes(end + 1, name)) {
                        emit(pending);
                        pending.clear();
                        stack.push_back({k, cur});
                        cur = next;
                        handled = true;
                    }
                }
                if (handled) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // For a rejected tag only the '<' is taken as text, and scanning resumes right behind it.
        // In "a < b <b>c</b>" the first '<' pairs with the '>' of the real tag, yet that tag is
        // still found later.
        pending += s[i];
        ++i;
    }
    emit(pending);
    return runs;
}

// ---- Text ----

Text::Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

RichText::RichText() {
    color = Color::white();
    fontSize = 36;
}

std::vector<Text::Run> Text::Runs() const {
    Run base;
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    base.color = color;
    // A font size of zero or less is raised to 1, so there is always a usable size to measure
    // with.
    base.size = static_cast<float>(std::max(1, fontSize));
    std::vector<Run> runs = ParseMarkup(text, supportRichText, base);
    // The suffix is added after parsing and in the base style, so it can neither be read as markup
    // nor take on the style of the last tag.
    if (!caretSuffix.empty()) {
        Run c = base;
        c.text = caretSuffix;
        runs.push_back(c);
    }
    return runs;
}

// The string as the reader sees it: accepted tags are gone, rejected ones remain, and the caret
// suffix is included.
std::string Text::displayedText() const {
    std::string out;
    for (const Run& r : Runs()) out += r.text;
    return out;
}

// Works in three passes: split the runs into words, spaces and newlines; assign them to lines with
// x positions; then give each line its height and each piece its y. maxWidth and all results are
// in pixels at the given scale, with y growing down from the top of the block.
Text::LayoutResult Text::Layout(float scale, float maxWidth, bool wrap, const std::vector<Run>& runs) {
    LayoutResult out;
    Font* f = font ? font.get() : Font::Builtin().get();
    auto fontOf = [&](int run) {
        const Run& r = runs[static_cast<size_t>(run)];
        // Sizes become whole pixels only after scaling: 14 at scale 1.5 opens a 21 pixel face, and
        // 14 at 1.25 is 17.5, which rounds to 18.
        return FaceOf(*f, std::max(1, static_cast<int>(std::lround(r.size * scale))), r.bold, r.italic);
    };
    auto measure = [&](int run, const std::string& t) {
        int w = 0, h = 0;
        // A face that cannot be opened measures as zero wide, so layout still finishes.
        if (TTF_Font* ft = fontOf(run)) TTF_SizeUTF8(ft, t.c_str(), &w, &h);
        return static_cast<float>(w);
    };

    struct Seg {
        std::string text;
        int run;
        enum { Word, Space, Newline } kind;
    };
    std::vector<Seg> segs;
    for (size_t ri = 0; ri < runs.size(); ++ri) {
        const std::string& t = runs[ri].text;
        std::string word;
        for (size_t i = 0; i < t.size();) {
            char c = t[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!word.empty()) segs.push_back({word, static_cast<int>(ri), Seg::Word});
                word.clear();
                // A tab is treated as a single space, and a carriage return leaves no segment, so
                // Windows line ends give one line break.
                if (c == '\n') segs.push_back({"", static_cast<int>(ri), Seg::Newline});
                else if (c != '\r') segs.push_back({" ", static_cast<int>(ri), Seg::Space});
                ++i;
                continue;
            }
            size_t n = Utf8Len(static_cast<unsigned char>(c));
            word.append(t, i, n);
            i += n;
        }
        if (!word.empty()) segs.push_back({word, static_cast<int>(ri), Seg::Word});
    }

    struct Line {
        std::vector<Placed> pieces;
        float width = 0;
        int lastRun = 0;
    };
    std::vector<Line> lines(1);
    float x = 0;
    auto newLine = [&](int run) {
        // Both lines remember the run at the break. A line that stays empty, like the middle one
        // of "a\n\nb", takes its height from that run.
        lines.back().lastRun = run;
        lines.emplace_back();
        lines.back().lastRun = run;
        x = 0;
    };
    auto place = [&](const std::string& t, int run, float w) {
        lines.back().pieces.push_back({t, run, x, 0, w, 0, 0});
        x += w;
        lines.back().width = x;
    };
    size_t i = 0;
    while (i < segs.size()) {
        const Seg& s = segs[i];
        if (s.kind == Seg::Newline) {
            newLine(s.run);
            ++i;
            continue;
        }
        if (s.kind == Seg::Space) {
            // A space is not checked against maxWidth and may hang past the end of its line. The
            // following word then wraps and begins at x 0. Spaces after an explicit newline are
            // kept as indentation.
            float w = measure(s.run, " ");
            // Spaces count toward the line but never start a wrapped line.
            if (!(wrap && x == 0 && lines.size() > 1 && lines.back().pieces.empty() && i > 0 &&
                  segs[i - 1].kind != Seg::Newline)) {
                lines.back().pieces.push_back({" ", s.run, x, 0, w, 0, 0});
                x += w;
            }
            ++i;
            continue;
        }
        // A word: consecutive word segments (possibly of several runs).
        size_t j = i;
        // Word segments that touch are measured as one, so a word whose middle changes style is
        // not wrapped at the tag.
        float w = 0;
        std::vector<float> widths;
        while (j < segs.size() && segs[j].kind == Seg::Word) {
            widths.push_back(measure(segs[j].run, segs[j].text));
            w += widths.back();
            ++j;
        }
        // With 60 pixels used and a 50 pixel word in a width of 100, 110 is too much and the word
        // moves down. Requiring x > 0 avoids an empty line before a word that already starts one,
        // and the 0.01 absorbs rounding.
        if (wrap && x > 0 && x + w > maxWidth + 0.01f) newLine(segs[i].run);
        if (wrap && w > maxWidth + 0.01f) {
            // Too wide for a line of its own: break between characters.
            for (size_t k = i; k < j; ++k) {
                const std::string& t = segs[k].text;
                std::string chunk;
                for (size_t p = 0; p < t.size();) {
                    size_t n = Utf8Len(static_cast<unsigned char>(t[p]));
                    std::string next = chunk + t.substr(p, n);
                    // The chunk is measured again as a whole, since kerning can make it differ
                    // from the sum of its characters.
                    float nw = measure(segs[k].run, next);
                    // At least one character is accepted on each line, however narrow. With 10
                    // pixel characters and a width of 25, "abcde" breaks into ab, cd and e.
                    if (x + nw > maxWidth + 0.01f && (x > 0 || !chunk.empty())) {
                        if (!chunk.empty()) place(chunk, segs[k].run, measure(segs[k].run, chunk));
                        newLine(segs[k].run);
                        chunk = t.substr(p, n);
                    } else {
                        chunk = next;
                    }
                    p += n;
                }
                if (!chunk.empty()) place(chunk, segs[k].run, measure(segs[k].run, chunk));
            }
        } else {
            for (size_t k = i; k < j; ++k) place(segs[k].text, segs[k].run, widths[k - i]);
        }
        i = j;
    }

    // Vertical metrics.
    float top = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        float lineHeight = 0, ascent = 0;
        auto account = [&](int run) {
            if (TTF_Font* ft = fontOf(run)) {
                // The tallest run sets the line's height. Line spacing scales the distance to the
                // next line but not the ascent, so text stays at the top of its line.
                lineHeight = std::max(lineHeight, static_cast<float>(TTF_FontLineSkip(ft)) * lineSpacing);
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(ft)));
            }
        };
        if (!runs.empty()) {
            if (line.pieces.empty()) account(std::min<int>(line.lastRun, static_cast<int>(runs.size()) - 1));
            for (const Placed& p : line.pieces) account(p.run);
        }
        // Trailing spaces do not count toward the line's width.
        float width = 0;
        for (const Placed& p : line.pieces)
            if (p.text != " ") width = std::max(width, p.x + p.w);
        for (Placed& p : line.pieces) {
            TTF_Font* ft = fontOf(p.run);
            float a = ft ? static_cast<float>(TTF_FontAscent(ft)) : ascent;
            // Puts all pieces on a common baseline: in a line with ascents of 30 and 12, the
            // smaller piece moves down by 18.
            p.y = top + (ascent - a);
            p.h = ft ? static_cast<float>(TTF_FontHeight(ft)) : lineHeight;
            p.line = static_cast<int>(li);
            // Spaces have done their work once the x positions are fixed, so they are not passed
            // on for rendering.
            if (p.text != " ") out.pieces.push_back(p);
        }
        out.lineWidths.push_back(width);
        out.lineTops.push_back(top);
        out.lineHeights.push_back(lineHeight);
        out.width = std::max(out.width, width);
        top += lineHeight;
    }
    out.height = top;
    return out;
}

namespace {
// The pixel scale a label is rendered at: clamped, and in steps of 1/64 so that tiny changes of a
// transform do not render the text again.
float RoundedScale(float pixelScale) {
    // Zero, negative and NaN scales become 1. The lower bound also survives the rounding, so
    // callers can divide by the result. For example, 1.3 becomes 83/64, about 1.297.
    float scale = std::clamp(pixelScale > 0 ? pixelScale : 1.0f, 0.05f, 20.0f);
    return std::round(scale * 64.0f) / 64.0f;
}
}  // namespace

// Measures how many screen pixels one local unit covers, from the length of the transformed up
// vector. Without a rect or canvas there is nothing to measure against and 1 is used.
float Text::DrawScale() const {
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    if (!rt || !c) return 1;
    Vector3 up = rt->localToWorldMatrix().MultiplyVector(Vector3(0, 1, 0));
    float s = std::sqrt(up.x * up.x + up.y * up.y);  // an overlay's world units are screen pixels
    Canvas* root = c->rootCanvas();
    if (root && !root->isScreenOverlay()) {
        Camera* cam = root->eventCamera();
        if (!cam) cam = Camera::main();
        // An orthographic view shows twice orthographicSize world units over its height: 1080
        // pixels at size 5 make 108 pixels per unit.
        if (cam && cam->orthographicSize > 0) s *= static_cast<float>(cam->pixelHeight()) / (2 * cam->orthographicSize);
    }
    return RoundedScale(s);
}

// Preferred sizes are measured at the pixel size the label is drawn at (font sizes are whole
// pixels there, so a label measured at its nominal size could need more room than it gets).
float Text::preferredWidth() {
    float scale = DrawScale();
    // The separator keeps text and numbers apart; without it, "a1" at size 4 and "a" at size 14
    // would begin with the same characters.
    std::string key = text + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(static_cast<int>(fontStyle)) +
                      (supportRichText ? "r" : "p") + std::to_string(lineSpacing) + (font ? font->name : "") + '@' +
                      std::to_string(scale);
    if (key != prefWidthKey_) {
        // Laid out without wrapping, so the limit only has to be huge. Dividing by the scale gives
        // local units: 101 pixels at scale 1.5 are about 67.33 units.
        prefWidth_ = std::ceil(Layout(scale, 1e9f, false, Runs()).width) / scale;
        prefWidthKey_ = key;
    }
    return prefWidth_;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // When wrapping, the height depends on the rect's current width, so the width must be settled
    // before this is called. Without wrapping the key leaves the width out, and resizing does not
    // cause a new layout.
    float width = rt ? rt->rect().width : 0;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    float scale = DrawScale();
    std::string key = text + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(static_cast<int>(fontStyle)) +
                      (supportRichText ? "r" : "p") + std::to_string(lineSpacing) + (font ? font->name : "") +
                      (wrap ? "w" + std::to_string(width) : "o") + '@' + std::to_string(scale);
    if (key != prefHeightKey_) {
        // Rounding up happens in pixels, before the division, so the box is never a fraction of a
        // pixel too short: 18.7 becomes 19, then 19 / scale.
        prefHeight_ = std::ceil(Layout(scale, width * scale, wrap, Runs()).height) / scale;
        prefHeightKey_ = key;
    }
    return prefHeight_;
}

// Renders the text again only when the key changes; otherwise it just adds the quad for the
// texture it already has.
void Text::PopulateMesh(UIMesh& mesh, float pixelScale) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    float scale = RoundedScale(pixelScale);
    Color32 c = Color32::From(color);
    // Colour is part of the key because it is baked into the texture, so fading a label through
    // its colour renders it again at each step.
    std::string key = text + '\x1f' + caretSuffix + '\x1f' + std::to_string(fontSize) + ',' +
                      std::to_string(static_cast<int>(fontStyle)) + ',' + std::to_string(lineSpacing) + ',' +
                      (supportRichText ? "r" : "p") + std::to_string(static_cast<int>(alignment)) +
                      std::to_string(static_cast<int>(horizontalOverflow)) +
                      std::to_string(static_cast<int>(verticalOverflow)) + ',' + std::to_string(c.r) + ',' +
                      std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(c.a) + ',' +
                      std::to_string(scale) + ',' + std::to_string(r.width) + 'x' + std::to_string(r.height) +
                      (font ? font->name : "");
    if (key != meshKey_) {
        // Stored before rendering, so text that yields no texture is not tried again until the key
        // changes.
        meshKey_ = key;
        texture_.reset();
        std::vector<Run> runs = Runs();
        float W = r.width * scale, H = r.height * scale;
        LayoutResult lay = Layout(scale, W, horizontalOverflow == HorizontalWrapMode::Wrap, runs);
        // Lines that do not fit the height are dropped when truncating.
        size_t shown = lay.lineTops.size();
        if (verticalOverflow == VerticalWrapMode::Truncate) {
            // Stops at the first line that does not fit, with half a pixel of tolerance. Three
            // lines of 20 pixels in a height of 50 end at 20, 40 and 60, so two are shown.
            shown = 0;
            while (shown < lay.lineTops.size() && lay.lineTops[shown] + lay.lineHeights[shown] <= H + 0.5f) ++shown;
        }
        float blockH = shown > 0 ? lay.lineTops[shown - 1] + lay.lineHeights[shown - 1] : 0;
        int a = static_cast<int>(alignment);
        // Relies on the alignment values running row by row through a three by three grid. Value 5
        // is column 2 and row 1, which gives right aligned (1.0) and vertically centred (0.5).
        float hAlign = (a % 3) * 0.5f, vAlign = (a / 3) * 0.5f;
        // Negative when the block is taller than the rect, so overflowing centred text sticks out
        // equally at top and bottom.
        float yOff = (H - blockH) * vAlign;
        struct Out {
            // Points into lay.pieces, which must stay unchanged while outs is in use.
            const Placed* p;
            float x, y;
        };
        std::vector<Out> outs;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Placed& p : lay.pieces) {
            if (static_cast<size_t>(p.line) >= shown) continue;
            float xOff = (W - lay.lineWidths[static_cast<size_t>(p.line)]) * hAlign;
            // Whole pixel positions keep glyphs on the texture's pixel grid and make the later
            // integer offsets exact.
            Out o{&p, std::floor(p.x + xOff), std::floor(p.y + yOff)};
            outs.push_back(o);
            minX = std::min(minX, o.x);
            minY = std::min(minY, o.y);
            maxX = std::max(maxX, o.x + p.w + 2);
            maxY = std::max(maxY, o.y + p.h);
        }
        if (!outs.empty()) {
            int tw = std::max(1, static_cast<int>(std::ceil(maxX - minX)));
            int th = std::max(1, static_cast<int>(std::ceil(maxY - minY)));
            auto tex = std::make_shared<Texture2D>(tw, th);
            uint8_t* px = tex->mutableData();
            Font* f = font ? font.get() : Font::Builtin().get();
            for (const Out& o : outs) {
                const Run& run = runs[static_cast<size_t>(o.p->run)];
                TTF_Font* ft = FaceOf(*f, std::max(1, static_cast<int>(std::lround(run.size * scale))), run.bold, run.italic);
                // A piece that cannot be rendered is left out, and the others still appear.
                if (!ft) continue;
                // Drawn in white because only the coverage in the alpha channel is used; the run's
                // own colour is written below.
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(ft, o.p->text.c_str(), SDL_Color{255, 255, 255, 255});
                if (!glyphs) continue;
                // Fixes the pixel layout, so that alpha is in the top byte of each 32-bit value
                // read below.
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                if (!argb) continue;
                Color32 rc = Color32::From(run.color);
                int ox = static_cast<int>(o.x - minX), oy = static_cast<int>(o.y - minY);
                SDL_LockSurface(argb);
                for (int yy = 0; yy < argb->h; ++yy) {
                    int ty = oy + yy;
                    if (ty < 0 || ty >= th) continue;
                    // Rows are stepped by pitch, since a surface row may be padded beyond its
                    // visible width.
                    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + yy * argb->pitch);
                    for (int xx = 0; xx < argb->w; ++xx) {
                        int tx = ox + xx;
                        if (tx < 0 || tx >= tw) continue;
                        uint32_t alpha = (row[xx] >> 24) & 0xFF;
                        // Scales glyph coverage by the run's alpha: coverage 200 with alpha 128
                        // gives 25600 / 255, stored as 100.
                        uint8_t outA = static_cast<uint8_t>(alpha * rc.a / 255);
                        uint8_t* d = px + (static_cast<size_t>(ty) * tw + tx) * 4;
                        // Where the boxes of two pieces overlap, the more opaque pixel wins, so
                        // the transparent margin of one does not erase its neighbour's glyph.
                        if (outA > d[3]) {
                            d[0] = rc.r;
                            d[1] = rc.g;
                            d[2] = rc.b;
                            d[3] = outA;
                        }
                    }
                }
                SDL_UnlockSurface(argb);
                SDL_FreeSurface(argb);
            }
            tex->Apply();
            texture_ = tex;
            // The texture's place in local units (y up from the rect's bottom).
            float left = r.xMin() + minX / scale;
            // Turns the pixel offset from the top into local y. With yMax 50, minY 20 and scale 2
            // the top is at 40, and a texture 30 pixels high reaches down to 25.
            float topY = r.yMax() - minY / scale;
            textureRect_ = Rect(left, topY - th / scale, tw / scale, th / scale);
        }
    }
    // Empty text and text truncated to no lines leave no texture, so no quad is added.
    if (!texture_) return;
    mesh.texture = texture_;
    // Texture row 0 is the top of the text while local y points up, so v runs from 1 at the bottom
    // to 0 at the top. The vertex colour is white because the texels already contain the text
    // colour.
    mesh.AddQuad({textureRect_.xMin(), textureRect_.yMin()}, {textureRect_.xMax(), textureRect_.yMax()}, {0, 1}, {1, 0},
                 Color::white());
}

}  // namespace vb
