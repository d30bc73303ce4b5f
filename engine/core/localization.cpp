/*
 * Keeps the languages and their terms in one shared State and answers lookups from the current
 * one. Load drops the old state, reads languages.json, loads the terms file of each accepted entry
 * and then picks the current language. A faulty entry or term is logged and left out while the
 * rest still loads. SetCurrentLanguage stores the chosen name in the preferences, where the next
 * Load finds it, so these must be readable before Load runs.
 */
#include "engine/core/localization.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/format.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/platform/files.h"

namespace vb {
namespace Localization {

namespace {

constexpr const char* kPrefKey = "Localization.Language";

struct Language {
    std::string name, code, file;
    // Keeps a disabled language out of Languages() and the automatic choices by locale and list
    // order; its terms are still loaded, and it can still be chosen by name.
    bool enabled = true;
    std::unordered_map<std::string, std::string> terms;
};

struct State {
    std::vector<Language> languages;
    // Index into languages, or -1 for none, in which case translations and the current name and
    // code are empty.
    int current = -1;
};

// Built on first use, so it is ready whenever the first call comes.
State& S() {
    static State s;
    return s;
}

void Error(const std::string& file, const std::string& path, const std::string& what) {
    Debug::LogError("Localization: " + file + (path.empty() ? "" : " at " + path) + ": " + what);
}

bool ReadJson(const std::string& file, nlohmann::json& out) {
    std::optional<std::string> text = Files::ReadAllText(file);
    if (!text) {
        Error(file, "", "the file cannot be read");
        return false;
    }
    std::string error;
    if (!ParseJson(*text, out, error)) {
        Error(file, "", error);
        return false;
    }
    return true;
}

// Faults here are logged but not reported to the caller: Load adds the language anyway, with the
// terms that could be read, perhaps none.
void LoadTerms(const std::string& dir, Language& lang) {
    std::string file = Files::Join(dir, lang.file);
    if (!Files::Exists(file)) {
        Error(file, "", "the terms file of " + lang.name + " is missing");
        return;
    }
    nlohmann::json j;
    if (!ReadJson(file, j)) return;
    if (!j.is_object()) {
        Error(file, "$", "expected an object of terms");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            Error(file, "$[\"" + it.key() + "\"]", "expected a text");
            continue;
        }
        lang.terms[it.key()] = it.value().get<std::string>();
    }
}

int Find(std::string_view name) {
    const State& s = S();
    for (size_t i = 0; i < s.languages.size(); ++i)
        if (s.languages[i].name == name) return static_cast<int>(i);
    return -1;
}

// The enabled language matching the system locale ("ru_RU.UTF-8" -> "ru"), or -1.
int FromLocale() {
    // The first variable that is set and not empty decides, in the order of precedence POSIX gives
    // them.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (val && *val) { locale = val; break; }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX") return -1;
    std::string base = ToLower(locale.substr(0, locale.find_first_of(".@")));  // "ru_ru"
    std::string lang = base.substr(0, base.find_first_of("_-"));               // "ru"
    const State& s = S();
    for (size_t i = 0; i < s.languages.size(); ++i) {
        const Language& l = s.languages[i];
        if (!l.enabled) continue;
        // Brings codes into the form of the locale: "pt-BR" becomes "pt_br" and matches
        // "pt_BR.UTF-8". The plain code "pt" matches that locale too, and the first match in list
        // order is taken.
        std::string code = ReplaceAll(ToLower(l.code), "-", "_");
        if (code == base || code == lang) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// False means that no usable list was read, and the previous languages are gone by then as well.
// True promises only the list: if each entry was refused, there is still no current language.
bool Load(const std::string& contentDir) {
    Unload();
    State& s = S();
    std::string dir = Files::Join(contentDir, "localization");
    std::string listFile = Files::Join(dir, "languages.json");
    if (!Files::DirectoryExists(dir)) return false;  // content without translations
    if (!Files::Exists(listFile)) {
        Debug::LogWarning("Localization: no language list at " + listFile + "; every translation is empty.");
        return false;
    }
    nlohmann::json j;
    if (!ReadJson(listFile, j)) return false;
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_array()) {
        Error(listFile, "$.languages", "expected an array of languages");
        return false;
    }
    const nlohmann::json& arr = j["languages"];
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string at = "$.languages[" + std::to_string(i) + "]";
        const nlohmann::json& e = arr[i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("code") ||
            !e["code"].is_string()) {
            Error(listFile, at, "expected an object with a \"name\" and a \"code\" text");
            continue;
        }
        Language lang;
        lang.name = e["name"].get<std::string>();
        lang.code = e["code"].get<std::string>();
        // The default for a missing "file", so code "ru" reads "ru.json". A "file" of the wrong
        // type is logged and keeps this default.
        lang.file = lang.code + ".json";
        if (e.contains("file")) {
            if (!e["file"].is_string()) Error(listFile, at + ".file", "expected a text");
            else lang.file = e["file"].get<std::string>();
        }
        if (e.contains("enabled")) {
            if (!e["enabled"].is_boolean()) Error(listFile, at + ".enabled", "expected true or false");
            else lang.enabled = e["enabled"].get<bool>();
        }
        // The name is the key for Find and for the saved preference, so it must be unique. Find
        // sees the entries added so far, which means the first of two equal names stays.
        if (lang.name.empty() || Find(lang.name) >= 0) {
            Error(listFile, at + ".name", "empty or repeated language name \"" + lang.name + "\"");
            continue;
        }
        LoadTerms(dir, lang);
        s.languages.push_back(std::move(lang));
    }

    // Tried in turn: the saved name, the system locale, the first enabled language, and finally
    // the first one even if disabled. A saved name no longer in the list gives -1 and falls
    // through to the locale.
    int pick = -1;
    std::string saved = PlayerPrefs::GetString(kPrefKey);
    if (!saved.empty()) pick = Find(saved);
    if (pick < 0) pick = FromLocale();
    if (pick < 0) {
        for (size_t i = 0; i < s.languages.size() && pick < 0; ++i)
            if (s.languages[i].enabled) pick = static_cast<int>(i);
    }
    if (pick < 0 && !s.languages.empty()) pick = 0;
    // Set directly, so an automatic choice is not saved and raises no event; the next Load can
    // follow a changed locale.
    s.current = pick;
    return true;
}

void Unload() {
    State& s = S();
    s.languages.clear();
    s.current = -1;
}

std::string Translate(std::string_view term) {
    const State& s = S();
    // Has to come before the cast, which would turn -1 into a huge index.
    if (s.current < 0) return {};
    const auto& terms = s.languages[static_cast<size_t>(s.current)].terms;
    auto it = terms.find(std::string(term));
    return it == terms.end() ? std::string() : it->second;
}

std::string CurrentLanguage() {
    const State& s = S();
    return s.current < 0 ? std::string() : s.languages[static_cast<size_t>(s.current)].name;
}

std::string CurrentLanguageCode() {
    const State& s = S();
    return s.current < 0 ? std::string() : s.languages[static_cast<size_t>(s.current)].code;
}

// An unknown name changes nothing, and choosing the current language again succeeds without saving
// or raising the event. Otherwise the index is set before the event, so handlers that call
// Translate already get the new texts.
bool SetCurrentLanguage(std::string_view name) {
    int idx = Find(name);
    if (idx < 0) return false;
    State& s = S();
    if (idx == s.current) return true;
    s.current = idx;
    PlayerPrefs::SetString(kPrefKey, s.languages[static_cast<size_t>(idx)].name);
    PlayerPrefs::Save();
    onLanguageChanged().Raise();
    return true;
}

// Disabled languages are left out, so positions in this list need not match the indexes in State;
// select by name.
std::vector<std::string> Languages() {
    std::vector<std::string> names;
    for (const Language& l : S().languages)
        if (l.enabled) names.push_back(l.name);
    return names;
}

// Lives outside State, so handlers stay subscribed across Unload and Load.
Event<>& onLanguageChanged() {
    static Event<> e;
    return e;
}

}  // namespace Localization
}  // namespace vb
