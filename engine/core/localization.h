// Localization table (interim declaration; the full table lands with the utilities).
#pragma once
#include <string>
#include <string_view>

namespace vb {
namespace Localization {
void Load(const std::string& contentDir);
std::string Translate(std::string_view term);
}  // namespace Localization
}  // namespace vb
