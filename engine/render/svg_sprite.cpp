/*
 * Turns SVG text into a sprite in the shared atlas, going over the same text twice. A small
 * scanner first reads just the root element's tag and turns its attributes into Settings;
 * SDL_image then draws the whole document at the size those Settings ask for. Load finds a file,
 * reads it and hands the text to FromText, which runs the two passes in that order because the
 * drawing needs the rounded size. No state is kept here between calls, and a problem found on the
 * way is thrown as a ContentError, so a caller gets a finished sprite or an exception.
 */
#include "engine/render/svg_sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/registration.h"
#include "engine/render/sprite_atlas.h"

namespace vb {

namespace {

// Being [[noreturn]], it lets callers go on without an else branch, and lets Length end on a call
// to it instead of a return value.
[[noreturn]] void Fail(const std::string& file, const std::string& message) {
    throw ContentError(file + ": " + message);
}

// The name keeps its namespace prefix as written; the value has its entities already decoded.
struct Attribute {
    std::string name, value;
};

// The four white space characters of XML. Unlike std::isspace it does not depend on the locale and
// accepts negative char values, which UTF-8 bytes can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Defined by what ends a name, so a colon and bytes of multi-byte characters count as part of it.
// ReadSettings relies on the colon staying in to match prefixes.
bool IsNameChar(char c) { return !IsSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\''; }

// Replaces the five named entities and numeric character references; others are left as written.
std::string DecodeEntities(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '&') {
            out += v[i];
            continue;
        }
        // Without a semicolon further on there can be no more references, so the rest is copied as
        // it stands.
        size_t semi = v.find(';', i);
        if (semi == std::string_view::npos) {
            out += v.substr(i);
            break;
        }
        std::string_view ent = v.substr(i + 1, semi - i - 1);
        static const std::pair<const char*, char> named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (auto& [n, c] : named)
            if (ent == n) {
                out += c;
                done = true;
            }
        // The size test keeps ent[1] in range for a bare "&#;".
        if (!done && ent.size() > 1 && ent[0] == '#') {
            bool hex = ent[1] == 'x' || ent[1] == 'X';
            std::string_view digits = ent.substr(hex ? 2 : 1);
            unsigned code = 0;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be used up to the last one, so "&#12z;" stays as written, as do
            // zero, values beyond the Unicode range and numbers that overflow. A valid example:
            // "&#xE9;" gives 0xE9, which takes the two-byte branch and becomes the bytes C3 A9.
            if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && code > 0 && code < 0x110000) {
                // UTF-8
                if (code < 0x80) out += static_cast<char>(code);
                else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else if (code < 0x10000) {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xF0 | (code >> 18));
                    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                done = true;
            }
        }
        if (!done) out += v.substr(i, semi - i + 1);
        // Continues after the semicolon; decoded text is not scanned again, so "&amp;lt;" becomes
        // "&lt;" and not "<".
        i = semi;
    }
    return out;
}

