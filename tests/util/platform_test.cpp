// Data folders, files, device information, the URL opener and reachability.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/project.h"
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/system_info.h"
#include "support/fixture.h"

namespace vbtest {
using namespace vb;

namespace {
// Engine fixture for tests that replace platform answers. The URL handler, the reachability
// override and the device overrides are set through static calls and would carry over into the
// next test, so they are cleared before the base class tears down.
class PlatformTest : public EngineTest {
protected:
    void TearDown() override {
        Application::SetOpenURLHandler(nullptr);
        Application::SetReachabilityOverride(std::nullopt);
        SystemInfo::SetOverrides({});
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(PlatformTest, DataFoldersAndFiles) {
    EXPECT_EQ(dataDir_, Application::persistentDataPath());
    EXPECT_EQ(Engine::Get().contentDir(), Application::streamingAssetsPath());
    EXPECT_TRUE(Files::DirectoryExists(Application::persistentDataPath()));

    const std::string dir = Application::persistentDataPath();
    EXPECT_EQ(dir + "/save_1.json", Files::Join(dir, "save_1.json"));
    // A slash already at the end of the folder is not doubled.
    EXPECT_EQ(dir + "/save_1.json", Files::Join(dir + "/", "save_1.json"));
    // An absolute second part wins and the folder is ignored.
    EXPECT_EQ("/abs/x", Files::Join(dir, "/abs/x"));
    // An empty folder adds no slash; "/x" would turn a relative name into an absolute one.
    EXPECT_EQ("x", Files::Join("", "x"));
    EXPECT_EQ("save_1.json", Files::FileName(dir + "/save_1.json"));

    // UTF-8 text round trip; a byte-order mark at the start is dropped on reading.
    const std::string map = "{\"name\": \"Карта №1\"}";
    // The file name is non-ASCII as well as the text, so both have to pass through as UTF-8.
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "Карта.json"), map));
    EXPECT_EQ(map, Files::ReadAllText(Files::Join(dir, "Карта.json")).value_or("?"));
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "bom.json"), "\xEF\xBB\xBF{}"));
    EXPECT_EQ("{}", Files::ReadAllText(Files::Join(dir, "bom.json")).value_or("?"));
    // Zero bytes at both ends and a 255 would be lost or altered by code that treated the content
    // as a C string or as text.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteAllBytes(Files::Join(dir, "clip.mp4"), bytes));
    EXPECT_EQ(bytes, Files::ReadAllBytes(Files::Join(dir, "clip.mp4")).value_or(std::vector<uint8_t>{}));
    EXPECT_FALSE(Files::ReadAllText(Files::Join(dir, "absent.json")).has_value());
    EXPECT_FALSE(Files::Exists(Files::Join(dir, "absent.json")));
    EXPECT_FALSE(Files::Exists(dir)) << "a folder is not a file";
    EXPECT_FALSE(Files::DirectoryExists(Files::Join(dir, "bom.json")));

    // Listing: only matching files, sorted, as full paths; folders are left out.
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "b.json"), "{}"));
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "a.json"), "{}"));
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "notes.txt"), ""));
    ASSERT_TRUE(Files::CreateDirectory(Files::Join(dir, "folder.json")));
    std::vector<std::string> names;
    for (const std::string& p : Files::List(dir, "*.json")) names.push_back(Files::FileName(p));
    // bom.json comes from the byte-order mark check above. folder.json matches the pattern but is
    // a folder, and notes.txt does not match. The Cyrillic name sorts last because its UTF-8 bytes
    // are greater than ASCII ones.
    EXPECT_EQ((std::vector<std::string>{"a.json", "b.json", "bom.json", "Карта.json"}), names);
    EXPECT_EQ(Files::Join(dir, "a.json"), Files::List(dir, "*.json").front());
    // A folder that does not exist gives an empty list, so callers need no check of their own.
    EXPECT_TRUE(Files::List(Files::Join(dir, "no-such-folder"), "*.json").empty());

    // A failed write logs an error naming the file and leaves the old content.
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "keep.json"), "old"));
    // The writer does not create missing parent folders; the call returns false instead.
    EXPECT_FALSE(Files::WriteAllText(Files::Join(dir, "missing-folder/keep.json"), "new"));
    EXPECT_TRUE(Logged("missing-folder/keep.json", LogType::Error));

    // Appending makes the file and adds at its end; a folder that is not there is reported.
    std::string lines = Files::Join(dir, "events.jsonl");
    ASSERT_TRUE(Files::AppendAllText(lines, "{\"a\":1}\n"));
    // The second call must not truncate: the file ends up with both lines in the order of the
    // calls.
    ASSERT_TRUE(Files::AppendAllText(lines, "{\"b\":2}\n"));
    EXPECT_EQ(Files::ReadAllText(lines).value_or(""), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_FALSE(Files::AppendAllText(Files::Join(dir, "missing-folder/events.jsonl"), "x"));
    EXPECT_TRUE(Logged("Could not append to the file", LogType::Error));
}

