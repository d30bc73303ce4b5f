// Interim implementations of the utilities, replaced when the full versions land.
#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <random>

#include "engine/core/format.h"
#include "engine/core/localization.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"

namespace vb {

namespace {
// Both integers and strings are kept here as text. std::less<> lets find() take a string_view
// directly, without building a std::string for each lookup.
std::map<std::string, std::string, std::less<>> g_prefs;
// Seeded with the engine's default until InitState is called, so a run that never seeds it gets
// the same sequence each time. All the Random functions draw from this one generator, so an extra
// draw in one place shifts the results everywhere after it.
std::mt19937_64 g_rng;
bool g_quiet = false;
// Above zero while the log handlers run; Write checks it to keep a handler that logs from calling
// the handlers again.
int g_logDepth = 0;
}  // namespace

// The path is ignored: opening just empties the map, and since Save and Close do nothing, values
// last no longer than the process.
void PlayerPrefs::Open(const std::string&) { g_prefs.clear(); }
void PlayerPrefs::Close() {}
// The default is used only for a missing key. A key that holds text which is no number gives 0,
// because that is what atoi returns for it.
int PlayerPrefs::GetInt(std::string_view k, int d) {
    auto it = g_prefs.find(k);
    return it == g_prefs.end() ? d : std::atoi(it->second.c_str());
}
void PlayerPrefs::SetInt(std::string_view k, int v) { g_prefs[std::string(k)] = std::to_string(v); }
std::string PlayerPrefs::GetString(std::string_view k, std::string_view d) {
    auto it = g_prefs.find(k);
    return it == g_prefs.end() ? std::string(d) : it->second;
}
void PlayerPrefs::SetString(std::string_view k, std::string_view v) { g_prefs[std::string(k)] = std::string(v); }
bool PlayerPrefs::HasKey(std::string_view k) { return g_prefs.count(std::string(k)) > 0; }
void PlayerPrefs::DeleteKey(std::string_view k) { g_prefs.erase(std::string(k)); }
void PlayerPrefs::Save() {}

void Localization::Load(const std::string&) {}
std::string Localization::Translate(std::string_view) { return {}; }

void Random::InitState(uint64_t seed) { g_rng.seed(seed); }
uint64_t Random::NextBits() { return g_rng(); }
// The shift keeps the top 24 bits, a count a float holds exactly, so the quotient runs from 0 to 1
// with both ends possible.
float Random::value() { return static_cast<float>(g_rng() >> 40) / static_cast<float>((1u << 24) - 1); }
float Random::Range(float a, float b) { return a + (b - a) * value(); }
// The upper end is excluded: Range(3, 7) adds a remainder of 0 to 3 and gives 3 to 6. An empty or
// reversed range returns a and draws nothing, so it does not advance the generator.
int Random::Range(int a, int b) { return b <= a ? a : a + static_cast<int>(g_rng() % static_cast<uint64_t>(b - a)); }
// Draws points in the enclosing square until one falls in the circle, which keeps the spread even.
// About 79% of tries pass, so the number of draws per call varies.
Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Braces fix the order of evaluation, x before y; a call in parentheses would leave it
        // open, and one seed could then give different points.
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1) return v;
    }
}
Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1) return v;
    }
}
// Scaling an evenly spread point of the disc to length 1 gives an evenly spread direction.
Vector2 Random::onUnitCircle() { return insideUnitCircle().normalized(); }

