// Preferences store (interim declaration; the full store lands with the utilities).
#pragma once
#include <string>
#include <string_view>

namespace vb {
namespace PlayerPrefs {
void Open(const std::string& dataDir);
void Close();
int GetInt(std::string_view key, int def = 0);
void SetInt(std::string_view key, int v);
std::string GetString(std::string_view key, std::string_view def = {});
void SetString(std::string_view key, std::string_view v);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void Save();
}  // namespace PlayerPrefs
}  // namespace vb