// A save killed mid-write leaves its temporary file; the next start removes those of processes that
// are gone, and only files named as the writer names its temporaries.
TEST_F(PlatformTest, TemporariesOfKilledWritesAreRemovedAtStart) {
    // Gets the number of a process that is surely gone. The child leaves through _exit so that it
    // neither runs the parent's exit handlers nor flushes copied output buffers. Until waitpid
    // collects it, the child would remain as a zombie and its number would still count as in use.
    pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child), self = std::to_string(getpid());
    const std::string dir = MakeTempDir();
    // The pattern is the target name, ".tmp", the process number, a dot and a counter. For child
    // 4242 the first name is "prefs.json.tmp4242.0".
    const std::vector<std::string> stale = {"prefs.json.tmp" + gone + ".0", "device_id.tmp" + gone + ".17"};
    const std::vector<std::string> kept = {
        "prefs.json",
        "prefs.json.tmp" + self + ".0",  // a live process may be writing it
        "prefs.json.tmp1.0",             // likewise (pid 1 always runs)
        "prefs.json.tmp" + gone,         // not the writer's pattern
        "prefs.json.tmp",
        "map.tmpx" + gone + ".0",
        "map.json",
    };
    for (const auto& n : stale) ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, n), "{\"half\": "));
    for (const auto& n : kept) ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, n), "{}"));
    ASSERT_TRUE(Files::CreateDirectory(Files::Join(dir, "Maps")));
    // The name fits the pattern and its process is gone, so only its place in a subfolder keeps
    // it: the cleaning does not descend.
    ASSERT_TRUE(Files::WriteAllText(Files::Join(dir, "Maps/prefs.json.tmp" + gone + ".0"), "x"));

    // The cleaning happens in Init, for the data folder it is given, so the fixture's engine is
    // stopped and a new one started on the prepared folder.
    Engine::Shutdown();
    EngineConfig cfg;
    cfg.contentDir = ContentDir();
    cfg.dataDir = dir;
    cfg.quiet = true;
    Engine::Init(cfg);
    std::vector<std::string> names;
    for (const std::string& p : Files::List(dir)) names.push_back(Files::FileName(p));
    std::vector<std::string> expect = kept;
    // Files::List returns sorted names and leaves out folders such as Maps, so the expected names
    // are sorted to match.
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(expect, names);
    EXPECT_TRUE(Files::Exists(Files::Join(dir, "Maps/prefs.json.tmp" + gone + ".0"))) << "subfolders are their stores' business";
    std::filesystem::remove_all(dir);
}

// The default data folder follows the XDG rules: XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share (a relative one would follow the working folder; the rules call it invalid).
TEST(DataFolderTest, XdgDataHomeCountsOnlyWhenAbsolute) {
    const std::string content = MakeTempDir(), home = MakeTempDir();
    std::filesystem::create_directories(content + "/settings");
    // The "dataFolder" setting is the last part of the path, added to whichever base folder is
    // chosen.
    ASSERT_TRUE(Files::WriteAllText(content + "/settings/project.json", R"({"application": {"dataFolder": "vbgame"}})"));
    const char* oldHome = getenv("HOME");
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // The strings are copied because setenv may change or free what getenv pointed to. From here
    // on the old pointers only tell whether the variable was set.
    const std::string savedHome = oldHome ? oldHome : "", savedXdg = oldXdg ? oldXdg : "";
    setenv("HOME", home.c_str(), 1);
    const std::string absolute = home + "/xdg", fallback = home + "/.local/share/vbgame";
    // One value of XDG_DATA_HOME and the folder it should lead to. Null and "" are separate cases:
    // the first removes the variable, the second sets it to nothing.
    struct Case {
        const char* xdg;  // null: unset
        std::string dataDir;
    };
    // With the home at /tmp/h, "/tmp/h/xdg" gives /tmp/h/xdg/vbgame, while "relative/data" gives
    // /tmp/h/.local/share/vbgame.
    const Case cases[] = {
        {absolute.c_str(), absolute + "/vbgame"},
        {nullptr, fallback},
        {"", fallback},
        {"relative/data", fallback},
        {"./data", fallback},
    };
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        // dataDir is left unset on purpose, since a given one would bypass the default being
        // tested.
        EngineConfig cfg;
        cfg.contentDir = content;
        cfg.quiet = true;
        Engine::Init(cfg);
        EXPECT_EQ(Engine::Get().dataDir(), c.dataDir) << (c.xdg ? c.xdg : "(unset)");
        // Init also creates the folder, including the missing parents under the fresh home.
        EXPECT_TRUE(Files::DirectoryExists(c.dataDir));
        Engine::Shutdown();
    }

    // A variable that was not set before is removed again rather than set to "", so later tests
    // see the same environment.
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(home);
}

