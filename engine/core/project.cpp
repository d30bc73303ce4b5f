/*
 * Reads the project settings file into one shared Settings value, which the tag, layer and sorting
 * layer look-ups then search. Load first resets that value to built-in defaults, then lays the
 * file's lists over them, checking their shape as it goes. Names demanded earlier through
 * RequireName are compared with the result, and the missing ones are reported together. Sections
 * without a list of their own are kept as raw JSON and handed out by Section. References returned
 * by the look-ups lead into the shared value, so a new Load changes or invalidates what they refer
 * to.
 */
#include "engine/core/project.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

namespace {
struct Settings {
    Json root = Json::object();
    // "Untagged" is put at id 0 and stays there; Tags::Name falls back on it.
    std::vector<std::string> tags{"Untagged"};
    // Indexed by layer number; an empty string marks an unnamed layer.
    std::string layers[32];
    std::vector<SortingLayers::Layer> sorting{{0, "Default"}};
};
Settings& S() {
    static Settings s;
    return s;
}
struct Required {
    ProjectSettings::NameKind kind;
    std::string name;
};
// A function-local static, because RequireName is called from static initialisers, whose order
// across source files is not fixed. A plain global vector might not be constructed yet. The list
// is kept across calls of Load.
std::vector<Required>& RequiredNames() {
    static std::vector<Required> r;
    return r;
}
// Lives for the whole program, so Section can return a reference even when the section is absent.
const Json& EmptyObject() {
    static const Json e = Json::object();
    return e;
}
}  // namespace

void ProjectSettings::RequireName(NameKind kind, std::string_view name) {
    RequiredNames().push_back({kind, std::string(name)});
}

namespace {
// Every name the linked code uses must be defined; the message lists all that are not.
void CheckRequiredNames(LoadContext& ctx) {
    // Gathered over the whole list before failing, so that one start shows every missing name.
    std::string missing;
    for (const Required& r : RequiredNames()) {
        bool found = false;
        const char* what = "";
        switch (r.kind) {
            // Each look-up reads the shared settings and gives -1 for an unknown name, so the
            // lists must be filled before this check runs.
            case ProjectSettings::NameKind::Tag: found = Tags::ToId(r.name) >= 0; what = "tag"; break;
            case ProjectSettings::NameKind::Layer: found = LayerMask::NameToLayer(r.name) >= 0; what = "layer"; break;
            case ProjectSettings::NameKind::SortingLayer:
                found = SortingLayers::NameToID(r.name) >= 0;
                what = "sorting layer";
                break;
        }
        // Builds a text such as: tag "Enemy", layer "Ground".
        if (!found) missing += std::string(missing.empty() ? "" : ", ") + what + " \"" + r.name + "\"";
    }
    if (!missing.empty()) ctx.Fail("the game uses names these settings do not define: " + missing);
}
}  // namespace

