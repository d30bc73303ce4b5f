// Test fixture: a headless engine with a seeded random source, stepped frame by frame with a fixed delta.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vbtest {

// The test data folder (tests/data) and a fresh temporary folder per test.
std::string TestDataDir();
std::string MakeTempDir();

struct LogLine {
    vb::LogType type;
    std::string text;
};

class EngineTest : public ::testing::Test {
protected:
    // Content folder for this fixture; the game's own content by default.
    virtual std::string ContentDir() const;
    void SetUp() override;
    void TearDown() override;

    // Runs frames of `dt` seconds of real time each.
    void Step(int frames = 1, double dt = 0.02);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds, double dt = 0.02);
    // Runs one frame that is drawn (headless, frames are drawn only when asked for), so that its
    // pixels can be read.
    void DrawFrame(double dt = 0.02);

    // Log lines seen since SetUp (or the last ClearLog).
    const std::vector<LogLine>& logs() const { return logs_; }
    bool Logged(const std::string& part, vb::LogType type) const;
    bool Logged(const std::string& part) const;
    int CountLogged(const std::string& part) const;
    void ClearLog() { logs_.clear(); }

    std::string dataDir_;

private:
    std::vector<LogLine> logs_;
    vb::ListenerToken logToken_;
};

// A fixture over the small content folder tests/data/core.
class CoreContentTest : public EngineTest {
protected:
    std::string ContentDir() const override { return TestDataDir() + "/core"; }
};

}  // namespace vbtest
