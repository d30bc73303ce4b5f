// What the device reports about itself. On Linux:
//   graphicsDeviceName    the first display adapter under /sys/class/drm ("Intel GPU 0x46a6"),
//                         "Software Renderer" when there is none
//   systemMemorySize      physical memory in MB
//   graphicsShaderLevel   50 (the 2D renderer needs no shader features; shader model 5.0 reads 50)
//   deviceModel           "<vendor> <product>" from the DMI tables, "PC" when unknown
//   operatingSystem       "Linux <kernel release> <distribution> 64bit"
//   deviceUniqueIdentifier 32 lowercase hexadecimal digits, made once at random and kept in the
//                         writable data folder as "device_id" (no hardware identifier leaves the machine)
// Tests may force any of them with SetOverrides.
#pragma once
#include <optional>
#include <string>

namespace vb {
namespace SystemInfo {

std::string graphicsDeviceName();
int systemMemorySize();
int graphicsShaderLevel();
std::string deviceModel();
std::string operatingSystem();
std::string deviceUniqueIdentifier();

struct Overrides {
    std::optional<std::string> graphicsDeviceName;
    std::optional<int> systemMemorySize;
    std::optional<int> graphicsShaderLevel;
    std::optional<std::string> deviceModel;
    std::optional<std::string> operatingSystem;
    std::optional<std::string> deviceUniqueIdentifier;
};
void SetOverrides(const Overrides& o);  // an empty Overrides clears them

}  // namespace SystemInfo
}  // namespace vb
