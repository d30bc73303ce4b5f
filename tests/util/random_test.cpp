/*
 * Checks the random source for repeatability, for the exact limits of its ranges and for even
 * spread. The generator is one shared state, so tests seed it before drawing, either directly or
 * through the engine's configuration. With fixed seeds the statistical checks give the same result
 * on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "support/fixture.h"

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    // Seeds, then takes eight raw numbers and one from Range, so the ranged draw has to repeat
    // too.
    auto draw = [](uint64_t seed) {
        vb::Random::InitState(seed);
        std::vector<uint64_t> v;
        for (int i = 0; i < 8; ++i) v.push_back(vb::Random::NextBits());
        v.push_back(static_cast<uint64_t>(vb::Random::Range(0, 1000)));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_NE(draw(0), draw(1));
}

// The engine seeds the source from its configuration; every number, 0 included, is a seed.
TEST(Random, EngineSeedRepeatsTheRunAndZeroIsASeedToo) {
    // Each call starts an engine on a new data folder, so two runs share nothing but the seed. The
    // optional lets 0 be told apart from no seed.
    auto firstDraws = [](std::optional<uint64_t> seed) {
        vb::EngineConfig c;
        c.contentDir = vbtest::TestDataDir() + "/core";
        c.dataDir = vbtest::MakeTempDir();
        c.quiet = true;
        c.seed = seed;
        vb::Engine::Init(c);
        std::vector<uint64_t> v;
        for (int i = 0; i < 4; ++i) v.push_back(vb::Random::NextBits());
        vb::Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(c.dataDir, ec);
        return v;
    };
    EXPECT_EQ(firstDraws(0), firstDraws(0));
    EXPECT_EQ(firstDraws(9), firstDraws(9));
    EXPECT_NE(firstDraws(0), firstDraws(9));
}

TEST(Random, IntegerRangeExcludesTopAndCoversTheRest) {
    vb::Random::InitState(7);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) {
        int v = vb::Random::Range(4, 8);
        ASSERT_GE(v, 4);
        ASSERT_LT(v, 8);
        ++seen[v - 4];
    }
    for (int c : seen) EXPECT_GT(c, 800);  // about 1000 each
    EXPECT_EQ(5, vb::Random::Range(5, 5));
    // A top at or below the bottom gives the bottom instead of failing.
    EXPECT_EQ(5, vb::Random::Range(5, 2));
    EXPECT_EQ(-3, vb::Random::Range(-3, -2));
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which would overflow if computed as a signed int.
        int v = vb::Random::Range(INT32_MIN, INT32_MAX);  // a span wider than int
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    vb::Random::InitState(1);
    bool sawZero = false, sawOne = false;
    float lo = 1, hi = 0;
    // value() has 2^24 steps: both ends come up within a few tens of millions of draws.
    for (int i = 0; i < 300'000'000 && !(sawZero && sawOne); ++i) {
        float v = vb::Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
    for (int i = 0; i < 10000; ++i) {
        float v = vb::Random::Range(-2.5f, 0.1f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 0.1f);
    }
    EXPECT_EQ(3.0f, vb::Random::Range(3.0f, 3.0f));
}

TEST(Random, InsideUnitCircleIsUniformOnTheDisc) {
    vb::Random::InitState(99);
    const int n = 200000;
    int inner = 0, quadrant[4] = {};
    for (int i = 0; i < n; ++i) {
        vb::Vector2 p = vb::Random::insideUnitCircle();
        float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        if (r2 <= 0.25f) ++inner;  // radius 0.5 holds a quarter of the area
        // A negative x adds 1 and a negative y adds 2, so (-0.3, 0.2) counts in 1 and (-0.3, -0.2)
        // in 3.
        ++quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
    }
    // Drawing the radius evenly would crowd the centre and give about 0.5 here.
    EXPECT_NEAR(0.25, static_cast<double>(inner) / n, 0.01);
    for (int q : quadrant) EXPECT_NEAR(0.25, static_cast<double>(q) / n, 0.01);
    vb::Vector2 u = vb::Random::onUnitCircle();
    EXPECT_NEAR(1.0f, u.magnitude(), 1e-5f);
    vb::Vector3 s = vb::Random::insideUnitSphere();
    EXPECT_LE(s.sqrMagnitude(), 1.0f);
}

}  // namespace
