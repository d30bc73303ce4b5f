// File format: one JSON object, members sorted by key; the JSON type of a value is the entry's
// type (an integer number is an int, a number with a point or an exponent is a float, a string is a
// text):  { "Level": 3, "SoundVolume": 0.5, "push_install_date": "2025-01-31T14:05:09.0000000+03:00" }
#include "engine/core/prefs.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/format.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace vb {
namespace PlayerPrefs {

namespace {

using Value = std::variant<int, float, std::string>;

// The one in-memory state behind these functions. The ordered map gives the sorted keys of the
// file, and std::less<> lets a string_view be looked up without building a std::string first.
struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    // True while memory holds changes the file lacks. Load fills the values without setting it, so
    // a Save right after Open writes nothing.
    bool dirty = false;
};

Store& S() {
    static Store s;
    return s;
}

// Lets the JSON library do the escaping. With the replace handler, bytes that are not valid UTF-8
// become U+FFFD; the default handler would throw in the middle of a Save.
std::string Quote(std::string_view s) {
    return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A float's shortest text, kept recognisable as a float ("1" -> "1.0"). JSON has no NaN or
// infinity: those are written as null and read back as absent.
std::string FloatJson(float f) {
    if (!std::isfinite(f)) return "null";
    std::string t = ToText(f);
    // Without the point, a float 1 would be read back as the int 1, and GetFloat would then return
    // its default.
    if (t.find_first_of(".E") == std::string::npos) t += ".0";
    return t;
}

std::string Serialize(const Store& s) {
    std::string out = "{\n";
    size_t n = 0;
    for (const auto& [key, value] : s.values) {
        out += "  ";
        out += Quote(key);
        out += ": ";
        if (const int* i = std::get_if<int>(&value)) out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value)) out += FloatJson(*f);
        else out += Quote(std::get<std::string>(value));
        // A comma follows each entry but the last: with two entries n becomes 1 (comma), then 2
        // (none). An empty store gives just the two braces.
        out += ++n < s.values.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

void SetCorrupt(const std::string& path, const std::string& reason) {
    std::string aside = path + ".corrupt";
    std::string err;
    bool moved = Files::MoveReplacing(path, aside, &err);
    Debug::LogError("PlayerPrefs: the file " + path + " cannot be read (" + reason + "); " +
                    (moved ? "it was kept as " + aside : "it could not be moved aside: " + err) +
                    ". The preferences start from their defaults.");
}

void Load(Store& s) {
    // A missing file is a normal first start, so nothing is logged and the store stays empty.
    if (!Files::Exists(s.path)) return;
    std::optional<std::string> text = Files::ReadAllText(s.path);
    if (!text) {
        Debug::LogError("PlayerPrefs: the file " + s.path + " cannot be opened; the preferences start from their defaults.");
        return;
    }
    nlohmann::json j;
    std::string error;
    if (!ParseJson(*text, j, error)) {
        SetCorrupt(s.path, error);
        return;
    }
    if (!j.is_object()) {
        SetCorrupt(s.path, "the top level is not an object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Tested before is_number_integer, which is true for unsigned numbers as well. The parser
        // stores 3 as unsigned and -3 as signed, so both branches are needed. A number outside
        // int, such as 2147483648, does not reach the continue and ends at the warning below.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u <= 2147483647ull) { s.values[it.key()] = static_cast<int>(u); continue; }
        } else if (v.is_number_integer()) {
            auto i = v.get<int64_t>();
            if (i >= -2147483648ll && i <= 2147483647ll) { s.values[it.key()] = static_cast<int>(i); continue; }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // Checked as a double first, because casting a value beyond the float range is
            // undefined. 1e300 is therefore reported and ignored.
            if (std::fabs(d) <= FLT_MAX) { s.values[it.key()] = static_cast<float>(d); continue; }
        } else if (v.is_string()) {
            s.values[it.key()] = v.get<std::string>();
            continue;
        } else if (v.is_null()) {
            // Skipped without a warning, since FloatJson itself writes null for NaN and infinity.
            continue;
        }
        // Reached by numbers out of range, booleans, arrays and nested objects. The entry never
        // enters the map, so the next Save that writes drops it from the file.
        Debug::LogWarning("PlayerPrefs: " + s.path + ": the entry \"" + it.key() + "\" has no usable value and is ignored.");
    }
}

// T must be exactly one of the alternatives of Value. Writing an equal value of the same type
// leaves the store clean and spares a file write; an int 3 over a float 3.0 counts as a change,
// because get_if<int> gives null there.
template <class T>
void Set(std::string_view key, T value) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (const T* cur = std::get_if<T>(&it->second); cur && *cur == value) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    s.dirty = true;
}

template <class T>
const T* Get(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    // get_if gives null for an entry of another type, so callers see a missing key and a wrong
    // type alike. The pointer leads into the map and holds only until the entry is changed or
    // erased; the getters copy from it at once.
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void Open(const std::string& dataDir) {
    Store& s = S();
    s.values.clear();
    s.dirty = false;
    // Set before Load, which reads the path from the store. Values set in memory before Open were
    // cleared above and are not merged with the file.
    s.path = Files::Join(dataDir, "prefs.json");
    Load(s);
}

void Close() {
    // Has to come first: Save needs both the path and the values that are cleared below.
    Save();
    Store& s = S();
    s.values.clear();
    s.path.clear();
    s.dirty = false;
}

std::string FilePath() { return S().path; }

int GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}
void SetInt(std::string_view key, int value) { Set<int>(key, value); }

float GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}
void SetFloat(std::string_view key, float value) { Set<float>(key, value); }

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void SetString(std::string_view key, std::string_view value) { Set<std::string>(key, std::string(value)); }

// Looks at the key only, whatever the type: it is true for a text entry on which GetInt returns
// its default.
bool HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

void DeleteKey(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    // Deleting an absent key is no change and must not cause a write.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void DeleteAll() {
    Store& s = S();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Save() {
    Store& s = S();
    // Without a file the changes stay in memory and dirty stays as it is.
    if (s.path.empty()) return false;
    if (!s.dirty) return true;
    std::string err;
    if (!Files::WriteFileAtomic(s.path, Serialize(s), &err)) {
        Debug::LogError("PlayerPrefs: could not save " + s.path + ": " + err);
        return false;
    }
    // Cleared only after the write succeeded, so that a failed Save is tried again by the next
    // one.
    s.dirty = false;
    return true;
}

}  // namespace PlayerPrefs
}  // namespace vb