// The name and attributes of the document's first element (after the XML declaration, comments,
// processing instructions and the document type).
std::string ReadRootElement(std::string_view t, const std::string& file, std::vector<Attribute>& attrs) {
    // One index moves through the text for the whole function: first over the prologue, then over
    // the element's name, then over its attributes. It stops at the end of the opening tag, so the
    // content of the element is not checked here.
    size_t i = 0;
    // A UTF-8 byte order mark would otherwise fail the test for '<' below.
    if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    auto skipTo = [&](std::string_view end) {
        size_t e = t.find(end, i);
        if (e == std::string_view::npos) Fail(file, "not an SVG document (it ends inside its prologue)");
        i = e + end.size();
    };
    for (;;) {
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || t[i] != '<') Fail(file, "not an SVG document (no <svg> element at its start)");
        std::string_view rest = t.substr(i);
        // Comments must be tested before the general "<!" case, which they also match; their text
        // may hold brackets or '>' that would upset the bracket count.
        if (rest.substr(0, 4) == "<!--") {
            skipTo("-->");
        } else if (rest.substr(0, 2) == "<?") {
            skipTo("?>");
        } else if (rest.substr(0, 2) == "<!") {
            // <!DOCTYPE svg ... [ internal subset ]>
            int bracket = 0;
            // A '>' inside the internal subset does not end the document type. In <!DOCTYPE svg
            // [<!ENTITY a "b">]> the first '>' is met at depth 1 and passed over, the second at
            // depth 0 ends the loop.
            for (++i; i < t.size(); ++i) {
                if (t[i] == '[') ++bracket;
                else if (t[i] == ']') --bracket;
                else if (t[i] == '>' && bracket <= 0) break;
            }
            if (i >= t.size()) Fail(file, "not an SVG document (it ends inside its document type)");
            ++i;
        } else {
            break;
        }
    }
    ++i;  // '<'
    size_t nameStart = i;
    while (i < t.size() && IsNameChar(t[i])) ++i;
    std::string name(t.substr(nameStart, i - nameStart));
    if (name.empty()) Fail(file, "not an SVG document (no <svg> element at its start)");
    for (;;) {
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size()) Fail(file, "the <" + name + "> element is not closed");
        if (t[i] == '>' || t[i] == '/') break;
        size_t an = i;
        while (i < t.size() && IsNameChar(t[i])) ++i;
        std::string attr(t.substr(an, i - an));
        while (i < t.size() && IsSpace(t[i])) ++i;
        // A name must be followed by '=', with white space allowed around it. An empty name means
        // that a stray character such as a quote stands where an attribute should begin.
        if (attr.empty() || i >= t.size() || t[i] != '=')
            Fail(file, "malformed attribute" + (attr.empty() ? std::string() : " '" + attr + "'") + " of <" + name + ">");
        ++i;
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) Fail(file, "the value of '" + attr + "' is not quoted");
        char q = t[i++];
        // Only the same kind of quote closes the value, so the other kind may appear inside it.
        size_t ve = t.find(q, i);
        if (ve == std::string_view::npos) Fail(file, "the value of '" + attr + "' is not closed");
        attrs.push_back({attr, DecodeEntities(t.substr(i, ve - i))});
        i = ve + 1;
    }
    return name;
}

// Numbers separated by white space and/or commas, as SVG writes lists.
std::vector<float> Numbers(const std::string& text, const std::string& file, const std::string& what) {
    // Separators are skipped in runs, so "1, 2", "1 2" and "1,,2" all give two numbers. Empty text
    // gives an empty list without an error; NumbersOf is what insists on a count.
    std::vector<float> out;
    const char* p = text.data();
    const char* end = p + text.size();
    for (;;) {
        while (p < end && (IsSpace(*p) || *p == ',')) ++p;
        if (p >= end) break;
        float v = 0;
        auto r = std::from_chars(p, end, v);
        // std::from_chars also reads "inf" and "nan", so the finite check is needed to keep them
        // out of the settings.
        if (r.ec != std::errc() || !std::isfinite(v)) Fail(file, what + ": '" + text + "' is not a list of numbers");
        out.push_back(v);
        p = r.ptr;
        // A number has to end at a separator or at the end of the text, which refuses "10px" and
        // "1-2".
        if (p < end && !IsSpace(*p) && *p != ',') Fail(file, what + ": '" + text + "' is not a list of numbers");
    }
    return out;
}

std::vector<float> NumbersOf(const std::string& text, size_t count, const std::string& file, const std::string& what) {
    std::vector<float> v = Numbers(text, file, what);
    if (v.size() != count)
        Fail(file, what + ": expected " + std::to_string(count) + " numbers, found " + std::to_string(v.size()));
    return v;
}

// An SVG length in pixels (96 per inch, as SDL_image's reader counts them).
float Length(const std::string& text, const std::string& file, const std::string& what) {
    // Splits the text into a number and the unit after it, then multiplies by the unit's factor:
    // "12pt" is 12 * 96 / 72 = 16 pixels. Units are matched in lower case only. The sign is not
    // looked at here; Side refuses zero and negative sizes.
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && IsSpace(*p)) ++p;
    float v = 0;
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc() || !std::isfinite(v)) Fail(file, what + ": '" + text + "' is not a length");
    std::string unit(r.ptr, end);
    while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
    static const std::pair<const char*, float> units[] = {{"", 1}, {"px", 1}, {"pt", 96.0f / 72}, {"pc", 16},
                                                          {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f}, {"in", 96}};
    for (auto& [u, k] : units)
        if (unit == u) return v * k;
    if (unit == "%") Fail(file, what + ": a size in % gives the picture no size of its own; give it in pixels");
    Fail(file, what + ": unknown unit '" + unit + "' (px, pt, pc, mm, cm or in)");
}

