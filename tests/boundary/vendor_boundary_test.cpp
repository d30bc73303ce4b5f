// The vendor boundary: game/ and sdk/ see only the engine's public headers, and no Box2D, SDL,
// OpenAL, libcurl or FFmpeg header, type or call reaches them, directly or through a public engine
// header. Engine-private headers end in "_internal.h" (docs/engine-layout.md).
//
// The scan reads the source tree; the same scan over small made-up trees shows it catches each kind
// of breach and lets the engine's own sources, comments and texts be.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace vbtest {
namespace {

// Include paths of the vendor libraries.
constexpr std::string_view kVendorIncludes[] = {
    "SDL",          "box2d/",       "AL/",          "curl/",       "libavcodec/",   "libavformat/",
    "libavutil/",   "libswscale/",  "libswresample/", "libavfilter/", "libavdevice/",
};

// Identifier prefixes of the vendor libraries' functions, types and constants.
constexpr std::string_view kVendorPrefixes[] = {
    "SDL_",  "IMG_",     "TTF_",     "AL_",  "ALC_",     "curl_",   "CURL",    "av_",     "avcodec_",
    "avformat_", "avio_", "avutil_", "avfilter_", "avdevice_", "sws_", "swr_", "AV_", "AVERROR",
};

// substr clamps the length, so an identifier shorter than the prefix compares unequal instead of
// throwing: "SD" does not start with "SDL_".
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The cast keeps isalnum defined for bytes above 127, which are negative where char is signed, as
// in UTF-8 text.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Whether an identifier belongs to a vendor library. `call`: it is followed by "(".
bool IsVendorIdentifier(std::string_view id, bool call) {
    // A prefix match is enough whether or not the identifier is called, so SDL_Texture as a type
    // counts as much as SDL_Delay(3).
    for (std::string_view p : kVendorPrefixes)
        if (StartsWith(id, p)) return true;
    // Reading past the end gives '\0', which is neither a letter nor '_'. Short names therefore
    // fail the tests below without a length check: "b2" has no third character, and "AVG" has no
    // lower-case fourth one.
    auto at = [&](size_t i) { return i < id.size() ? id[i] : '\0'; };
    // Box2D: b2Vec2, b2World, b2_pi.
    if (StartsWith(id, "b2") && (IsUpper(at(2)) || at(2) == '_')) return true;
    // OpenAL calls (alSourcePlay, alcOpenDevice) and types (ALuint, ALCdevice).
    if (call && StartsWith(id, "alc") && IsUpper(at(3))) return true;
    // Both conditions are needed to spare ordinary words: `alpha` is not called, and `allow(` and
    // `albedo(` are called but have a small third letter.
    if (call && StartsWith(id, "al") && IsUpper(at(2))) return true;
    // ALuint leaves "uint" and ALCdevice leaves "device" to be all small letters; ALIGN leaves
    // "IGN" and is not a type.
    if (StartsWith(id, "AL")) {
        // The C of ALC is skipped as part of the prefix, since it would otherwise fail the
        // small-letters test.
        size_t i = at(2) == 'C' ? 3 : 2;
        // The size test matters for a bare "AL" or "ALC": all_of over an empty range is true and
        // would report them.
        if (i < id.size() && std::all_of(id.begin() + static_cast<long>(i), id.end(), IsLower)) return true;
    }
    // FFmpeg types: AVFrame, AVCodecContext, SwsContext.
    if (StartsWith(id, "AV") && IsUpper(at(2)) && IsLower(at(3))) return true;
    if ((StartsWith(id, "Sws") || StartsWith(id, "Swr")) && IsUpper(at(3))) return true;
    return false;
}

// The text with comments and string and character literals blanked out; line breaks stay.
std::string StripCommentsAndLiterals(const std::string& s) {
    // The scan reads s and blanks only the copy, so what is already blanked cannot change how
    // later text is read. Both strings keep the same length, and ScanFile relies on equal columns
    // and line breaks in the two.
    std::string out = s;
    size_t i = 0, n = s.size();
    // Ends beyond the text are tolerated, and a line break inside a block comment or raw string
    // survives so that later line numbers stay right.
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        if (s.compare(i, 2, "//") == 0) {
            // The comment stops before its line break, or at the end of the text if the last line
            // has none.
            size_t e = s.find('\n', i);
            e = e == std::string::npos ? n : e;
            blank(i, e);
            i = e;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t e = s.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (s[i] == '"' && i > 0 && s[i - 1] == 'R' && (i < 2 || !IsIdentChar(s[i - 2]) || s[i - 2] == '8' ||
                                                                  s[i - 2] == 'u' || s[i - 2] == 'U' || s[i - 2] == 'L')) {
            // A raw string has no escapes and may hold quotes, so it ends only at ")", its
            // delimiter and a quote. For R"x(a"b)x" the delimiter is x and close becomes )x". This
            // branch must come before the ordinary quote branch, which would stop at the inner
            // quote.
            size_t open = s.find('(', i);
            std::string close = ")" + s.substr(i + 1, open == std::string::npos ? 0 : open - i - 1) + "\"";
            size_t e = open == std::string::npos ? n : s.find(close, open);
            e = e == std::string::npos ? n : e + close.size();
            blank(i, e);
            i = e;
        } else if (s[i] == '"' || s[i] == '\'') {
            // A quote after a number is a digit separator (1'000), not a character literal.
            if (s[i] == '\'' && i > 0 && IsIdentChar(s[i - 1])) {
                // b walks back to the start of the word before the quote. In 1'000 that is the
                // digit 1, so the quote is stepped over; in L'x' it is the letter L, and the quote
                // opens a character literal.
                size_t b = i;
                while (b > 0 && IsIdentChar(s[b - 1])) --b;
                if (std::isdigit(static_cast<unsigned char>(s[b]))) {
                    ++i;
                    continue;
                }
            }
            char q = s[i];
            // The literal ends at its own kind of quote or at the end of the line, so an unclosed
            // quote cannot swallow the rest of the file. A backslash takes the next character with
            // it, which keeps \" from closing the string.
            size_t e = i + 1;
            while (e < n && s[e] != q && s[e] != '\n') e += s[e] == '\\' ? 2 : 1;
            // One more step covers the closing quote. The minimum is needed because a backslash as
            // the last character moves e past the end.
            e = std::min(n, e + 1);
            blank(i, e);
            i = e;
        } else {
            ++i;
        }
    }
    return out;
}

// The test below joins the two parts with ": " and compares the result with its expected text, so
// their wording is part of what is tested.
struct Finding {
    std::string where;  // "path:line"
    std::string what;
};

enum class FileKind { Client, PublicEngineHeader, Other };

// game/ and sdk/ are clients of the engine; engine/ headers not ending in _internal.h are public.
FileKind KindOf(const std::string& rel) {
    fs::path p(rel);
    std::string ext = p.extension().string();
    bool source = ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".cxx" || ext == ".inl";
    if (!source) return FileKind::Other;
    // Clients are settled before the "_internal" test, so a header in game/ is scanned whatever
    // its name ends in.
    if (StartsWith(rel, "game/") || StartsWith(rel, "sdk/")) return FileKind::Client;
    std::string stem = p.stem().string();
    // The length test comes first because size() - 9 is unsigned: for a shorter stem it would wrap
    // round and compare would throw. "sprite_internal" passes, "sprite" does not.
    bool internal = stem.size() >= 9 && stem.compare(stem.size() - 9, 9, "_internal") == 0;
    // Engine sources and .inl files fall through to Other and are not scanned.
    if (StartsWith(rel, "engine/") && (ext == ".h" || ext == ".hpp") && !internal) return FileKind::PublicEngineHeader;
    return FileKind::Other;
}

bool IsPrivateEngineHeader(std::string_view inc) {
    // 11 is the length of "_internal.h"; the size test keeps the unsigned subtraction from
    // wrapping for shorter paths.
    return StartsWith(inc, "engine/") && inc.size() >= 11 && inc.substr(inc.size() - 11) == "_internal.h";
}

// Walks the raw and the stripped text side by side. The stripped line decides what is code, so a
// commented-out #include is ignored; the raw line supplies the include path, because stripping
// blanks a quoted path like any other string.
void ScanFile(const std::string& rel, const std::string& text, FileKind kind, std::vector<Finding>& out) {
    const std::string who = kind == FileKind::Client ? "" : "public engine header ";
    std::string code = StripCommentsAndLiterals(text);
    std::istringstream raw(text), stripped(code);
    std::string line, sline;
    // Both streams have the same line breaks, so one counter, starting at 1, serves both.
    for (int no = 1; std::getline(raw, line) && std::getline(stripped, sline); ++no) {
        std::string where = rel + ":" + std::to_string(no);
        size_t h = sline.find_first_not_of(" \t");
        if (h != std::string::npos && sline[h] == '#') {
            // Blanks around the # are allowed. In "  #  include <box2d/b2_body.h>" h is 2 and d is
            // 5.
            size_t d = sline.find_first_not_of(" \t", h + 1);
            if (d != std::string::npos && sline.compare(d, 7, "include") == 0) {
                // A column found in the stripped line is used on the raw one; 7 steps over the
                // word "include".
                size_t a = line.find_first_of("<\"", d + 7);
                size_t b = a == std::string::npos ? a : line.find_first_of(">\"", a + 1);
                // An include without a quoted or bracketed path, such as one naming a macro, has
                // nothing to compare and is passed over.
                if (b == std::string::npos) continue;
                std::string inc = line.substr(a + 1, b - a - 1);
                std::string shown = line[a] == '<' ? "<" + inc + ">" : "\"" + inc + "\"";
                for (std::string_view v : kVendorIncludes)
                    if (StartsWith(inc, v)) out.push_back({where, who + "includes vendor header " + shown});
                if (IsPrivateEngineHeader(inc)) out.push_back({where, who + "includes engine-private header " + shown});
                // Leaving the line here keeps the path out of the identifier scan: <SDL_image.h>
                // would otherwise be reported a second time as the identifier SDL_image. Other
                // directives, such as #define, do go on to that scan.
                continue;
            }
        }
        for (size_t i = 0; i < sline.size();) {
            if (!IsIdentChar(sline[i]) || (i > 0 && IsIdentChar(sline[i - 1]))) {
                ++i;
                continue;
            }
            size_t e = i;
            while (e < sline.size() && IsIdentChar(sline[e])) ++e;
            std::string id = sline.substr(i, e - i);
            // Blanks before the bracket do not hide a call, so "alSourcePlay (s)" counts as one.
            size_t next = sline.find_first_not_of(" \t", e);
            bool call = next != std::string::npos && sline[next] == '(';
            if (!std::isdigit(static_cast<unsigned char>(id[0])) && IsVendorIdentifier(id, call))
                out.push_back({where, who + "uses vendor API " + id});
            // Jumping over the whole identifier gives one finding for each use, so a name used
            // twice on a line is listed twice.
            i = e;
        }
    }
}

// Every breach of the boundary under `root` (the repository, or a tree laid out like it).
std::vector<Finding> ScanTree(const fs::path& root) {
    std::vector<Finding> out;
    std::vector<std::string> files;
    // Folders beside these three, such as tests/ and app/, are not walked at all, so vendor use
    // there is no breach.
    for (const char* top : {"engine", "game", "sdk"}) {
        std::error_code ec;
        // A missing folder is skipped, which lets a made-up tree hold a single file.
        if (!fs::is_directory(root / top, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root / top, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
        FileKind kind = KindOf(rel);
        if (kind == FileKind::Other) continue;
        std::ifstream in(root / rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        ScanFile(rel, ss.str(), kind, out);
    }
    return out;
}

// The parameter hides the filesystem alias fs within this function.
std::string Describe(const std::vector<Finding>& fs) {
    std::string s;
    for (const Finding& f : fs) s += "  " + f.where + ": " + f.what + "\n";
    return s;
}

// Owns a new temporary directory and deletes it with all its content at the end of the scope.
// Copying is disabled because two owners would delete the same directory.
class ScratchTree {
public:
    ScratchTree() {
        // mkdtemp replaces the X's in place, so it needs a writable string, and tmpl holds the
        // real name only after the call. On failure root_ stays empty, which the test asserts
        // against before writing.
        std::string tmpl = (fs::temp_directory_path() / "vb-boundary-XXXXXX").string();
        root_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~ScratchTree() {
        std::error_code ec;
        // The error_code form does not throw on a failed removal, as an exception leaving a
        // destructor would end the program.
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories((root_ / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // ScanTree reads it.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(VendorBoundary, SourceTreeKeepsIt) {
    fs::path root = VB_SOURCE_ROOT;
    // ScanTree skips missing folders, so with a wrong root it would find nothing and the test
    // would pass without checking anything.
    ASSERT_TRUE(fs::is_directory(root / "engine")) << root;
    std::vector<Finding> found = ScanTree(root);
    EXPECT_TRUE(found.empty()) << "vendor boundary breached:\n" << Describe(found);
}

TEST(VendorBoundary, CatchesEachKindOfBreach) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;  // where and what of the one finding; "" when the file is fine
    };
    const Case cases[] = {
        // Vendor headers and engine-private headers in the game and the stand-ins.
        {"game/world/Crate.cpp", "#include \"engine/core/log.h\"\n#include <SDL.h>\n",
         "game/world/Crate.cpp:2: includes vendor header <SDL.h>"},
        {"game/world/Crate.h", "#pragma once\n  #  include <box2d/b2_body.h>\n",
         "game/world/Crate.h:2: includes vendor header <box2d/b2_body.h>"},
        {"sdk/ads/Ads.cpp", "#include \"engine/physics/physics_world_internal.h\"\n",
         "sdk/ads/Ads.cpp:1: includes engine-private header \"engine/physics/physics_world_internal.h\""},
        // Vendor calls and types.
        {"game/world/Fuse.cpp", "void Fuse::Burn() {\n    SDL_Delay(3);\n}\n", "game/world/Fuse.cpp:2: uses vendor API SDL_Delay"},
        {"game/world/Wheel.cpp", "b2Vec2 v(1, 2);\n", "game/world/Wheel.cpp:1: uses vendor API b2Vec2"},
        {"game/world/Horn.cpp", "void Play(unsigned s) { alSourcePlay (s); }\n",
         "game/world/Horn.cpp:1: uses vendor API alSourcePlay"},
        {"game/world/Horn.h", "ALuint source;\n", "game/world/Horn.h:1: uses vendor API ALuint"},
        {"sdk/net/Fetch.cpp", "auto* h = curl_easy_init();\n", "sdk/net/Fetch.cpp:1: uses vendor API curl_easy_init"},
        {"sdk/video/Clip.cpp", "\nAVFrame* f = nullptr;\n", "sdk/video/Clip.cpp:2: uses vendor API AVFrame"},
        {"sdk/video/Scale.cpp", "int r = sws_scale(c);\n", "sdk/video/Scale.cpp:1: uses vendor API sws_scale"},
        // Public engine headers.
        {"engine/audio/voice.h", "#pragma once\n#include <AL/al.h>\n",
         "engine/audio/voice.h:2: public engine header includes vendor header <AL/al.h>"},
        {"engine/render/sprite.h", "#pragma once\n#include \"engine/render/sprite_internal.h\"\n",
         "engine/render/sprite.h:2: public engine header includes engine-private header "
         "\"engine/render/sprite_internal.h\""},
        {"engine/physics/body.h", "class b2Body;\n", "engine/physics/body.h:1: public engine header uses vendor API b2Body"},
        // Allowed: the engine's private headers and sources, comments, texts, look-alike names,
        // and folders outside the boundary.
        {"engine/render/sprite_internal.h", "#include <SDL.h>\nSDL_Texture* texture;\n", ""},
        {"engine/render/sprite.cpp", "#include <SDL.h>\nvoid F() { SDL_Delay(1); }\n", ""},
        {"game/world/Quiet.cpp",
         "// SDL_Delay(1) is not called here; nor /* b2Vec2 */ this\n"
         "const char* k = \"SDL_VIDEODRIVER\"; char c = '\"'; auto r = R\"(b2World)\";\n",
         ""},
        {"game/world/Names.cpp",
         "#include \"engine/physics/rigidbody2d.h\"\nint n = 1'000; float alpha = 0; int b2 = 0;\n"
         "void allow() {} int AVG = 0; int ALIGN = 1; float albedo(float);\n",
         ""},
        {"tests/physics/body_test.cpp", "#include <box2d/b2_body.h>\nb2Body* b;\n", ""},
        {"app/main.cpp", "#include <SDL.h>\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchTree tree;
        // An empty root would make Write use paths relative to the working directory.
        ASSERT_FALSE(tree.root().empty());
        tree.Write(c.file, c.text);
        std::vector<Finding> found = ScanTree(tree.root());
        if (*c.expected == '\0') {
            EXPECT_TRUE(found.empty()) << Describe(found);
        } else {
            // Exactly one finding is required, which also catches a breach reported twice and
            // makes found[0] valid.
            ASSERT_EQ(found.size(), 1u) << Describe(found);
            EXPECT_EQ(found[0].where + ": " + found[0].what, c.expected);
        }
    }
}

}  // namespace
}  // namespace vbtest
