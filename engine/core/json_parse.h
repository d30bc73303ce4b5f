// Parsing JSON that comes from outside the program: content, maps, preferences, input scripts,
// answers from the network. Every reader of such text goes through ParseJson, or, for large files
// read value by value, through JsonReader (json_reader.h), which takes the same text within the same
// limits.
//
// nlohmann-json parses and destroys values without recursion, but copying, comparing and printing
// a value recurse once per level, and so does any code walking the tree. A file nested a few hundred
// thousand levels deep would overflow the stack there, so such text is refused while it is read,
// before a value exists. The limit lies far above what real files need: object trees of content are
// at most 256 objects high, two JSON levels each.
//
// The error is the reason only; callers put the file's name in front:
//   "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 9: ..."
//   "/children/0/position/0: the number 1e400 is out of range"   (beyond a double)
//   "values nested more than 1000 levels deep"
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/reflection.h"

namespace vb {

constexpr int kMaxJsonDepth = 1000;

// False with `error` set when `text` is not one whole JSON value within the limits; `out` is then
// left null.
bool ParseJson(std::string_view text, Json& out, std::string& error);
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace vb
