// Files and folders. Texts are UTF-8 (a byte-order mark at the start of a read file is dropped).
// Writes replace the file atomically (temporary file in the same folder, fsync, rename), so a crash
// leaves the old or the new content, never a mix; a failed write logs an error naming the file.
// A target that is not a regular file (a device such as /dev/stdout) is written in place instead.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vb {
namespace Files {

bool Exists(const std::string& path);           // a regular file
bool DirectoryExists(const std::string& path);
bool CreateDirectory(const std::string& path);  // with its parents; true when it exists afterwards

std::optional<std::string> ReadAllText(const std::string& path);
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
bool WriteAllText(const std::string& path, std::string_view text);
bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
// Adds the text at the end of the file (made when missing) in one write, so lines of a log written
// this way stay whole; a failure logs an error naming the file. Not atomic like the writes above: a
// crash may cut the last line short, never an earlier one.
bool AppendAllText(const std::string& path, std::string_view text);
bool Delete(const std::string& path);  // true when no such file remains

// Full paths of the files in `dir` whose names match `pattern` ("*.json": '*' any run, '?' one
// character), sorted by name (byte order). Empty when the folder does not exist.
std::vector<std::string> List(const std::string& dir, std::string_view pattern = "*");

// "a" + "b" -> "a/b"; an absolute `b` replaces `a`; an empty part is left out.
std::string Join(std::string_view a, std::string_view b);
std::string FileName(std::string_view path);  // the part after the last '/'

// The primitives the functions above are made of; they report failures in `error` instead of logging.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error);
bool MoveReplacing(const std::string& from, const std::string& to, std::string* error);

// The temporary files of the writes above are named "<file>.tmp<pid>.<n>". One whose process is
// gone was left by a run that was killed mid-write; this removes those in `dir` (not in its
// subfolders) and returns how many. Files of other names, and those of running processes, stay.
int RemoveStaleTemporaries(const std::string& dir);

}  // namespace Files
}  // namespace vb
