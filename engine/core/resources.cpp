/*
 * Finds templates, texts and named assets under the content folder and keeps templates, assets and
 * settings records in one process-wide store. A template name is resolved through a single folder
 * scan, then read by LoadTemplateFile, which caches the root through detail::RegisterTemplate
 * rather than by its return value. Assets go through a loader looked up by type, while texts are
 * read from disk on every call. Clear empties the store but leaves the loaders registered.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

GameObject* LoadTemplateFile(const std::string& file, const std::string& name);  // content.cpp

namespace fs = std::filesystem;

namespace {
struct Store {
    bool scanned = false;
    std::vector<std::string> templateNames;
    // The transparent std::less<> lets find and count take a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> templatePaths;  // name -> file
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    // Names whose file threw while loading; they stay here until Clear, so the error is logged
    // once and the file is not read again.
    std::set<std::string, std::less<>> failed;
    // The type is part of the key, so assets of two types may share a name.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> assets;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> settings;
};
Store& St() {
    static Store s;
    return s;
}
struct LoaderEntry {
    const char* typeName;
    Resources::AssetLoader loader;
};
// Made on first use because registrars run during static initialisation, in no fixed order across
// files.
std::map<std::type_index, LoaderEntry>& Loaders() {
    static std::map<std::type_index, LoaderEntry> l;
    return l;
}
// Before an engine exists, paths fall back to the folder fixed at build time.
std::string ContentDir() { return Engine::Exists() ? Engine::Get().contentDir() : std::string(VB_SOURCE_CONTENT_DIR); }

void ScanTemplates() {
    Store& s = St();
    if (s.scanned) return;
    s.scanned = true;
    fs::path root = fs::path(ContentDir()) / "templates";
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(root, ec))
        for (auto& e : fs::recursive_directory_iterator(root, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration order is unspecified, so sorting makes the winner among equal names
    // predictable: of a/Orc.json and b/Orc.json, the name Orc maps to the first.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        return fs::relative(a, root).generic_string() < fs::relative(b, root).generic_string();
    });
    for (auto& f : files) {
        std::string name = f.stem().string();
        if (s.templatePaths.count(name)) continue;  // the first wins
        s.templatePaths[name] = f.string();
        s.templateNames.push_back(name);
    }
}
}  // namespace

std::string Resources::ContentPath(std::string_view relative) { return ContentDir() + "/" + std::string(relative); }

GameObject* Resources::LoadTemplate(std::string_view name) {
    Store& s = St();
    // An entry whose handle yields null falls through and is loaded again.
    if (auto it = s.templates.find(name); it != s.templates.end()) {
        if (GameObject* g = it->second.get()) return g;
    }
    ScanTemplates();
    auto p = s.templatePaths.find(name);
    if (p == s.templatePaths.end()) {
        Debug::LogError("Template '" + std::string(name) + "' not found in " + ContentDir() + "/templates.");
        return nullptr;
    }
    if (s.failed.count(name)) return nullptr;
    try {
        return LoadTemplateFile(p->second, std::string(name));
    } catch (const std::exception& e) {
        s.failed.insert(std::string(name));
        // The root is registered before its fields are read, so a throw can leave a half-read
        // template here; without the erase the next call would return it.
        s.templates.erase(std::string(name));
        Debug::LogError(std::string("Template '") + std::string(name) + "' could not be loaded: " + e.what());
        return nullptr;
    }
}

namespace detail {
// content.cpp registers a template's root before its fields are read, so templates may refer to
// themselves and to each other.
void RegisterTemplate(const std::string& name, GameObject* root) { St().templates[name] = root; }
// Drops only the handle; the next LoadTemplate for this name reads the file again.
void ForgetTemplate(const std::string& name) { St().templates.erase(name); }
}  // namespace detail

const std::vector<std::string>& Resources::AllTemplateNames() {
    ScanTemplates();
    return St().templateNames;
}

std::vector<GameObject*> Resources::LoadAllTemplates() {
    std::vector<GameObject*> out;
    for (const std::string& n : AllTemplateNames())
        if (GameObject* g = LoadTemplate(n)) out.push_back(g);
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The bare path comes last, so "Maps/Forest" tries Maps/Forest.json, then Maps/Forest.txt,
    // then Maps/Forest.
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path f = fs::path(ContentDir()) / (std::string(path) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(f, ec)) continue;
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListTexts(std::string_view folder) {
    std::vector<std::string> out;
    fs::path root = fs::path(ContentDir()) / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(root, ec)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".json" && ext != ".txt") continue;
        // Relative to the content folder, not to the given folder, so each result can be passed
        // straight to LoadText.
        fs::path rel = fs::relative(e.path(), ContentDir());
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::RegisterAssetLoader(std::type_index type, const char* typeName, AssetLoader loader) {
    // A later registration for the same type replaces the earlier one. The typeName pointer is
    // stored as is, so its text must outlive the map.
    Loaders()[type] = {typeName, loader};
}

// Only a non-null result is cached; after a throw or a null the next call runs the loader again.
// Load casts the result statically, so a loader must return the type it is registered for.
std::shared_ptr<Asset> Resources::LoadAsset(std::type_index type, std::string_view name) {
    Store& s = St();
    auto key = std::make_pair(type, std::string(name));
    if (auto it = s.assets.find(key); it != s.assets.end()) return it->second;
    auto l = Loaders().find(type);
    if (l == Loaders().end()) {
        Debug::LogError("No loader for assets of this type (asset '" + std::string(name) + "').");
        return nullptr;
    }
    std::shared_ptr<Asset> a;
    try {
        a = l->second.loader(std::string(name));
    } catch (const std::exception& e) {
        Debug::LogError(std::string(l->second.typeName) + " '" + std::string(name) + "' could not be loaded: " + e.what());
        return nullptr;
    }
    if (a) {
        if (a->name.empty()) a->name = std::string(name);
        s.assets[key] = a;
    }
    return a;
}

namespace detail {
// The record comes back untyped, so the caller must cast it to the type used as the key.
std::shared_ptr<void> CachedSettings(std::type_index type, std::string_view name) {
    auto& m = St().settings;
    auto it = m.find({type, std::string(name)});
    return it == m.end() ? nullptr : it->second;
}
void CacheSettings(std::type_index type, std::string_view name, std::shared_ptr<void> record) {
    St().settings[{type, std::string(name)}] = std::move(record);
}
}  // namespace detail

void Resources::Clear() {
    Store& s = St();
    // Objects are destroyed while their handles still exist, since the reset below discards them.
    // It also clears the scanned flag, so the next lookup scans the folder afresh.
    for (auto& [n, r] : s.templates)
        if (GameObject* g = r.get(); g && Engine::Exists()) EngineAccess::DestroyNow(g);
    s = Store();
}

}  // namespace vb
