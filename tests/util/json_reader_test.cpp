// The value-by-value JSON reader takes exactly the text the tree parser takes, reads the same
// values, and stops at the same limits.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/json_parse.h"
#include "engine/core/json_reader.h"

namespace {
using vb::JsonReader;

// The value the reader reads, as a tree, to compare with the parser's.
nlohmann::json Build(JsonReader& r) {
    // Peek only tells the kind; the call in the chosen case consumes the value. Build calls itself
    // once per nesting level, so the reader's depth limit also bounds this recursion.
    switch (r.Peek()) {
        case JsonReader::Kind::Object: {
            nlohmann::json o = nlohmann::json::object();
            r.BeginObject();
            // NextKey fills `k` and returns false at the end of the object. Assigning through o[k]
            // lets a repeated key take its last value, as the tree parser does.
            for (std::string k; r.NextKey(k);) o[k] = Build(r);
            return o;
        }
        case JsonReader::Kind::Array: {
            nlohmann::json a = nlohmann::json::array();
            r.BeginArray();
            while (r.NextElement()) a.push_back(Build(r));
            return a;
        }
        case JsonReader::Kind::String: return r.ReadString();
        case JsonReader::Kind::Number: {
            auto n = r.ReadNumberFull();
            // nlohmann compares integers and floats by numeric value, so the trees can be equal
            // even where one side holds a double and the other an integer.
            return n.isInteger ? nlohmann::json(n.integer) : nlohmann::json(n.value);
        }
        case JsonReader::Kind::Bool: return r.ReadBool();
        case JsonReader::Kind::Null: r.ReadNull(); return nullptr;
    }
    return nullptr;
}

// With a null `out` the value is skipped and no tree is built, which tests the reader's other path
// over the same text.
bool ReadAll(std::string_view text, nlohmann::json* out, std::string& error) {
    try {
        JsonReader r(text);
        if (out) *out = Build(r);
        else r.Skip();
        // The value alone is not the whole check: in "{} x" the object reads well, and it is
        // Finish that refuses the rest.
        r.Finish();
        return true;
    } catch (const JsonReader::Error& e) {
        error = e.what();
        return false;
    }
}

std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonReaderTest, ReadsWhatTheParserReadsAndRefusesTheRestWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // null: read
    };
    const Case cases[] = {
        {"plain", R"({"a": [1, -2.5e3, {"b": "c"}], "d": null, "e": true})", nullptr},
        {"escapes and UTF-8", R"(["\"\\\/\b\f\n\r\t", "\u00e9\u0416", "\ud83d\ude00", "Стена"])", nullptr},
        {"byte order mark", "\xEF\xBB\xBF{}", nullptr},
        {"tiny number reads as zero", "[1e-400, -0.0]", nullptr},
        {"at the depth limit", Arrays(vb::kMaxJsonDepth), nullptr},
        {"one level too deep", Arrays(vb::kMaxJsonDepth + 1), "values nested more than 1000 levels deep"},
        {"far too deep", Arrays(300000), "values nested more than 1000 levels deep"},
        {"huge number", "[0,\n 1e400]", "line 2, column 2: the number 1e400 is out of range"},
        {"huge without exponent", "[" + std::string(400, '9') + "]", "is out of range"},
        {"trailing comma", R"({"a": 1,})", "a key in quotes was expected"},
        {"trailing comma in a list", "[1,]", "a value was expected, not ']'"},
        {"leading zero", "[01]", "',' or ']' was expected"},
        {"bare point", "[1.]", "a digit was expected after '.'"},
        {"lone low surrogate", R"(["\udc00"])", "a low surrogate without a high one"},
        {"lone high surrogate", R"(["\ud800x"])", "a high surrogate without a low one"},
        {"overlong UTF-8", "[\"\xC0\xAF\"]", "not valid UTF-8"},
        {"encoded surrogate", "[\"\xED\xA0\x80\"]", "not valid UTF-8"},
        {"control character", "[\"a\nb\"]", "a control character inside a string"},
        {"text after the value", "{} x", "more text follows the value"},
        {"empty", "", "the text ends where a value was expected"},
        {"cut off", R"({"a": [1, 2)", "the text ends"},
        {"unquoted key", "{a: 1}", "a key in quotes was expected"},
        {"misspelt literal", "[nul]", "a value was expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error, parseError;
        nlohmann::json mine, theirs;
        bool ok = ReadAll(c.text, &mine, error);
        bool parsed = vb::ParseJson(c.text, theirs, parseError);
        // Compared before the expected error, so each case checks both that the two parsers agree
        // and that the verdict is the listed one.
        EXPECT_EQ(ok, parsed) << "the tree parser says: " << parseError;
        if (!c.error) {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(mine, theirs);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(JsonReaderTest, MutatedTextIsTakenOrRefusedAsTheParserDoesAndReadsTheSame) {
    const std::string corpus[] = {
        R"({"objects": [{"prefabName": "Wood_Cube", "position": {"x": 1.5, "y": -2, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0.7071068, "w": 0.7071068}, "blockDepth": 2}], "cameraPos": {"x": 0, "y": 3, "z": -10}, "cameraZoom": 8})",
        R"([true, false, null, "t\u00e9xt \"q\" \\", 0, -0, 12345678901234567890, 1E5, 2.5e-3, [], {}, [[{"a": [1]}]]])",
        "{\"Стена\": \"Кирпич\", \"emoji\": \"\xF0\x9F\x98\x80\", \"esc\": \"\\ud83d\\ude00\\n\"}",
    };
    // Bytes that JSON's grammar reacts to, with stray UTF-8 bytes and a control character, so that
    // edits often land near the border between valid and invalid. The picks use sizeof pieces - 1
    // to leave out the closing zero.
    const char pieces[] = "{}[]\",:-+.eE0123456789 \\u\ntfnal\x80\xC3\xA9\xED\xF4\x01";
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 rng(99);
    // The distribution includes both ends, hence n - 1. `n` must not be 0, or the range would wrap
    // around; the edit loop therefore stops once the text is empty.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int agreedOk = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s = corpus[i % 3];
        // Makes one to three edits: replace a byte, erase up to 5, insert one, or copy up to 20
        // from elsewhere in the text. Erasing near the end just takes what is left.
        for (int k = 1 + static_cast<int>(pick(3)); k > 0 && !s.empty(); --k) {
            size_t at = pick(s.size());
            switch (pick(4)) {
                case 0: s[at] = pieces[pick(sizeof pieces - 1)]; break;
                case 1: s.erase(at, 1 + pick(5)); break;
                case 2: s.insert(at, 1, pieces[pick(sizeof pieces - 1)]); break;
                case 3: s.insert(at, s.substr(pick(s.size()), 1 + pick(20))); break;
            }
        }
        std::string error, parseError;
        nlohmann::json mine, theirs;
        bool ok = ReadAll(s, &mine, error);
        bool parsed = vb::ParseJson(s, theirs, parseError);
        ASSERT_EQ(ok, parsed) << s << "\nreader: " << error << "\nparser: " << parseError;
        if (ok) {
            ASSERT_EQ(mine, theirs) << s;
            ++agreedOk;
        }
        std::string skipError;
        // Skip must check as strictly as reading does. If it passed over a bad string or number, a
        // text could be accepted or refused depending on which values the caller wanted.
        ASSERT_EQ(ReadAll(s, nullptr, skipError), ok) << "skipping takes the same text: " << s;
    }
    // Without this bound the loop could pass on refusals alone and never compare a value.
    EXPECT_GT(agreedOk, 1000) << "the mutations leave enough valid text to compare values";
}