int Side(float pixels, const std::string& file, const char* what) {
    // Written as a negation so that NaN would be refused too.
    if (!(pixels > 0)) Fail(file, std::string(what) + " of the document must be positive");
    if (pixels - 1e-3f > static_cast<float>(SvgSprite::kMaxSide))
        Fail(file, std::string(what) + " of the document is larger than " + std::to_string(SvgSprite::kMaxSide) + " pixels");
    // The thousandth taken off keeps rounding noise from unit conversion from adding a pixel:
    // 100.0005 gives 100, while 100.4 gives 101. The max covers sizes below that tolerance, which
    // would round to 0. The limit is checked first, so the cast to int stays in range.
    return std::max(1, static_cast<int>(std::ceil(pixels - 1e-3f)));
}

}  // namespace

SvgSprite::Settings SvgSprite::ReadSettings(std::string_view svg, const std::string& file) {
    std::vector<Attribute> attrs;
    std::string root = ReadRootElement(svg, file, attrs);
    // The comparison takes in the prefix, so a root written as <svg:svg> is refused.
    if (root != "svg") Fail(file, "the document's root element is <" + root + ">, not <svg>");

    // The prefix bound to our namespace (an editor may rename it).
    std::string prefix;
    // This needs its own pass because attributes using the prefix may stand before its
    // declaration. With xmlns:vb="urn:vorblen:sprite" the prefix becomes "vb:", and vb:pivot is
    // later read as the key pivot.
    for (const Attribute& a : attrs)
        if (a.name.rfind("xmlns:", 0) == 0 && a.value == kNamespace) prefix = a.name.substr(6) + ":";

    Settings s;
    // These point into attrs, which must not grow or change from here on. If a name occurs twice,
    // the later value wins.
    const std::string* width = nullptr;
    const std::string* height = nullptr;
    const std::string* viewBox = nullptr;
    for (const Attribute& a : attrs) {
        if (a.name == "width") width = &a.value;
        else if (a.name == "height") height = &a.value;
        else if (a.name == "viewBox") viewBox = &a.value;
        // Attributes outside the engine's namespace belong to SVG or to other tools and are
        // ignored. Without a declared prefix they all are, and the defaults of Settings stay.
        if (prefix.empty() || a.name.rfind(prefix, 0) != 0) continue;
        std::string key = a.name.substr(prefix.size());
        std::string what = "the attribute " + a.name;
        if (key == "pixelsPerUnit") {
            s.pixelsPerUnit = NumbersOf(a.value, 1, file, what)[0];
            if (!(s.pixelsPerUnit > 0)) Fail(file, what + " must be positive");
        } else if (key == "pivot") {
            auto v = NumbersOf(a.value, 2, file, what);
            // Not limited to 0..1, so a pivot may lie outside the picture.
            s.pivot = {v[0], v[1]};
        } else if (key == "border") {
            auto v = NumbersOf(a.value, 4, file, what);
            for (int k = 0; k < 4; ++k) {
                if (v[k] < 0) Fail(file, what + " must not be negative");
                s.border[k] = v[k];
            }
        } else if (key == "filter") {
            if (!ParseEnum(a.value, s.filter)) Fail(file, what + ": '" + a.value + "' is not Point or Bilinear");
        } else {
            // Within the engine's own namespace an unknown key is an error, so a misspelt setting
            // is reported instead of silently leaving the default.
            Fail(file, "unknown attribute " + a.name + " (pixelsPerUnit, pivot, border or filter)");
        }
    }

    float w = 0, h = 0;
    std::vector<float> box;
    // An explicit width or height wins over the viewBox, which fills in whichever is absent. A
    // viewBox of "0 0 32.5 16" alone gives a picture of 33 x 16 pixels.
    if (viewBox) {
        box = NumbersOf(*viewBox, 4, file, "the viewBox");
        if (!(box[2] > 0 && box[3] > 0)) Fail(file, "the viewBox must have a positive width and height");
    }
    if (width) w = Length(*width, file, "the width");
    else if (viewBox) w = box[2];
    if (height) h = Length(*height, file, "the height");
    else if (viewBox) h = box[3];
    // Tested before Side, which would otherwise report the untouched 0 as a size that is not
    // positive.
    if (!width && !viewBox) Fail(file, "the document has no size: give the <svg> element a width and height");
    if (!height && !viewBox) Fail(file, "the document has no size: give the <svg> element a width and height");
    s.width = Side(w, file, "the width");
    s.height = Side(h, file, "the height");
    // Compared with the rounded size. Borders that add up to exactly the width or height are
    // allowed and leave no middle part.
    if (s.border[0] + s.border[2] > static_cast<float>(s.width) || s.border[1] + s.border[3] > static_cast<float>(s.height))
        Fail(file, "the border is larger than the picture");
    return s;
}

