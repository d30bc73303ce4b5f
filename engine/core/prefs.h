// The preferences store: typed key/value entries kept in "prefs.json" of the writable data folder.
//
// Entries are typed: an int, a float or a text. A getter of another type than the stored one gives
// its default (GetInt on a text entry), and a setter replaces the entry and its type. Values live in
// memory; Save writes the whole store at once (temporary file, fsync, rename), so the file on disk
// is always either the old or the new store. A corrupt or truncated file is reported with an error
// line naming it, moved aside as "prefs.json.corrupt", and the store starts empty.
// Before Open (or after Close) the store works in memory only.
#pragma once
#include <string>
#include <string_view>

namespace vb {
namespace PlayerPrefs {

// Loads "<dataDir>/prefs.json" (Engine::Init calls this). Replaces what is in memory.
void Open(const std::string& dataDir);
// Saves and detaches from the file (Engine::Shutdown calls this); the store is emptied.
void Close();
// The file the store saves to; empty when not open.
std::string FilePath();

int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes the store to its file when it changed since the last save. False (with an error line) when
// the file cannot be written; the values stay in memory and a later Save tries again.
bool Save();

}  // namespace PlayerPrefs
}  // namespace vb
