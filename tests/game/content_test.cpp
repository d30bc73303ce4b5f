// The game's content loads: every template and every scene of the build list, with no error lines.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/world/Block.h"
#include "support/fixture.h"

namespace vbtest {
using namespace vb;

namespace {
// Loads the real content through the engine and reads the captured log after each load, so a
// template or scene that loads but complains fails too. The block check instead recomputes data
// stored in the templates and compares the two.
class GameContentTest : public EngineTest {};
}  // namespace

TEST_F(GameContentTest, EveryTemplateLoadsWithoutErrors) {
    const auto& names = Resources::AllTemplateNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names) {
        // Emptied for each template, so that an error line is reported under the name that caused
        // it.
        ClearLog();
        EXPECT_NE(Resources::LoadTemplate(n), nullptr) << n;
        for (auto& l : logs())
            EXPECT_TRUE(l.type != LogType::Error && l.type != LogType::Exception) << n << ": " << l.text;
    }
}

TEST_F(GameContentTest, BlockCellsMatchTheirShapeDrawings) {
    int blocks = 0;
    for (GameObject* t : Resources::LoadAllTemplates()) {
        auto* b = t->GetComponent<game::Block>();
        if (!b) continue;
        ++blocks;
        EXPECT_TRUE(t->CompareTag("Block")) << t->name();
        bool changed = false;
        // Works the cells out again from the drawing. A drawing edited without baking it again
        // differs from the stored offsets, and each cell needs its own renderer.
        auto cells = game::Block::CellsFromMatrix(b->shapeMatrix, changed);
        EXPECT_EQ(cells, b->occupiedOffsets) << t->name() << " was not baked from its drawing";
        EXPECT_EQ(b->customRenderers.size(), cells.size()) << t->name();
    }
    // Without a lower bound the test would pass if no template had a Block component.
    EXPECT_GE(blocks, 32);
}

TEST_F(GameContentTest, EverySceneOfTheBuildListLoads) {
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        ClearLog();
        ASSERT_TRUE(SceneManager::LoadScene(i)) << i;
        // A few frames are run so that errors logged by the scene's first updates are caught as
        // well as those from loading.
        Step(3);
        for (auto& l : logs())
            EXPECT_TRUE(l.type != LogType::Error && l.type != LogType::Exception)
                << SceneManager::GetSceneNameByBuildIndex(i) << ": " << l.text;
    }
}

}  // namespace vbtest
