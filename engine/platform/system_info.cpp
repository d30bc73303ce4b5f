/*
 * Answers questions about the machine from sysfs, uname, sysconf and /etc/os-release. Each getter
 * first looks in the shared overrides held by O() and returns the forced value if there is one, so
 * the system is asked only when nothing is forced. Missing sources lead to a fallback value rather
 * than an error. The device identifier is the only answer that is also written to disk.
 */
#include "engine/platform/system_info.h"

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace vb {
namespace SystemInfo {

namespace {

Overrides& O() {
    static Overrides o;
    return o;
}

// A missing file gives the same empty text as an empty first line. Without a newline find()
// returns npos and substr takes the whole text.
std::string ReadLine(const std::string& path) {
    std::optional<std::string> t = Files::ReadAllText(path);
    if (!t) return {};
    return Trim(t->substr(0, t->find('\n')));
}

// Accepts lowercase digits only, so the caller lowers the text first.
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewId() {
    unsigned char bytes[16];
    ssize_t got = ::getrandom(bytes, sizeof bytes, 0);
    // getrandom may fail or return fewer bytes; then all sixteen are drawn again from
    // random_device.
    if (got != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device rd;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(rd());
    }
    std::string id;
    // Two digits and the terminating zero. "%02x" writes 5 as "05", so sixteen bytes always make
    // the 32 characters IsHexId expects.
    char buf[3];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        id += buf;
    }
    return id;
}

std::string OsRelease() {
    std::optional<std::string> t = Files::ReadAllText("/etc/os-release");
    if (!t) return {};
    size_t at = t->find("PRETTY_NAME=");
    if (at == std::string::npos) return {};
    // 12 is the length of "PRETTY_NAME=". On a last line without a newline the count becomes very
    // large and substr stops at the end of the text.
    std::string v = t->substr(at + 12, t->find('\n', at) - at - 12);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::string graphicsDeviceName() {
    if (O().graphicsDeviceName) return *O().graphicsDeviceName;
    static const std::map<std::string, std::string> vendors = {
        {"0x8086", "Intel"}, {"0x10de", "NVIDIA"}, {"0x1002", "AMD"}, {"0x1af4", "Virtio"}, {"0x15ad", "VMware"},
        {"0x1234", "QEMU"},  {"0x80ee", "VirtualBox"}, {"0x1a03", "ASPEED"}};
    // Cards without a readable vendor file are passed over, so gaps in the numbering do no harm.
    for (int i = 0; i < 8; ++i) {
        std::string dev = "/sys/class/drm/card" + std::to_string(i) + "/device/";
        std::string vendor = ReadLine(dev + "vendor");
        if (vendor.empty()) continue;
        std::string device = ReadLine(dev + "device");
        auto it = vendors.find(vendor);
        std::string name = it != vendors.end() ? it->second : "GPU vendor " + vendor;
        return name + " GPU" + (device.empty() ? "" : " " + device);
    }
    return "Software Renderer";
}

int systemMemorySize() {
    if (O().systemMemorySize) return *O().systemMemorySize;
    long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, as the byte count may not fit a 32-bit long. 4194304 pages of
    // 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

int graphicsShaderLevel() { return O().graphicsShaderLevel ? *O().graphicsShaderLevel : 50; }

std::string deviceModel() {
    if (O().deviceModel) return *O().deviceModel;
    std::string vendor = ReadLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadLine("/sys/devices/virtual/dmi/id/product_name");
    // With both parts missing only the space is left to trim, which leads to "PC".
    std::string model = Trim(vendor + " " + product);
    return model.empty() ? "PC" : model;
}

std::string operatingSystem() {
    if (O().operatingSystem) return *O().operatingSystem;
    utsname u{};
    std::string kernel = ::uname(&u) == 0 ? std::string(u.release) : std::string();
    std::string s = "Linux";
    if (!kernel.empty()) s += " " + kernel;
    std::string distro = OsRelease();
    if (!distro.empty()) s += " " + distro;
    // Tells the pointer size of this program, not that of the kernel.
    s += sizeof(void*) == 8 ? " 64bit" : " 32bit";
    return s;
}

std::string deviceUniqueIdentifier() {
    if (O().deviceUniqueIdentifier) return *O().deviceUniqueIdentifier;
    // Cached per data folder; kept in memory only when the folder cannot be written.
    static std::map<std::string, std::string> cache;
    std::string dir = Application::persistentDataPath();
    auto it = cache.find(dir);
    if (it != cache.end()) return it->second;
    std::string id;
    std::string file = dir.empty() ? std::string() : Files::Join(dir, "device_id");
    if (!file.empty()) {
        // Text that is not a valid identifier is treated like a missing file: a new one is made
        // and written over it.
        std::string stored = ToLower(ReadLine(file));
        if (IsHexId(stored)) id = stored;
    }
    if (id.empty()) {
        id = NewId();
        if (!file.empty() && !Files::WriteAllText(file, id + "\n"))
            Debug::LogWarning("SystemInfo: the device identifier is kept for this run only.");
    }
    // Stored even if the write failed, so the identifier stays the same for the rest of the run.
    cache[dir] = id;
    return id;
}

// Replaces the whole set: fields left empty in `o` go back to the real values.
void SetOverrides(const Overrides& o) { O() = o; }

}  // namespace SystemInfo
}  // namespace vb
