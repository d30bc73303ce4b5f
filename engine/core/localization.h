// Translations by term in the current language.
//
// content/localization/languages.json lists the languages in order:
//   { "languages": [ { "name": "English", "code": "en" },
//                    { "name": "Russian", "code": "ru" },
//                    { "name": "German",  "code": "de", "enabled": false } ] }
// and each language has its terms in content/localization/<code>.json, one flat object:
//   { "DailyReward/DayFormat": "Day {0}", "DailyReward/Available": "Claim your reward!" }
// ("file" in a language entry names another terms file.) Errors name the file and the JSON path.
//
// The starting language is the one chosen last time (kept in the preferences as
// "Localization.Language"), else the one matching the system locale ($LC_ALL, $LC_MESSAGES, $LANG),
// else the first enabled language.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace vb {
namespace Localization {

// Reads <contentDir>/localization/ (Engine::Init calls this after opening the preferences).
// Returns false when the folder or its language list is missing or unreadable (logged).
bool Load(const std::string& contentDir);
// Forgets every language (engine shutdown).
void Unload();

// The term's text in the current language; "" when the term or the language has none.
std::string Translate(std::string_view term);

std::string CurrentLanguage();      // its name, "" when no language is loaded
std::string CurrentLanguageCode();  // "en", "ru", ...
// Any listed language, enabled or not; false (and no change) for an unknown name.
bool SetCurrentLanguage(std::string_view name);
// Names of the enabled languages, in the listed order.
std::vector<std::string> Languages();
// Raised after the current language changed.
Event<>& onLanguageChanged();

}  // namespace Localization
}  // namespace vb