std::string ToText(bool v, std::string_view) { return v ? "True" : "False"; }
// "D4" pads with zeros to a width of four, so 7 becomes "0007"; a bare "D" gives width 0, hence no
// padding. "F" formats go through the double overload, and any other spec is ignored.
std::string ToText(long long v, std::string_view spec) {
    if (!spec.empty() && (spec[0] == 'D' || spec[0] == 'd'))
        return fmt::format("{:0{}}", v, spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : 0);
    if (!spec.empty() && (spec[0] == 'F' || spec[0] == 'f'))
        return ToText(static_cast<double>(v), spec);
    return std::to_string(v);
}
std::string ToText(unsigned long long v, std::string_view spec) { return ToText(static_cast<long long>(v), spec); }
// "F1" turns 3.14159 into "3.1", and a bare "F" means two decimals. Without an F spec, fmt writes
// the shortest text that reads back as the same value.
std::string ToText(double v, std::string_view spec) {
    if (!spec.empty() && (spec[0] == 'F' || spec[0] == 'f'))
        return fmt::format("{:.{}f}", v, spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : 2);
    return fmt::format("{}", v);
}
std::string ToText(float v, std::string_view spec) {
    // Without a spec the float is formatted as a float: 0.1f prints as "0.1", while widening it
    // first would print 0.10000000149011612.
    if (!spec.empty()) return ToText(static_cast<double>(v), spec);
    return fmt::format("{}", v);
}
std::string ToText(std::string_view v, std::string_view) { return std::string(v); }
std::string ToText(const Vector2& v, std::string_view) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToText(const Vector3& v, std::string_view) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string ToText(const Vector2Int& v, std::string_view) { return fmt::format("({}, {})", v.x, v.y); }
std::string ToText(const Quaternion& v, std::string_view) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", v.x, v.y, v.z, v.w);
}
std::string ToText(const Color& v, std::string_view) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", v.r, v.g, v.b, v.a);
}
std::string ToText(const Object* o, std::string_view) { return o ? o->name() : "null"; }

namespace detail {
// Expands "{index:spec}" holes: with 7 as the first argument, "{0:D3}" splits into index 0 and
// spec "D3" and appends "007". Each argument carries its own text function, so this code needs no
// knowledge of the types.
std::string FormatImpl(std::string_view f, const FormatArg* args, size_t count) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        // Doubled braces are handled before holes, otherwise "{{" would be taken for the start of
        // one.
        if (c == '{' && i + 1 < f.size() && f[i + 1] == '{') { out += '{'; ++i; continue; }
        if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') { out += '}'; ++i; continue; }
        if (c != '{') { out += c; continue; }
        size_t end = f.find('}', i);
        // A brace that is never closed is no error: the rest of the format is copied as it stands.
        if (end == std::string_view::npos) { out += f.substr(i); break; }
        std::string_view hole = f.substr(i + 1, end - i - 1);
        std::string_view spec;
        if (auto colon = hole.find(':'); colon != std::string_view::npos) {
            spec = hole.substr(colon + 1);
            hole = hole.substr(0, colon);
        }
        size_t idx = static_cast<size_t>(std::atoi(std::string(hole).c_str()));
        // An index past the arguments adds nothing to the output.
        if (idx < count) out += args[idx].text(args[idx].value, spec);
        i = end;
    }
    return out;
}
}  // namespace detail

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    // Text of white space alone has no first character to keep, so a is npos and the result is
    // empty.
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}
// Changes only ASCII letters, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string ToLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    size_t p = 0;
    // Stepping past the inserted text keeps it from being searched again; replacing "a" with "aa"
    // would otherwise never end.
    while ((p = s.find(from, p)) != std::string::npos) { s.replace(p, from.size(), to); p += to.size(); }
    return s;
}

namespace Debug {
Event<const std::string&, const std::string&, LogType>& logMessageReceived() {
    static Event<const std::string&, const std::string&, LogType> e;
    return e;
}
void SetQuiet(bool q) { g_quiet = q; }
// Quiet mode drops only the printed line of plain Log messages; handlers still receive them. A
// message logged by a handler is printed but not raised, which stops endless recursion.
void Write(LogType type, std::string_view text, std::string_view stack) {
    std::string t(text), st(stack);
    if (!(g_quiet && type == LogType::Log)) std::fprintf(stderr, "[%s] %s\n", EnumName(type).c_str(), t.c_str());
    if (g_logDepth > 0) return;
    ++g_logDepth;
    logMessageReceived().Raise(t, st, type);
    --g_logDepth;
}
void Log(std::string_view t) { Write(LogType::Log, t); }
void LogWarning(std::string_view t) { Write(LogType::Warning, t); }
void LogError(std::string_view t) { Write(LogType::Error, t); }
void LogAssertion(std::string_view t) { Write(LogType::Assert, t); }
void LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
void LogException(std::string_view t) { Write(LogType::Exception, t); }
}  // namespace Debug

}  // namespace vb