// A device is written where it is: renaming a temporary over it would put a regular file in its place.
TEST_F(PlatformTest, DevicesAreWrittenInPlace) {
    const std::string dir = Application::persistentDataPath();
    // Links in a folder of our own, so that a writer renaming over its target replaces only the link.
    const std::string full = Files::Join(dir, "full.png"), null = Files::Join(dir, "null.json");
    // Writes to /dev/full fail with ENOSPC and /dev/null accepts everything, which gives one
    // failing and one succeeding device.
    std::filesystem::create_symlink("/dev/full", full);
    std::filesystem::create_symlink("/dev/null", null);
    std::string error;
    EXPECT_FALSE(Files::WriteFileAtomic(full, std::string(100000, 'x'), &error));
    // The system's own error text has to reach the caller through the pointer.
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_TRUE(Files::WriteFileAtomic(null, "{}", &error)) << error;
    // is_symlink looks at the link itself. Had a temporary been renamed over it, the entry would
    // now be a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(full) && std::filesystem::is_symlink(null));
    EXPECT_EQ(Files::List(dir, "*.tmp*"), std::vector<std::string>{});
}

TEST_F(PlatformTest, DeviceInformationIsPlausibleAndOverridable) {
    EXPECT_FALSE(SystemInfo::graphicsDeviceName().empty());
    EXPECT_GT(SystemInfo::systemMemorySize(), 64);
    EXPECT_EQ(50, SystemInfo::graphicsShaderLevel());
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    // Position 0 means that the text starts with "Linux ".
    EXPECT_EQ(0u, SystemInfo::operatingSystem().find("Linux "));
    EXPECT_EQ(RuntimePlatform::LinuxPlayer, Application::platform());
    EXPECT_EQ("LinuxPlayer", Application::platformName());
    // Version and identifier come from the project settings' "application" section.
    const vb::Json& app = vb::ProjectSettings::Section("application");
    // The fallbacks repeat the defaults that apply when the settings lack the key.
    EXPECT_EQ(app.value("version", std::string("1.0")), Application::version());
    EXPECT_EQ(app.value("identifier", std::string("com.example.app")), Application::identifier());

    SystemInfo::Overrides o;
    o.graphicsDeviceName = "Adreno 505";
    o.systemMemorySize = 3071;
    o.graphicsShaderLevel = 35;
    SystemInfo::SetOverrides(o);
    EXPECT_EQ("Adreno 505", SystemInfo::graphicsDeviceName());
    EXPECT_EQ(3071, SystemInfo::systemMemorySize());
    EXPECT_EQ(35, SystemInfo::graphicsShaderLevel());
    // Empty overrides bring the real answers back: the shader level goes from 35 to 50 again.
    SystemInfo::SetOverrides({});
    EXPECT_EQ(50, SystemInfo::graphicsShaderLevel());
}

TEST_F(PlatformTest, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    std::string id = SystemInfo::deviceUniqueIdentifier();
    ASSERT_EQ(32u, id.size());
    EXPECT_EQ(std::string::npos, id.find_first_not_of("0123456789abcdef"));
    EXPECT_EQ(id, SystemInfo::deviceUniqueIdentifier());
    // The file holds the 32 digits and a newline, so a reader has to accept the line end.
    EXPECT_EQ(id + "\n", Files::ReadAllText(Files::Join(dataDir_, "device_id")).value_or(""));

    // Another installation (data folder) with a stored identifier reads that one.
    std::string other = MakeTempDir();
    // Upper-case digits are accepted in the file but returned in lower case, so one installation
    // has one spelling.
    ASSERT_TRUE(Files::WriteAllText(Files::Join(other, "device_id"), "0123456789ABCDEF0123456789abcdef\n"));
    EngineConfig c = Engine::Get().config();
    c.dataDir = other;
    // Init is called over a running engine with only the data folder changed. The identifier must
    // follow the new folder, so a value remembered from the old one may not survive this.
    Engine::Init(c);
    EXPECT_EQ("0123456789abcdef0123456789abcdef", SystemInfo::deviceUniqueIdentifier());
    // A damaged file is replaced by a fresh identifier.
    std::string third = MakeTempDir();
    ASSERT_TRUE(Files::WriteAllText(Files::Join(third, "device_id"), "not-an-id"));
    c.dataDir = third;
    Engine::Init(c);
    std::string fresh = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(32u, fresh.size());
    EXPECT_NE(id, fresh);
    // The replacement is written back at once; otherwise the next start would make yet another
    // identifier.
    EXPECT_EQ(fresh + "\n", Files::ReadAllText(Files::Join(third, "device_id")).value_or(""));
    std::filesystem::remove_all(other);
    std::filesystem::remove_all(third);
}

