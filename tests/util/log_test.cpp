/*
 * Checks the debug log from both of its ends: what registered listeners receive and what is
 * written to stderr. The fixture's listener records delivered lines in a vector while the test
 * captures stderr around the same calls, so the two outputs can be compared. The listener list and
 * the quiet flag are reached through static calls and outlive a test, so whatever a test adds or
 * sets has to be undone before the next one runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// One delivered message, copied so that it can be examined after the callback has returned. The
// member order matters: SetUp fills it by position as {t, s, ty}.
struct Line {
    std::string text, stack;
    vb::LogType type;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        vb::Debug::SetQuiet(false);
        token_ = vb::Debug::logMessageReceived().AddCallable(
            [this](const std::string& t, const std::string& s, vb::LogType ty) { lines.push_back({t, s, ty}); });
    }
    void TearDown() override {
        // The listener holds this fixture's pointer, so it has to go before the fixture does; a
        // later log line would otherwise write into a destroyed vector.
        vb::Debug::logMessageReceived().Remove(token_);
        vb::Debug::SetQuiet(false);
    }
    std::vector<Line> lines;
    vb::ListenerToken token_;
};

TEST_F(LogTest, EveryLevelReachesListenersAndStderrWithItsPrefix) {
    testing::internal::CaptureStderr();
    vb::Debug::Log("plain <color=green>markup</color>");
    vb::Debug::LogWarning("careful {0}", 2);
    vb::Debug::LogError("broken: {0}", true);
    vb::Debug::LogAssertion("asserted");
    vb::Debug::LogException(std::runtime_error("boom"));
    vb::Debug::Write(vb::LogType::Log, "with stack", "at Spawner.Update");
    std::string err = testing::internal::GetCapturedStderr();

    // ASSERT rather than EXPECT, because the checks below index up to lines[5].
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("plain <color=green>markup</color>", lines[0].text);
    EXPECT_EQ(vb::LogType::Log, lines[0].type);
    EXPECT_EQ("careful 2", lines[1].text);
    EXPECT_EQ(vb::LogType::Warning, lines[1].type);
    // A bool argument is formatted with a capital letter, "True", not as C++ would stream it.
    EXPECT_EQ("broken: True", lines[2].text);
    EXPECT_EQ(vb::LogType::Error, lines[2].type);
    EXPECT_EQ(vb::LogType::Assert, lines[3].type);
    // The text joins the exception's type and its what(): "std::runtime_error", ": ", "boom".
    EXPECT_EQ("std::runtime_error: boom", lines[4].text);
    EXPECT_EQ(vb::LogType::Exception, lines[4].type);
    EXPECT_EQ("at Spawner.Update", lines[5].stack);
    EXPECT_EQ("", lines[0].stack);

    EXPECT_NE(std::string::npos, err.find("[Log] plain <color=green>markup</color>\n"));
    EXPECT_NE(std::string::npos, err.find("[Warning] careful 2\n"));
    EXPECT_NE(std::string::npos, err.find("[Error] broken: True\n"));
    EXPECT_NE(std::string::npos, err.find("[Assert] asserted\n"));
    EXPECT_NE(std::string::npos, err.find("[Exception] std::runtime_error: boom\n"));
    EXPECT_NE(std::string::npos, err.find("[Log] with stack\nat Spawner.Update\n"));
}

TEST_F(LogTest, QuietDropsOnlyLogLinesFromStderr) {
    vb::Debug::SetQuiet(true);
    testing::internal::CaptureStderr();
    vb::Debug::Log("chatty");
    vb::Debug::LogWarning("still shown");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, err.find("chatty"));
    EXPECT_NE(std::string::npos, err.find("[Warning] still shown"));
    ASSERT_EQ(2u, lines.size());  // listeners get every line
    EXPECT_EQ("chatty", lines[0].text);
}

TEST_F(LogTest, ListenerThatLogsDoesNotReceiveItsOwnLines) {
    int calls = 0;
    std::vector<std::string> second;
    // The nested LogError runs while "original" is still being delivered. If it were delivered
    // too, this listener would call itself without end.
    auto forwarder = vb::Debug::logMessageReceived().AddCallable(
        [&](const std::string& t, const std::string&, vb::LogType) {
            ++calls;
            vb::Debug::LogError("forwarded: " + t);  // a crash reporter that logs what it forwards
        });
    auto after = vb::Debug::logMessageReceived().AddCallable(
        [&](const std::string& t, const std::string&, vb::LogType) { second.push_back(t); });
    testing::internal::CaptureStderr();
    vb::Debug::Log("original");
    std::string err = testing::internal::GetCapturedStderr();
    // Both lambdas refer to locals of this test, so they are removed before the first ASSERT can
    // return early.
    vb::Debug::logMessageReceived().Remove(forwarder);
    vb::Debug::logMessageReceived().Remove(after);

    EXPECT_EQ(1, calls);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("original", lines[0].text);
    // This listener was added after the forwarder, so it shows that the nested line is held back
    // from the others as well, and that "original" still reaches them afterwards.
    EXPECT_EQ(std::vector<std::string>{"original"}, second);
    EXPECT_NE(std::string::npos, err.find("[Error] forwarded: original"));  // still written out
}

TEST_F(LogTest, ThrowingListenerIsReportedAndTheOthersStillRun) {
    auto thrower = vb::Debug::logMessageReceived().AddCallable(
        [](const std::string&, const std::string&, vb::LogType) { throw std::runtime_error("listener broke"); });
    std::vector<std::string> after;
    // Added after the thrower, so its entry proves that delivery went on past the exception.
    auto next = vb::Debug::logMessageReceived().AddCallable(
        [&](const std::string& t, const std::string&, vb::LogType) { after.push_back(t); });
    testing::internal::CaptureStderr();
    vb::Debug::LogWarning("line");
    std::string err = testing::internal::GetCapturedStderr();
    vb::Debug::logMessageReceived().Remove(thrower);
    vb::Debug::logMessageReceived().Remove(next);
    EXPECT_EQ(std::vector<std::string>{"line"}, after);
    // Only the what() text follows the prefix here, without the type name that LogException puts
    // before it.
    EXPECT_NE(std::string::npos, err.find("[Exception] listener broke"));
    ASSERT_EQ(1u, lines.size()) << "the report of the failure is not dispatched again";
}

}  // namespace
