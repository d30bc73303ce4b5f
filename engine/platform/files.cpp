/*
 * Reads, writes, lists and removes files through POSIX calls. The two read functions go through
 * ReadRaw. Whole-file writes all end in WriteFileAtomic, which fills a temporary file beside the
 * target and renames it over, or hands special files to WriteInPlace. The temporary's name carries
 * the process id, and RemoveStaleTemporaries parses that name back to tell leftovers from writes
 * still in progress, so the two must change together. The low-level functions return the error
 * text to their caller, while the WriteAll and Append functions log it.
 */
#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace vb {
namespace Files {

namespace {

// Call it right after the failing call, since the next system call may overwrite errno.
std::string Errno() { return std::strerror(errno); }

// The folder to sync after a rename: "a.txt" gives ".", "/a.txt" gives "/", and "/x/a.txt" gives
// "/x".
std::string DirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take only part of the data, so the loop moves on by what was taken. On failure errno
// is left as it was for the caller to read.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Reads until end of file rather than trusting a reported size, so files under /sys, whose size
// says little about their content, also come out whole. An error halfway discards what was read.
std::optional<std::string> ReadRaw(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;
        data.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    return data;
}

// Writes a device or other special file where it is: it cannot be replaced by renaming, and
// renaming over it would put a regular file in its place.
bool WriteInPlace(const std::string& path, std::string_view data, std::string* error) {
    // Neither O_CREAT nor O_TRUNC: the target is known to exist.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = Errno();
        return false;
    }
    bool ok = WriteAll(fd, data.data(), data.size());
    // The error text is taken before close(), which could change errno.
    std::string err = ok ? std::string() : Errno();
    // close() can be the first call to report a failed write, so its result counts too, but it
    // does not hide an earlier error.
    if (::close(fd) != 0 && ok) { ok = false; err = Errno(); }
    if (!ok && error) *error = err;
    return ok;
}

// Empty text is refused, so a name such as "a.tmp.5" has no owner.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<file>.tmp<pid>.<n>" as WriteFileAtomic names its temporary files: the pid, or 0 for other names.
pid_t TemporaryOwner(std::string_view name) {
    // The last ".tmp" counts, because the file's own name may contain one. For
    // "save.json.tmp812.3", `at` is 9, `rest` is "812.3", `dot` is 3 and the result is 812.
    size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos || at == 0) return 0;
    std::string_view rest = name.substr(at + 4);
    size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !AllDigits(rest.substr(0, dot)) || !AllDigits(rest.substr(dot + 1))) return 0;
    long long pid = 0;
    auto r = std::from_chars(rest.data(), rest.data() + dot, pid);
    // Zero and negative numbers must not get through, as kill() takes those to mean process
    // groups.
    if (r.ec != std::errc() || pid <= 0 || pid > INT_MAX) return 0;
    return static_cast<pid_t>(pid);
}

// Signal 0 sends nothing and only asks whether the process exists. EPERM means it does but belongs
// to another user. A pid since reused by another process also counts as running.
bool ProcessRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error code is ignored and the folder itself is checked instead, which also covers one that
// was there before.
bool CreateDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return DirectoryExists(path);
}

// Drops the three bytes EF BB BF from the start; ReadAllBytes keeps them.
std::optional<std::string> ReadAllText(const std::string& path) {
    std::optional<std::string> data = ReadRaw(path);
    if (data && data->size() >= 3 && static_cast<unsigned char>((*data)[0]) == 0xEF &&
        static_cast<unsigned char>((*data)[1]) == 0xBB && static_cast<unsigned char>((*data)[2]) == 0xBF)
        data->erase(0, 3);
    return data;
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path) {
    std::optional<std::string> data = ReadRaw(path);
    if (!data) return std::nullopt;
    return std::vector<uint8_t>(data->begin(), data->end());
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return WriteInPlace(path, data, error);
    // Keeps simultaneous writes within one process apart, as the pid does between processes.
    static std::atomic<unsigned> counter{0};
    // RemoveStaleTemporaries knows this name.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Errno();
        return false;
    }
    // The content must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    std::string err = ok ? std::string() : Errno();
    if (::close(fd) != 0 && ok) { ok = false; err = Errno(); }
    // The temporary is in the target's folder, because rename() works only within one file system.
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) { ok = false; err = Errno(); }
    if (!ok) {
        ::unlink(tmp.c_str());
        if (error) *error = err;
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing here does not fail the write: the new content is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Replaces an existing `to`; moving to another file system fails.
bool MoveReplacing(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (error) *error = Errno();
    return false;
}

int RemoveStaleTemporaries(const std::string& dir) {
    int removed = 0;
    for (const std::string& file : List(dir, "*.tmp*.*")) {
        // The pattern is only a rough filter. TemporaryOwner checks the exact form, and this
        // process's own temporaries count as running.
        pid_t owner = TemporaryOwner(FileName(file));
        if (owner == 0 || ProcessRunning(owner)) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    return removed;
}

bool WriteAllText(const std::string& path, std::string_view text) {
    std::string err;
    if (WriteFileAtomic(path, text, &err)) return true;
    Debug::LogError("Could not write the file " + path + ": " + err);
    return false;
}

// The bytes are only viewed as characters, so zeros and invalid UTF-8 are written unchanged.
bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool AppendAllText(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Could not append to the file " + path + ": " + Errno());
        return false;
    }
    // O_APPEND puts every write at the end; a short write is continued until the text is out.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, otherwise the loop might never end.
        if (n <= 0) {
            std::string err = Errno();
            ::close(fd);
            Debug::LogError("Could not append to the file " + path + ": " + err);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

// A file that was already missing counts as deleted.
bool Delete(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

std::vector<std::string> List(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    std::string pat(pattern);
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // With FNM_PERIOD a leading dot must be matched by a dot in the pattern, so "*" leaves out
        // hidden files.
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        std::string full = Join(dir, name);
        // Leaves out subfolders; a link to a regular file is kept.
        if (Exists(full)) names.push_back(name);
    }
    ::closedir(d);
    // Bare names are sorted first and the folder is put in front afterwards.
    std::sort(names.begin(), names.end());
    for (std::string& n : names) n = Join(dir, n);
    return names;
}

std::string Join(std::string_view a, std::string_view b) {
    if (b.empty()) return std::string(a);
    if (a.empty() || b.front() == '/') return std::string(b);
    std::string s(a);
    if (s.back() != '/') s += '/';
    s += b;
    return s;
}

// A path ending in '/' gives an empty name.
std::string FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace Files
}  // namespace vb
