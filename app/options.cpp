/*
 * Turns the argument list into an Options record in one pass from left to right, and holds the
 * usage text. Parsing stops at the first bad argument with a message and false, and the fields set
 * before it keep their new values. Paths are checked against the file system here, so that a wrong
 * one is told before the engine starts. A help request does not end the pass, so a bad argument
 * after it is still an error.
 */
#include "app/options.h"

#include <charconv>
#include <climits>
#include <filesystem>

namespace vb::app {

std::string Usage() {
    return "usage: vorblen [options]\n"
           "  --headless          run without a window or audio device\n"
           "  --frames N          stop after N frames\n"
           "  --scene N|NAME      start in the scene with this build index or name (default 0)\n"
           "  --seed N            seed of the random source\n"
           "  --data-dir DIR      writable data folder (default: the XDG data folder)\n"
           "  --input FILE        replay the input events of a JSON script\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --dump FILE         write the scene's objects as JSON at exit\n"
           "  --size WxH          window or off-screen size in pixels (default 1280x720)\n"
           "  --help              show this text\n";
}

namespace {
// Accepts only a string that is a number from end to end: "12x", " 5", "+5" and an empty string
// fail, as does a number too large for the type. Negative numbers pass, so callers check the
// range. After "12x" v already holds 12, so it must not be used when the result is false.
bool ParseInt(const std::string& s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, even if it begins with dashes, and moves i past it
        // so that the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return false;
            // The range is checked in the wide type, before the cast to int could change the
            // value: 3000000000 parses but is refused.
            if (!ParseInt(v, n) || n < 0 || n > INT_MAX) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(INT_MAX) + ", not '" + v + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--scene") {
            if (!value(v)) return false;
            long long n;
            // A whole number is taken as an index and other text as a name, so a scene named "2"
            // cannot be chosen by name.
            if (ParseInt(v, n)) {
                if (n < 0 || n > INT_MAX) {
                    error = "--scene needs a build index from 0 to " + std::to_string(INT_MAX) + ", or a scene name, not '" + v + "'";
                    return false;
                }
                o.sceneIndex = static_cast<int>(n);
            } else {
                o.sceneName = v;
            }
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return false;
            if (!ParseInt(v, n)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            // A negative seed wraps around: -1 becomes 18446744073709551615.
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // The test for a missing x comes first, so the splits run only with a valid position.
            // "1280x720" splits at 4 into 1280 and 720; "1x2x3" fails because "2x3" is no number.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384) {
                error = "--size needs a width and a height in pixels from 1 to 16384, as 1280x720, not '" + v + "'";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--input") {
            if (!value(o.input)) return false;
            std::error_code ec;
            // With the error code overload a file system error does not throw; it reads as not
            // found. A directory is refused too.
            if (!std::filesystem::is_regular_file(o.input, ec)) {
                error = "input script not found: " + o.input;
                return false;
            }
        } else if (a == "--screenshot" || a == "--dump") {
            std::string& path = a == "--screenshot" ? o.screenshot : o.dump;
            if (!value(path)) return false;
            // Written at exit: a folder that is not there is told now, not after the whole run.
            std::error_code ec;
            std::filesystem::path folder = std::filesystem::path(path).parent_path();
            // A bare name such as "shot.png" has an empty parent and means the current folder, so
            // only a path like "out/shot.png" is checked.
            if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
                error = "no folder for " + a.substr(2) + " file: " + folder.string();
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace vb::app
