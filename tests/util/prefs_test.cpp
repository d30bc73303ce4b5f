/*
 * Checks the preference store by writing values, closing it and opening it again on the same
 * folder, so that the later reads come from prefs.json and not from memory. Other tests put
 * damaged or partly unusable files in place before opening, or block the file while saving. The
 * store is one shared state behind free functions, so each opened store has to be closed before
 * the next test uses its own folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/platform/files.h"
#include "temp_dir.h"

namespace P = vb::PlayerPrefs;

namespace {

// Gives each test its own folder. Close saves, so it runs in TearDown, while the folder still
// exists; the dir member removes it only when the fixture is destroyed.
class PrefsTest : public ::testing::Test {
protected:
    void TearDown() override { P::Close(); }
    vbtest::TempDir dir;
    std::string file() const { return dir / "prefs.json"; }
};

TEST_F(PrefsTest, TypedValuesSurviveARestart) {
    P::Open(dir.path());
    EXPECT_EQ(0, P::GetInt("Level"));
    EXPECT_EQ(7, P::GetInt("Level", 7));
    EXPECT_EQ("", P::GetString("push_install_date"));
    P::SetInt("Level", 3);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    P::SetInt("Negative", -2147483647 - 1);
    P::SetFloat("SoundVolume", 0.1f);
    // A float without a fraction must still be a float after the restart. Saved as plain 120 it
    // would come back as an integer, and GetInt("Whole", 9) below would not give its default.
    P::SetFloat("Whole", 120.0f);
    P::SetString("push_install_date", "2025-01-31T14:05:09.0000000+03:00");
    P::SetString("Name", "Игрок \"один\"\n");
    EXPECT_TRUE(P::Save());
    P::Close();

    P::Open(dir.path());
    EXPECT_EQ(3, P::GetInt("Level"));
    EXPECT_EQ(-2147483647 - 1, P::GetInt("Negative"));
    // Compared exactly: the saved digits must lead back to the same float.
    EXPECT_EQ(0.1f, P::GetFloat("SoundVolume"));
    EXPECT_EQ(120.0f, P::GetFloat("Whole"));
    EXPECT_EQ("2025-01-31T14:05:09.0000000+03:00", P::GetString("push_install_date"));
    EXPECT_EQ("Игрок \"один\"\n", P::GetString("Name"));
    // Types are kept apart: another type's getter gives its default.
    EXPECT_EQ(5, P::GetInt("Name", 5));
    EXPECT_EQ("dflt", P::GetString("Level", "dflt"));
    EXPECT_EQ(9, P::GetInt("Whole", 9));
    EXPECT_EQ(2.0f, P::GetFloat("Level", 2.0f));
    EXPECT_TRUE(P::HasKey("Name"));
}

TEST_F(PrefsTest, SetterReplacesTypeAndDeletesAreSaved) {
    P::Open(dir.path());
    P::SetString("TipShown_0", "yes");
    // A key holds one value, so the int replaces the string and GetString falls back to its
    // default.
    P::SetInt("TipShown_0", 1);
    EXPECT_EQ(1, P::GetInt("TipShown_0"));
    EXPECT_EQ("", P::GetString("TipShown_0"));
    P::SetInt("RateUs_HasRated", 1);
    P::SetInt("keep", 4);
    P::Save();
    P::DeleteKey("RateUs_HasRated");
    // Deleting a key that does not exist is allowed and does nothing.
    P::DeleteKey("never-there");
    EXPECT_FALSE(P::HasKey("RateUs_HasRated"));
    P::Close();  // saves
    P::Open(dir.path());
    EXPECT_FALSE(P::HasKey("RateUs_HasRated"));
    EXPECT_EQ(4, P::GetInt("keep"));
    P::DeleteAll();
    // There is no Save call after DeleteAll, so Close alone has to write the emptied store.
    P::Close();
    P::Open(dir.path());
    EXPECT_FALSE(P::HasKey("keep"));
}

TEST_F(PrefsTest, FileIsPlainJsonWithoutLeftovers) {
    P::Open(dir.path());
    P::SetInt("b", 2);
    P::SetFloat("a", 0.5f);
    P::SetString("c", "x");
    ASSERT_TRUE(P::Save());
    auto text = vb::Files::ReadAllText(file());
    ASSERT_TRUE(text);
    nlohmann::json j = nlohmann::json::parse(*text);
    EXPECT_TRUE(j["b"].is_number_integer());
    EXPECT_TRUE(j["a"].is_number_float());
    EXPECT_EQ("x", j["c"]);
    // The temporary file of the atomic write is gone.
    EXPECT_EQ(std::vector<std::string>{file()}, vb::Files::List(dir.path(), "*"));
}

struct CorruptCase {
    const char* name;
    std::string content;
};

TEST_F(PrefsTest, CorruptFileIsReportedKeptAsideAndDefaultsApply) {
    // 1e400 is beyond a double, whose largest value is about 1.8e308, so it spoils the whole file.
    // The last case has 300000 nested arrays, where code that calls itself for each level could
    // exhaust the stack.
    const CorruptCase cases[] = {
        {"truncated", "{\n  \"Level\": 3,\n  \"Name\": \"abc"},
        {"empty", ""},
        {"garbage", "\x01\x02 not json"},
        {"not an object", "[1, 2, 3]"},
        {"a number beyond a double", "{\"Level\": 3, \"far\": 1e400}"},
        {"nested far too deep", "{\"Level\": " + std::string(300000, '[') + std::string(300000, ']') + "}"},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(vb::Files::WriteAllText(file(), c.content));
        std::vector<std::string> errors;
        auto token = vb::Debug::logMessageReceived().AddCallable(
            [&](const std::string& t, const std::string&, vb::LogType ty) {
                if (ty == vb::LogType::Error) errors.push_back(t);
            });
        testing::internal::CaptureStderr();
        P::Open(dir.path());
        testing::internal::GetCapturedStderr();
        vb::Debug::logMessageReceived().Remove(token);

        ASSERT_EQ(1u, errors.size());
        EXPECT_NE(std::string::npos, errors[0].find(file()));
        // The default applies even where "Level": 3 stood before the damage: nothing is taken from
        // a file that fails to load.
        EXPECT_EQ(0, P::GetInt("Level"));
        EXPECT_FALSE(vb::Files::Exists(file()));
        // The copy from the previous case is still there from the second round on, so setting a
        // file aside has to replace an older one.
        auto aside = vb::Files::ReadAllText(file() + ".corrupt");
        ASSERT_TRUE(aside);
        EXPECT_EQ(c.content, *aside);  // kept byte for byte for a look later

        // The game goes on and saves a good file again.
        P::SetInt("Level", 4);
        P::Close();
        P::Open(dir.path());
        EXPECT_EQ(4, P::GetInt("Level"));
        P::Close();
        vb::Files::Delete(file());
    }
}

TEST_F(PrefsTest, UnusableEntriesAreSkippedTheRestLoads) {
    // Each bad entry is valid JSON: 99999999999 exceeds an int (2147483647), 1e300 fits a double
    // but not a float (about 3.4e38), and lists and booleans are not stored types.
    ASSERT_TRUE(vb::Files::WriteAllText(file(), R"({"ok": 1, "huge": 99999999999, "far": 1e300, "list": [1], "flag": true})"));
    testing::internal::CaptureStderr();
    P::Open(dir.path());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, P::GetInt("ok"));
    EXPECT_FALSE(P::HasKey("huge"));
    EXPECT_FALSE(P::HasKey("far")) << "beyond a float: skipped, not made infinite";
    EXPECT_FALSE(P::HasKey("list"));
    EXPECT_NE(std::string::npos, err.find("\"flag\""));
    EXPECT_TRUE(vb::Files::Exists(file()));  // not treated as corrupt
}

TEST_F(PrefsTest, FailedSaveKeepsValuesAndRetries) {
    P::Open(dir.path());
    P::SetInt("Level", 2);
    // A folder in the way of the file makes the final rename fail (also for root).
    ASSERT_TRUE(vb::Files::CreateDirectory(file() + "/blocker"));
    testing::internal::CaptureStderr();
    bool saved = P::Save();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_NE(std::string::npos, err.find("[Error] PlayerPrefs: could not save " + file()));
    EXPECT_EQ(2, P::GetInt("Level"));
    std::filesystem::remove_all(file());
    // Nothing was set since the failure, so the failed save must not have marked the values as
    // written.
    EXPECT_TRUE(P::Save());
    P::Close();
    P::Open(dir.path());
    EXPECT_EQ(2, P::GetInt("Level"));
    EXPECT_EQ(std::vector<std::string>{file()}, vb::Files::List(dir.path(), "*"));  // no temporary left behind
}

// Without Open there is no file: values can be set and read, but Save reports false.
TEST_F(PrefsTest, WorksInMemoryWhenNotOpen) {
    P::SetInt("x", 1);
    EXPECT_EQ(1, P::GetInt("x"));
    EXPECT_FALSE(P::Save());
    EXPECT_EQ("", P::FilePath());
}

}  // namespace
