// A fresh folder under /tmp for one test, removed with its content at the end.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vbtest {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vb-util-XXXXXX").string();
        char* p = mkdtemp(tmpl.data());
        path_ = p ? std::string(p) : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace vbtest
