// The "physics" section of the project settings.
#include "engine/physics/physics_world_internal.h"
#include "physics_helpers.h"

using namespace vb;

namespace vbtest {
namespace {

// Loads test data whose physics section mixes valid entries with deliberate mistakes.
class PhysicsSettingsTest : public EngineTest {
protected:
    std::string ContentDir() const override { return TestDataDir() + "/physics"; }
};

// The expected numbers differ from the defaults tested below (gravity -9.81, 8 and 3 iterations),
// so a section that was ignored would fail here.
TEST_F(PhysicsSettingsTest, SectionSetsGravityIterationsAndTheLayerMatrix) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -5));
    EXPECT_EQ(Physics2D::velocityIterations(), 6);
    EXPECT_EQ(Physics2D::positionIterations(), 2);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 10));
    // Layers 9 and 10 each ignore themselves but still meet each other, so the pairs must be kept
    // apart in the matrix.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
    // Mistakes are reported with their place in the file (read again here, with the log listened to).
    PhysicsWorld::Get()->LoadSettings();
    EXPECT_TRUE(Logged("physics.ignoreLayerCollisions.2", LogType::Error));
    EXPECT_TRUE(Logged("physics.gravityy: unknown setting", LogType::Error));
}

class DefaultSettingsTest : public CoreContentTest {};

TEST_F(DefaultSettingsTest, DefaultsWithoutASection) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    EXPECT_EQ(Physics2D::velocityIterations(), 8);
    EXPECT_EQ(Physics2D::positionIterations(), 3);
    // As a signed 32-bit mask, -1 has all bits set: each layer collides with all 32.
    for (int a = 0; a < 32; ++a) EXPECT_EQ(Physics2D::GetLayerCollisionMask(a), -1);
}

class GameSettingsTest : public EngineTest {};

TEST_F(GameSettingsTest, TheGameSectionLoadsCleanly) {
    PhysicsWorld::Get()->LoadSettings();
    // The bare prefix stands for an error on any setting of the section.
    EXPECT_FALSE(Logged("physics.", LogType::Error));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
}

}  // namespace
}  // namespace vbtest
