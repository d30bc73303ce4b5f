/*
 * Checks how translations are loaded from a content folder, how the current language is chosen and
 * what a lookup gives. The fixture writes a small language list with one table per language code
 * and opens the preferences in a second folder, but leaves Load to each test, so that a test can
 * first replace a file or change LANG. The language state and the preferences belong to the
 * process, not to the fixture, so they are unloaded and closed after every test. Expected
 * complaints are gathered from the log event or from captured stderr.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/core/localization.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/platform/files.h"
#include "temp_dir.h"

namespace L = vb::Localization;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed; otherwise the
        // locale of the machine running the tests could pick the language.
        setenv("LANG", "C", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        vb::Files::CreateDirectory(content / "localization");
        Write("languages.json", R"({"languages": [
            {"name": "English", "code": "en"},
            {"name": "Russian", "code": "ru"},
            {"name": "German", "code": "de", "enabled": false}
        ]})");
        // Only English has "Push/Day1_Title", which lets a test see that a term missing in Russian
        // is not taken from English.
        Write("en.json", R"({"DailyReward/DayFormat": "Day {0}", "Push/Day1_Title": "Come back!"})");
        Write("ru.json", R"({"DailyReward/DayFormat": "День {0}"})");
        Write("de.json", R"({"DailyReward/DayFormat": "Tag {0}"})");
        vb::PlayerPrefs::Open(data.path());
    }
    void TearDown() override {
        L::Unload();
        vb::PlayerPrefs::Close();
    }
    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(vb::Files::WriteAllText(content.path() + "/localization/" + name, text));
    }
    vbtest::TempDir content, data;
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageAndEmptyWhenMissing) {
    ASSERT_TRUE(L::Load(content.path()));
    EXPECT_EQ((std::vector<std::string>{"English", "Russian"}), L::Languages());  // enabled ones, in order
    EXPECT_EQ("English", L::CurrentLanguage());
    EXPECT_EQ("en", L::CurrentLanguageCode());
    EXPECT_EQ("Day {0}", L::Translate("DailyReward/DayFormat"));
    EXPECT_EQ("", L::Translate("No/Such/Term"));

    int changes = 0;
    // Of the four calls below only two change the language, to Russian and to German. Choosing
    // Russian again and the unknown name must raise no event, hence the final count of 2.
    auto token = L::onLanguageChanged().AddCallable([&] { ++changes; });
    EXPECT_TRUE(L::SetCurrentLanguage("Russian"));
    EXPECT_EQ("ru", L::CurrentLanguageCode());
    EXPECT_EQ("День {0}", L::Translate("DailyReward/DayFormat"));
    EXPECT_EQ("", L::Translate("Push/Day1_Title"));  // no fallback to another language
    EXPECT_TRUE(L::SetCurrentLanguage("Russian"));   // already current: no event
    EXPECT_FALSE(L::SetCurrentLanguage("Klingon"));
    EXPECT_EQ("Russian", L::CurrentLanguage());
    // A listed but disabled language can be current without being in the enabled list.
    EXPECT_TRUE(L::SetCurrentLanguage("German"));
    EXPECT_EQ("Tag {0}", L::Translate("DailyReward/DayFormat"));
    // The callback refers to the local `changes`, so it has to be removed before the test returns.
    L::onLanguageChanged().Remove(token);
    EXPECT_EQ(2, changes);
}

TEST_F(LocalizationTest, ChoiceIsRememberedThenLocaleThenFirst) {
    setenv("LANG", "ru_RU.UTF-8", 1);
    ASSERT_TRUE(L::Load(content.path()));
    EXPECT_EQ("Russian", L::CurrentLanguage());  // from the system locale

    EXPECT_TRUE(L::SetCurrentLanguage("English"));
    // Closing and opening again makes the choice come from the saved file and not from memory.
    vb::PlayerPrefs::Close();
    vb::PlayerPrefs::Open(data.path());
    ASSERT_TRUE(L::Load(content.path()));
    EXPECT_EQ("English", L::CurrentLanguage());  // the player's choice beats the locale

    // Removes the saved choice, so the locale counts again. It names German, which is disabled,
    // and the first enabled language is taken.
    vb::PlayerPrefs::DeleteAll();
    setenv("LANG", "de_DE.UTF-8", 1);  // German is disabled: not picked from the locale
    ASSERT_TRUE(L::Load(content.path()));
    EXPECT_EQ("English", L::CurrentLanguage());
}

TEST_F(LocalizationTest, BadFilesAreReportedWithFileAndPath) {
    // The entry without a name is reported by its index, 1, and left out, while those around it
    // still load.
    Write("languages.json", R"({"languages": [
        {"name": "English", "code": "en"},
        {"code": "xx"},
        {"name": "Russian", "code": "ru"}
    ]})");
    Write("ru.json", R"({"DailyReward/DayFormat": 5, "DailyReward/Available": "Забрать"})");
    std::vector<std::string> errors;
    auto token = vb::Debug::logMessageReceived().AddCallable(
        [&](const std::string& t, const std::string&, vb::LogType ty) {
            if (ty == vb::LogType::Error) errors.push_back(t);
        });
    // Keeps the expected messages out of the test output; the errors themselves are collected by
    // the callback.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(L::Load(content.path()));
    testing::internal::GetCapturedStderr();
    vb::Debug::logMessageReceived().Remove(token);

    // The list is read before the tables, which fixes the order of the errors. The one for ru.json
    // comes during Load although English is current, so Load does not wait for a language to be
    // chosen before reading its table.
    ASSERT_EQ(2u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("languages.json at $.languages[1]"));
    EXPECT_NE(std::string::npos, errors[1].find("ru.json at $[\"DailyReward/DayFormat\"]"));
    EXPECT_EQ((std::vector<std::string>{"English", "Russian"}), L::Languages());
    ASSERT_TRUE(L::SetCurrentLanguage("Russian"));
    EXPECT_EQ("Забрать", L::Translate("DailyReward/Available"));
    // The number 5 is refused, not turned into text, and costs only its own term: the other one in
    // the file still translates.
    EXPECT_EQ("", L::Translate("DailyReward/DayFormat"));
}

TEST_F(LocalizationTest, TooDeepFilesAndHugeNumbersAreReportedByName) {
    Write("en.json", std::string(300000, '[') + std::string(300000, ']'));
    Write("ru.json", R"({"DailyReward/DayFormat": 1e400})");
    std::vector<std::string> errors;
    auto token = vb::Debug::logMessageReceived().AddCallable(
        [&](const std::string& t, const std::string&, vb::LogType ty) {
            if (ty == vb::LogType::Error) errors.push_back(t);
        });
    testing::internal::CaptureStderr();
    // Load still succeeds, because the list is good; a table that cannot be read only leaves its
    // language without terms.
    ASSERT_TRUE(L::Load(content.path()));
    testing::internal::GetCapturedStderr();
    vb::Debug::logMessageReceived().Remove(token);

    ASSERT_EQ(2u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("en.json: values nested more than 1000 levels deep")) << errors[0];
    EXPECT_NE(std::string::npos, errors[1].find("ru.json: /DailyReward/DayFormat: the number 1e400 is out of range")) << errors[1];
    EXPECT_EQ("", L::Translate("DailyReward/DayFormat"));
}

TEST_F(LocalizationTest, MissingListLeavesEverythingEmpty) {
    // A good load comes first, so the checks after the failed one show that the earlier languages
    // and terms are dropped.
    ASSERT_TRUE(L::Load(content.path()));
    vbtest::TempDir empty;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(L::Load(empty.path()));  // content without a localization folder: quietly none
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(L::Languages().empty());
    EXPECT_EQ("", L::CurrentLanguage());
    EXPECT_EQ("", L::Translate("DailyReward/DayFormat"));
    EXPECT_FALSE(L::SetCurrentLanguage("English"));

    // Only the list goes; the folder and its tables stay, which is what separates this case from
    // the quiet one above.
    vb::Files::Delete(content.path() + "/localization/languages.json");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(L::Load(content.path()));  // a folder without its list is a content error
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("[Warning] Localization: no language list"));
    EXPECT_EQ("", L::Translate("DailyReward/DayFormat"));
}

}  // namespace
