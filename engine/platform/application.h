// The running application: its folders, version and identity, the platform it runs on, opening
// addresses with the desktop's handler, and the network reachability.
//
// Version and identifier come from the "application" section of content/settings/project.json:
//   "application": {"version": "1.4.2", "identifier": "com.example.game"}
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"

namespace vb {

// The names the analytics and crash reports carry ("LinuxPlayer" here).
VB_ENUM(RuntimePlatform, LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer)

VB_ENUM(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

namespace Application {

// The writable data folder (the engine's data dir, created if missing); "" without an engine.
std::string persistentDataPath();
// The packaged, read-only data: the content folder; "" without an engine.
std::string streamingAssetsPath();

std::string version();     // "1.0" when the settings give none
std::string identifier();  // "com.example.app" when the settings give none
RuntimePlatform platform();
// Builds of the game never run inside an editor: editor-only branches stay inert.
inline constexpr bool isEditor() { return false; }
std::string platformName();  // EnumName(platform())

// Opens an address with the desktop's handler (xdg-open, when installed and not headless). The
// address is passed as one argument to the program, never through a shell. False for an address
// without a scheme or with control characters, or when no handler could be started. Every call logs
// "Application.OpenURL: <url>".
bool OpenURL(const std::string& url);
// Tests: replaces the handler (nullptr: the desktop's again).
void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

// Asked live: a network interface other than loopback that is up and has an address counts as the
// local network; mobile-data interfaces (wwan*, rmnet*, ppp*, wwp*) alone count as carrier data.
NetworkReachability internetReachability();
// Tests: forces the answer (nullopt: ask the system again).
void SetReachabilityOverride(std::optional<NetworkReachability> value);

}  // namespace Application
}  // namespace vb