// Expects width and height as ReadSettings leaves them, positive and within kMaxSide.
std::shared_ptr<Texture2D> SvgSprite::Rasterize(std::string_view svg, const Settings& s, const std::string& file) {
    // SDL reads straight from the caller's memory without copying it, so svg must stay alive until
    // the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) Fail(file, std::string("cannot read it: ") + SDL_GetError());
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, s.width, s.height);
    // The loader does not close the stream itself. Closing it before the result is tested covers
    // success and failure alike.
    SDL_RWclose(rw);
    if (!drawn) Fail(file, std::string("SDL_image could not draw it: ") + IMG_GetError());
    // RGBA32 means the byte order R, G, B, A on any machine, which is the layout of Texture2D. A
    // surface already in that format is used as it is, so rgba and drawn may be the same pointer.
    SDL_Surface* rgba = drawn->format->format == SDL_PIXELFORMAT_RGBA32
                            ? drawn
                            : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        // Fail throws, so the surface has to be freed before it.
        SDL_FreeSurface(drawn);
        Fail(file, std::string("cannot convert the picture: ") + SDL_GetError());
    }
    // The reader keeps the document's shape, so the picture may be a pixel short of the asked size;
    // the texture is the asked size and what is missing stays clear.
    auto tex = std::make_shared<Texture2D>(s.width, s.height);
    const int rows = std::min(rgba->h, s.height), cols = std::min(rgba->w, s.width);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the
    // texture's rows have no padding. Both store the top row first, so nothing is flipped.
    for (int y = 0; y < rows; ++y)
        std::memcpy(tex->mutableData() + static_cast<size_t>(y) * s.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(cols) * 4);
    // Frees the converted copy only if there is one; otherwise the surface would be freed twice.
    if (rgba != drawn) SDL_FreeSurface(rgba);
    SDL_FreeSurface(drawn);
    tex->set_filterMode(s.filter);
    // Writing through mutableData does not change the version, so this call is what marks the new
    // pixels for upload.
    tex->Apply();
    return tex;
}

std::shared_ptr<Sprite> SvgSprite::FromText(std::string_view svg, const std::string& name, const std::string& file) {
    Settings s = ReadSettings(svg, file);
    auto img = Rasterize(svg, s, file);
    auto sprite = SpriteAtlas::Shared().Add(*img, s.pivot, s.pixelsPerUnit, s.filter);
    if (!sprite) Fail(file, "no sprite could be made of it");
    // The atlas is given only the pixels, pivot, scale and filter, so the name and border are set
    // on the sprite it returns.
    sprite->name = name;
    for (int i = 0; i < 4; ++i) sprite->border[i] = s.border[i];
    return sprite;
}

std::string SvgSprite::FindFile(const std::string& name) {
    namespace fs = std::filesystem;
    // A name may include folders: "ui/button" finds sprites/ui/button.svg here. The search below
    // compares bare file names, so such a name can match only at this step.
    std::string direct = Resources::ContentPath("sprites/" + name + ".svg");
    std::error_code ec;
    if (fs::is_regular_file(direct, ec)) return direct;
    fs::path root = Resources::ContentPath("sprites");
    if (!fs::is_directory(root, ec)) return {};
    std::vector<std::string> hits;
    // Errors go to ec instead of being thrown; one met while stepping ends the search with the
    // files found so far.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".svg" && it->path().stem() == name)
            hits.push_back(it->path().string());
    }
    // Directory order is not specified, so sorting makes the choice repeatable: a/coin.svg is
    // taken before b/coin.svg.
    std::sort(hits.begin(), hits.end());
    return hits.empty() ? std::string() : hits.front();
}

std::shared_ptr<Sprite> SvgSprite::Load(const std::string& name) {
    std::string file = FindFile(name);
    if (file.empty()) throw ContentError("no file content/sprites/" + name + ".svg (nor one of that name below it)");
    // Binary mode hands the bytes over unchanged. An empty file passes this point and is refused
    // by ReadRootElement.
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), name, file);
}

namespace {
// Failures throw; the resource store logs them with the sprite's name.
std::shared_ptr<Asset> LoadSpriteAsset(const std::string& name) { return SvgSprite::Load(name); }
}  // namespace
VB_ASSET_LOADER(Sprite, LoadSpriteAsset);

}  // namespace vb