void ProjectSettings::Load(const std::string& file) {
    Settings& s = S();
    // Drops everything from an earlier Load, so names that are gone from the file do not linger.
    s = Settings();
    // Built-in names; number 3 stays unnamed. The file replaces names by number, so a layer it
    // does not mention keeps its default.
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    LoadContext ctx;
    ctx.file = file;
    std::ifstream in(file);
    if (!in) {
        Debug::LogWarning("Project settings '" + file + "' not found; using defaults.");
        // The defaults are checked too: a game that requires names of its own does not start
        // silently without its settings.
        CheckRequiredNames(ctx);
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    Json j;
    std::string error;
    if (!ParseJson(ss.str(), j, error)) throw ContentError(file + ": " + error);
    if (!j.is_object()) ctx.Fail("expected an object");
    s.root = j;
    if (j.contains("tags")) {
        LoadContext::Scope sc(ctx, "tags");
        const Json& t = j["tags"];
        if (!t.is_array()) ctx.Fail("expected a list of tag names");
        for (auto& e : t) {
            if (!e.is_string()) ctx.Fail("expected a tag name");
            std::string n = e.get<std::string>();
            // Already present at id 0, so it is not added twice. ["Enemy", "Untagged", "Boss"]
            // gives Enemy id 1 and Boss id 2.
            if (n != "Untagged") s.tags.push_back(n);
        }
    }
    if (j.contains("layers")) {
        LoadContext::Scope sc(ctx, "layers");
        const Json& l = j["layers"];
        if (!l.is_object()) ctx.Fail("expected an object of layer number to name");
        for (auto it = l.begin(); it != l.end(); ++it) {
            // Stays -1 when stoi throws, so the range check below also catches keys that are not
            // numbers.
            int idx = -1;
            try {
                idx = std::stoi(it.key());
            } catch (...) {
            }
            // The store into layers below relies on Fail not returning: an index of 40 would lie
            // outside the 32 entries.
            if (idx < 0 || idx > 31) ctx.Fail("layer numbers are 0 to 31, not '" + it.key() + "'");
            if (!it.value().is_string()) ctx.Fail("expected a layer name");
            s.layers[idx] = it.value().get<std::string>();
        }
    }
    if (j.contains("sortingLayers")) {
        LoadContext::Scope sc(ctx, "sortingLayers");
        const Json& l = j["sortingLayers"];
        if (!l.is_array() || l.empty()) ctx.Fail("expected a list of sorting layer names in drawing order");
        // Unlike tags and layers, the file's list replaces the default wholly, so it may lack a
        // layer named "Default".
        s.sorting.clear();
        for (auto& e : l) {
            if (!e.is_string()) ctx.Fail("expected a sorting layer name");
            // The size before the insertion is the new id, which keeps id and position equal: the
            // first layer gets 0, the second 1.
            s.sorting.push_back({static_cast<int>(s.sorting.size()), e.get<std::string>()});
        }
    }
    // Values the engine reads at start-up.
    if (j.contains("time")) {
        // Only validated here; the value itself is not stored apart from the raw root and is
        // available through Section("time").
        LoadContext::Scope sc(ctx, "time");
        const Json& t = j["time"];
        if (!t.is_object()) ctx.Fail("expected an object");
        if (t.contains("fixedDeltaTime")) {
            LoadContext::Scope sf(ctx, "fixedDeltaTime");
            if (!t["fixedDeltaTime"].is_number() || !(t["fixedDeltaTime"].get<double>() >= 0.0001 && t["fixedDeltaTime"].get<double>() <= 10))
                ctx.Fail("expected a physics step of 0.0001 to 10 seconds");
        }
    }
    // Must follow the three lists above, whose final content it searches.
    CheckRequiredNames(ctx);
    if (j.contains("application")) {
        LoadContext::Scope sc(ctx, "application");
        const Json& a = j["application"];
        if (!a.is_object()) ctx.Fail("expected an object");
        if (a.contains("dataFolder")) {
            LoadContext::Scope sf(ctx, "dataFolder");
            if (!a["dataFolder"].is_string() || a["dataFolder"].get<std::string>().empty())
                ctx.Fail("expected the name of the data folder");
        }
    }
}

const Json& ProjectSettings::Section(std::string_view name) {
    const Json& r = S().root;
    auto it = r.find(std::string(name));
    return it == r.end() ? EmptyObject() : *it;
}

const std::vector<std::string>& Tags::All() { return S().tags; }
int Tags::ToId(std::string_view tag) {
    auto& t = S().tags;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == tag) return static_cast<int>(i);
    return -1;
}
const std::string& Tags::Name(int id) {
    auto& t = S().tags;
    // An id out of range reads as "Untagged" instead of failing.
    return id >= 0 && id < static_cast<int>(t.size()) ? t[id] : t[0];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Empty entries are passed over; otherwise an empty name would match the first unnamed layer
    // and not give -1.
    for (int i = 0; i < 32; ++i)
        if (!S().layers[i].empty() && S().layers[i] == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? S().layers[layer] : std::string(); }
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the default layers, {"Default", "UI"} gives 1 | 32 = 33.
        if (l >= 0) m |= 1 << l;
    }
    return m;
}

const std::vector<SortingLayers::Layer>& SortingLayers::All() { return S().sorting; }
int SortingLayers::NameToID(std::string_view name) {
    for (auto& l : S().sorting)
        if (l.name == name) return l.id;
    return -1;
}
std::string SortingLayers::IDToName(int id) {
    for (auto& l : S().sorting)
        if (l.id == id) return l.name;
    return {};
}
int SortingLayers::GetLayerValueFromID(int id) {
    auto& v = S().sorting;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].id == id) return static_cast<int>(i);
    // An unknown id takes the place of "Default", or the first place if the list has no such
    // layer. The id can serve as the rank because ids are positions.
    int def = NameToID("Default");
    return def >= 0 ? def : 0;
}
// An unknown name becomes -1, which matches no id and so ranks like "Default".
int SortingLayers::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

}  // namespace vb
