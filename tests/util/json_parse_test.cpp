// The one parser of JSON from outside: depth limit, numbers beyond a double, syntax errors.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_parse.h"

namespace {

// The depth is the number of nested brackets: Arrays(2) gives "[[]]".
std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Objects(2) gives {"a":{"a":1}}. The innermost 1 is not a level of its own, so
// Objects(kMaxJsonDepth) must still parse.
std::string Objects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    return s + "1" + std::string(depth, '}');
}

struct Case {
    const char* name;
    std::string text;
    const char* error;  // null: it parses
};

// The same cases run for both tree types, the ordered vb::Json and the key-sorting nlohmann::json,
// so the limits cannot drift apart between them.
template <class J>
void CheckCases() {
    // 1e400 is beyond the largest double, about 1.8e308. The error names the place as a path from
    // the root: "/a/1/b" is key a, element 1, key b, and a number that is the whole text is at
    // "/".
    const Case cases[] = {
        {"plain", R"({"a": [1, 2.5, {"b": "c"}], "d": null})", nullptr},
        {"arrays at the limit", Arrays(vb::kMaxJsonDepth), nullptr},
        {"objects at the limit", Objects(vb::kMaxJsonDepth), nullptr},
        {"one level too deep", Arrays(vb::kMaxJsonDepth + 1), "values nested more than 1000 levels deep"},
        // Deep enough to overflow any recursive reader.
        {"arrays far too deep", Arrays(300000), "values nested more than 1000 levels deep"},
        {"objects far too deep", Objects(300000), "values nested more than 1000 levels deep"},
        {"huge number in a tree", R"({"a": [0, {"b": 1e400}]})", "/a/1/b: the number 1e400 is out of range"},
        {"huge negative number", "[1, -1e400]", "/1: the number -1e400 is out of range"},
        {"huge number alone", "1e400", "/: the number 1e400 is out of range"},
        {"trailing comma", R"({"a": 1,})", "not valid JSON: [json.exception.parse_error.101] parse error at line 1"},
        {"text after the value", "{} x", "not valid JSON"},
        {"empty", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a number, so the null check after a failure passes only if ParseJson itself
        // resets the output.
        J j = 5;
        std::string error;
        bool ok = vb::ParseJson(c.text, j, error);
        if (!c.error) {
            ASSERT_TRUE(ok) << error;
            // What is accepted can be copied and printed, which recurse once per level.
            J copy = j;
            EXPECT_EQ(copy.dump().size(), j.dump().size());
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(j.is_null()) << "nothing half-read is left";
    }
}

TEST(ParseJsonTest, RefusesTooDeepTextAndHugeNumbersWithTheirPlace) {
    CheckCases<vb::Json>();
    CheckCases<nlohmann::json>();
}

TEST(ParseJsonTest, KeepsValuesKeyOrderAndTypes) {
    vb::Json j;
    std::string error;
    // 18446744073709551615 is 2^64 - 1, which fits neither a signed 64-bit integer nor a double
    // exactly, so printing it unchanged shows that it was kept as unsigned. The key "z" comes
    // twice: its place is the first one's, its value the last one's, 3.
    ASSERT_TRUE(vb::ParseJson(R"({"z": 1, "a": [true, -2, 18446744073709551615, 0.5, "s"], "m": {}, "z": 3})", j, error));
    EXPECT_EQ(j.dump(), R"({"z":3,"a":[true,-2,18446744073709551615,0.5,"s"],"m":{}})")
        << "file order kept; a repeated key takes the last value, as nlohmann's own parser does";
    EXPECT_TRUE(j["a"][2].is_number_unsigned());
    EXPECT_TRUE(j["a"][3].is_number_float());
}

}  // namespace