TEST_F(PlatformTest, OpenUrlPassesTheAddressAsOneArgument) {
    std::vector<std::string> opened;
    // While a handler is set it receives the address in place of the desktop opener, and OpenURL
    // returns true when it does.
    Application::SetOpenURLHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("market://details?id=com.example.app"));
    // Characters that a shell would act on are legal input here and must arrive unchanged.
    EXPECT_TRUE(Application::OpenURL("https://example.org/a?b=1&c=$(touch${IFS}x);d|e`f`"));
    // Three addresses are refused: one without a scheme, one with a line break, and one starting
    // with a dash, which a command would read as an option.
    EXPECT_FALSE(Application::OpenURL("no scheme here"));
    EXPECT_FALSE(Application::OpenURL("https://x.org/\nsecond line"));
    EXPECT_FALSE(Application::OpenURL("-rf"));
    // Just the two accepted addresses are recorded, so the refused ones were stopped before the
    // handler.
    EXPECT_EQ((std::vector<std::string>{"market://details?id=com.example.app", "https://example.org/a?b=1&c=$(touch${IFS}x);d|e`f`"}),
              opened);
    EXPECT_TRUE(Logged("Application.OpenURL: market://details?id=com.example.app", LogType::Log));

    // Headless, the desktop handler is not started.
    Application::SetOpenURLHandler(nullptr);
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
}

TEST_F(PlatformTest, DesktopHandlerGetsTheAddressVerbatim) {
    // A stand-in xdg-open that writes its arguments, one per line, next to itself.
    std::string bin = MakeTempDir();
    std::string out = bin + "/args.txt";
    // The script writes to args.txt.tmp and then renames it, so the waiting loop below cannot find
    // a half-written args.txt.
    ASSERT_TRUE(Files::WriteAllText(bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                           out + ".tmp\" && mv \"" + out + ".tmp\" \"" + out + "\"\n"));
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    EngineConfig c = Engine::Get().config();
    // A headless engine does not start the desktop handler, and the test's normal configuration
    // would therefore never reach the script.
    c.headless = false;
    Engine::Init(c);

    // If a shell evaluated this address, the touch would create "pwned" in the folder. ${IFS}
    // expands to blanks there, so the address itself needs no space.
    const std::string url = "https://example.org/a?b=1&c=$(touch${IFS}" + bin + "/pwned);d|e`id`";
    bool started = Application::OpenURL(url);
    // PATH is restored before the ASSERT, which may leave the test early.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // The script runs as a process of its own and may finish after OpenURL has returned. 500 waits
    // of 10 ms allow it about 5 seconds.
    for (int i = 0; i < 500 && !Files::Exists(out); ++i) usleep(10000);
    // The script prints one line per argument, so a single line shows that the address was not
    // split.
    EXPECT_EQ(url + "\n", Files::ReadAllText(out).value_or("(not run)"));
    EXPECT_FALSE(Files::Exists(bin + "/pwned")) << "no shell saw the address";
    std::filesystem::remove_all(bin);
}

TEST_F(PlatformTest, ReachabilityIsAskedLiveAndCanBeForced) {
    // The live answer depends on the machine running the test, so each of the three values is
    // accepted.
    NetworkReachability r = Application::internetReachability();
    EXPECT_TRUE(r == NetworkReachability::NotReachable || r == NetworkReachability::ReachableViaCarrierDataNetwork ||
                r == NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(NetworkReachability::NotReachable, Application::internetReachability());
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(NetworkReachability::ReachableViaCarrierDataNetwork, Application::internetReachability());
    Application::SetReachabilityOverride(std::nullopt);
    // Clearing the override returns to the live answer, which is expected not to have changed
    // since the start of the test.
    EXPECT_EQ(r, Application::internetReachability());
    EXPECT_EQ("ReachableViaLocalAreaNetwork", EnumName(NetworkReachability::ReachableViaLocalAreaNetwork));
}

}  // namespace vbtest
