/*
 * Answers questions about the running program on Linux and opens addresses on the desktop. Folders
 * come from the engine, version and identifier from the project settings, each with a fallback.
 * OpenURL checks the text, then passes it to a replacement handler if one is set, or else starts
 * xdg-open as a child process. The handler, the forced reachability and the child list are
 * function-local statics without a lock, so calls that touch them must not overlap between
 * threads.
 */
#include "engine/platform/application.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/platform/files.h"

extern char** environ;

namespace vb {
namespace Application {

namespace {

std::function<bool(const std::string&)>& UrlHandler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

std::optional<NetworkReachability>& ReachOverride() {
    static std::optional<NetworkReachability> r;
    return r;
}

// Processes started by DesktopOpen and not yet collected; an exited child stays a zombie until
// waitpid is called for it.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> c;
    return c;
}

void ReapChildren() {
    auto& c = Children();
    for (size_t i = 0; i < c.size();) {
        int status = 0;
        // With WNOHANG the result is 0 while the child runs, its pid once it has exited and -1 on
        // an error; the last two both drop the entry. Erasing shifts the next pid into slot i, so
        // i advances only when nothing was removed.
        if (::waitpid(c[i], &status, WNOHANG) != 0) c.erase(c.begin() + static_cast<long>(i));
        else ++i;
    }
}

// The fallback also covers a value of the wrong type or an empty string: "version": 2 is a number
// and gives "1.0". The contains test must precede the indexing, since a const JSON object may not
// be indexed by a missing key.
std::string SettingText(const char* key, const char* fallback) {
    const Json& app = ProjectSettings::Section("application");
    if (app.is_object() && app.contains(key) && app[key].is_string()) {
        std::string v = app[key].get<std::string>();
        if (!v.empty()) return v;
    }
    return fallback;
}

// scheme ":" rest, no control characters or white space anywhere.
bool PlausibleUrl(const std::string& url) {
    if (url.empty() || url.size() > 8192) return false;
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // A leading letter also keeps the text from starting with a dash, which xdg-open would take
    // for an option.
    if (!alpha(url[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!(alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
    }
    // The bytes are read as unsigned so that UTF-8 bytes above 0x7f pass; as negative chars they
    // would count as below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string FindInPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string p = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/a:/b" the segments start at 0 and 3, then start becomes 6, past the size of 5, and the
    // loop ends.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        // Shells read an empty PATH entry as the current directory; here it is skipped.
        if (!dir.empty()) {
            std::string full = dir + "/" + program;
            if (::access(full.c_str(), X_OK) == 0) return full;
        }
        start = end + 1;
    }
    return {};
}

bool DesktopOpen(const std::string& url) {
    if (Engine::Exists() && Engine::Get().headless()) return false;
    std::string program = FindInPath("xdg-open");
    if (program.empty()) {
        Debug::LogWarning("Application.OpenURL: xdg-open is not installed; the address was not opened.");
        return false;
    }
    ReapChildren();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input, so it cannot consume what is typed in the game's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable character pointers, so these strings own the memory and must live until
    // posix_spawn returns.
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno. Success means only that the
    // program was started, not that it opened the address.
    if (rc != 0) {
        Debug::LogWarning(std::string("Application.OpenURL: xdg-open could not be started: ") + std::strerror(rc));
        return false;
    }
    Children().push_back(pid);
    return true;
}

bool IsCarrierInterface(const char* name) {
    static const char* prefixes[] = {"wwan", "rmnet", "ppp", "wwp", "ccmni"};
    for (const char* p : prefixes)
        if (std::strncmp(name, p, std::strlen(p)) == 0) return true;
    return false;
}

}  // namespace

std::string persistentDataPath() {
    if (!Engine::Exists()) return {};
    const std::string& dir = Engine::Get().dataDir();
    // Checked on every call, so a folder removed during the run is created again.
    if (!dir.empty() && !Files::DirectoryExists(dir)) Files::CreateDirectory(dir);
    return dir;
}

std::string streamingAssetsPath() { return Engine::Exists() ? Engine::Get().contentDir() : std::string(); }

std::string version() { return SettingText("version", "1.0"); }
std::string identifier() { return SettingText("identifier", "com.example.app"); }
RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
std::string platformName() { return EnumName(platform()); }

bool OpenURL(const std::string& url) {
    // Logged before the check, so refused addresses appear too.
    Debug::Log("Application.OpenURL: " + url);
    if (!PlausibleUrl(url)) {
        Debug::LogWarning("Application.OpenURL: not an address, ignored.");
        return false;
    }
    // A replacement handler sees only addresses that passed the check, and it is called in
    // headless runs as well.
    if (UrlHandler()) return UrlHandler()(url);
    return DesktopOpen(url);
}

void SetOpenURLHandler(std::function<bool(const std::string&)> handler) { UrlHandler() = std::move(handler); }

// Looks only at local interfaces and sends nothing, so a positive answer does not prove that a
// remote host can be reached.
NetworkReachability internetReachability() {
    if (ReachOverride()) return *ReachOverride();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool lan = false, carrier = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs lists an interface once per address, and ifa_addr is null for one without
        // any.
        if (!a->ifa_addr || !a->ifa_name) continue;
        unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        if (family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // IPv6 link-local addresses are self-assigned without any network, so they do not
            // count.
            if (IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) || IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) continue;
        } else if (family != AF_INET) {
            continue;
        }
        if (IsCarrierInterface(a->ifa_name)) carrier = true;
        else lan = true;
    }
    ::freeifaddrs(list);
    // The local network wins whatever the list order: wlan0 together with wwan0 reports the local
    // network.
    if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

void SetReachabilityOverride(std::optional<NetworkReachability> value) { ReachOverride() = value; }

}  // namespace Application
}  // namespace vb
