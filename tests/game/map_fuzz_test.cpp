// Outside input from the data folder, mutated a few thousand times: the map reader never crashes, a
// refused map never wipes the scene and a loaded one holds only finite objects and a camera in its
// bounds; the map chooser reads any preferences file as progress of zero or more and counts on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "engine/core/prefs.h"
#include "engine/platform/files.h"
#include "game/ProjectNames.h"
#include "game/shell/CameraController.h"
#include "game/shell/Manager_saveload.h"
#include "game/shell/MapSelectionController.h"
#include "game/shell/UI_TextUIHide.h"
#include "game/shell/UI_TipsSystem.h"
#include "game/shell/UI_scrollHint.h"
#include "game/world/Block.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::Manager_saveload;
using game::MapSelectionController;

namespace {

// Mutations of a text: byte flips, cut and repeated spans, inserted JSON punctuation, numbers and
// names replaced by hostile ones, truncation.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}
    std::string Mutate(std::string s) {
        int n = Int(1, 3);
        for (int i = 0; i < n && !s.empty(); ++i) {
            size_t at = Int(0, static_cast<int>(s.size()) - 1);
            switch (Int(0, 6)) {
                case 0: s[at] = static_cast<char>(s[at] ^ (1 << Int(0, 7))); break;
                case 1: s.erase(at, Int(1, 40)); break;
                case 2: s.insert(at, 1, "{}[]\",:-.eE019 \\n\x01\xff"[Int(0, 18)]); break;
                case 3: ReplaceToken(s, "0123456789.-eE", Pick(kNumbers)); break;
                case 4: ReplaceToken(s, "\"", "\"" + Pick(kNames) + "\""); break;
                case 5: s.resize(at); break;
                case 6: s.insert(at, s.substr(Int(0, static_cast<int>(s.size()) - 1), Int(1, 200))); break;
            }
        }
        return s;
    }

private:
    static inline const std::vector<std::string> kNumbers = {
        "1e39", "-1e39", "1e400", "-1e400", "NaN", "Infinity", "1e308", "-0", "99999999999999999999",
        "2147483648", "-2147483649", "3", "-1", "0.0000001", "7", "1.5"};
    static inline const std::vector<std::string> kNames = {
        "../Crate", "", "NoSuchThing", "Crate", "Wood_Cube", "Стена", std::string(300, 'x'), "prefabName",
        "objects", "position", "blockDepth", "cameraZoom"};
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(rng_); }
    const std::string& Pick(const std::vector<std::string>& v) { return v[Int(0, static_cast<int>(v.size()) - 1)]; }
    // Replaces the run of `chars` (or the quoted text, for "\"") around a random place.
    void ReplaceToken(std::string& s, const std::string& chars, const std::string& with) {
        size_t at = Int(0, static_cast<int>(s.size()) - 1);
        if (chars == "\"") {
            size_t a = s.find('"', at);
            if (a == std::string::npos) return;
            size_t b = s.find('"', a + 1);
            if (b == std::string::npos) return;
            s.replace(a, b - a + 1, with);
            return;
        }
        size_t a = s.find_first_of(chars, at);
        if (a == std::string::npos) return;
        size_t b = s.find_first_not_of(chars, a);
        s.replace(a, (b == std::string::npos ? s.size() : b) - a, with);
    }
    std::mt19937_64 rng_;
};

// The test's own files are written plainly: the game's atomic writes wait for the disk each time.
void WritePlain(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class MapFuzzTest : public SandboxTest {
protected:
    std::vector<GameObject*> Saved() const {
        std::vector<GameObject*> out;
        for (game::Tag tag : game::Tag::LogicalRoot)
            for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
                if (Manager_saveload::IsTopMostTagged(g, game::Tag::LogicalRoot, std::size(game::Tag::LogicalRoot)))
                    out.push_back(g);
        return out;
    }
};

}  // namespace

TEST_F(MapFuzzTest, MutatedMapsNeverCrashAndARefusedOneNeverWipesTheScene) {
    Manager_saveload* maps = Manager_saveload::EnsureInstance();
    Camera* cam = Camera::main();
    if (!cam->GetComponent<game::CameraController>()) cam->gameObject()->AddComponent<game::CameraController>();
    Step(1);
    const char* kinds[] = {"Wood_Cube", "Stone_Tee", "Glass_Bar3", "Metal_Corner", "Crate", "Ball", "Barrel", "Vase"};
    for (int i = 0; i < 10; ++i) {
        GameObject* g = Instantiate(Resources::LoadTemplate(kinds[i % 8]), {i * 2.5f - 10, 1.5f + i % 3, 0},
                                    Quaternion::Euler(0, 0, i * 15.0f));
        if (auto* b = g->GetComponent<game::Block>()) {
            b->depth = static_cast<game::Block::BlockDepth>(i % 3);
            b->UpdateVisuals();
        }
    }
    ASSERT_TRUE(maps->SaveMap("base"));
    const std::string base = Files::ReadAllText(Files::Join(dataDir_, "base.json")).value();
    const std::string file = Files::Join(dataDir_, "fuzz.json");

    Mutator mutate(20261230);
    int refused = 0, loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        WritePlain(file, mutate.Mutate(base));
        auto before = Saved();
        Vector3 camBefore = cam->transform()->position();
        float sizeBefore = cam->orthographicSize;
        if (!maps->LoadMap("fuzz")) {
            ++refused;
            ASSERT_EQ(Saved(), before) << "a refused map changed the scene (round " << i << ")";
            ASSERT_EQ(cam->transform()->position(), camBefore);
            ASSERT_EQ(cam->orthographicSize, sizeBefore);
        } else {
            ++loaded;
            for (GameObject* g : Saved()) {
                ASSERT_TRUE(Finite(g->transform()->position())) << "round " << i;
                Quaternion q = g->transform()->rotation();
                ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
            }
            Vector3 p = cam->transform()->position();
            ASSERT_TRUE(p.x >= -60 && p.x <= 60 && p.y >= -2 && p.y <= 90 && p.z == -10) << "round " << i;
            ASSERT_TRUE(cam->orthographicSize >= 3 && cam->orthographicSize <= 14) << "round " << i;
        }
        if (i % 100 == 99) Step(1);  // lets the wiped objects go
    }
    EXPECT_GT(refused, 300) << "the mutations reach the refusals";
    EXPECT_GT(loaded, 300) << "and the element checks";
}

TEST_F(MapFuzzTest, MutatedPreferencesGiveEveryMapAProgressOfZeroOrMore) {
    GameObject* g = GameObject::Create("MapChooser");
    auto* chooser = g->AddComponent<MapSelectionController>();
    MapSelectionController::MapEntry gamma, alpha;
    gamma.mapName = "Gamma";
    gamma.isAdRequired = alpha.isAdRequired = true;
    gamma.saveForever = alpha.saveForever = true;
    gamma.requiredAdCount = 3;
    alpha.mapName = "Alpha";
    alpha.requiredAdCount = 2;
    for (auto* e : {&gamma, &alpha}) {
        GameObject* t = GameObject::Create(e->mapName + "Progress");
        t->AddComponent<RectTransform>();
        e->progressText = t->AddComponent<Text>();
    }
    chooser->mapEntries = {gamma, alpha};
    Step(1);
    const std::string base =
        R"({"Level": 3, "MapUnlock_Alpha": 1, "MapUnlock_Gamma": 2, "TipShown_0": 1, "UI_ScrollHintShown": 1})";
    const std::string file = Files::Join(dataDir_, "prefs.json");
    PlayerPrefs::Close();
    Mutator mutate(7);
    for (int i = 0; i < 2000; ++i) {
        WritePlain(file, mutate.Mutate(base));
        PlayerPrefs::Open(dataDir_);
        chooser->RefreshUI();
        for (const auto& e : chooser->mapEntries) {
            int p = chooser->GetProgress(e);
            ASSERT_GE(p, 0) << "round " << i;
            if (e.progressText->gameObject()->activeSelf()) {
                ASSERT_EQ(e.progressText->text, std::to_string(p) + "/" + std::to_string(e.requiredAdCount));
            }
        }
        // Now and then one completed ad for Gamma counts on from what was read (it is saved at once).
        int before = chooser->GetProgress(gamma);
        if (i % 10 == 0 && before < gamma.requiredAdCount) {
            chooser->OnMapButtonClicked(gamma);
            chooser->HandleAdCompleted();
            ASSERT_GE(chooser->GetProgress(gamma), before) << "round " << i;
            ASSERT_LE(chooser->GetProgress(gamma), before + 1) << "round " << i;
        }
        PlayerPrefs::Close();
    }
}

TEST_F(MapFuzzTest, MutatedPreferencesLeaveTheTipsTheScrollHintAndTheTextSwitchConsistent) {
    // One tip with its close button, a scroll hint without views and the text switch over one label,
    // made anew over each mutated file as a new start would make them (the scene's own switch goes first:
    // there is one switch at a time).
    if (auto* sceneSwitch = game::UI_TextUIHide::Instance()) DestroyImmediate(sceneSwitch->gameObject());
    GameObject* panel = GameObject::Create("Tip");
    GameObject* inner = GameObject::Create("Panel");
    inner->transform()->SetParent(panel->transform(), false);
    GameObject* close = GameObject::Create("CloseButton");
    close->transform()->SetParent(inner->transform(), false);
    auto* closeButton = close->AddComponent<Button>();
    panel->SetActive(false);
    GameObject* labelObject = GameObject::Create("Label");
    labelObject->AddComponent<RectTransform>();
    Text* label = labelObject->AddComponent<Text>();

    const std::string base =
        R"({"TextVisible": 0, "TipShown_0": 1, "TipShown_1": 0, "UI_ScrollHintShown": 1, "Level": 2})";
    const std::string file = Files::Join(dataDir_, "prefs.json");
    PlayerPrefs::Close();
    Mutator mutate(11);
    for (int i = 0; i < 2000; ++i) {
        // Written plainly: the reader does not care how the file came, and a synced write per round
        // would make the test wait on the disk.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << mutate.Mutate(base);
        PlayerPrefs::Open(dataDir_);
        const bool seen = PlayerPrefs::GetInt("TipShown_0", 0) == 1;
        const bool visible = PlayerPrefs::GetInt("TextVisible", 1) == 1;

        GameObject* g = GameObject::Create("Shell");
        g->SetActive(false);
        auto* tips = g->AddComponent<game::UI_TipsSystem>();
        game::TipData tip;
        tip.tipPanel = panel;
        tips->tipDataList = {tip};
        g->AddComponent<game::UI_scrollHint>();
        auto* text = g->AddComponent<game::UI_TextUIHide>();
        g->SetActive(true);
        ASSERT_EQ(tips->IsTipShown(0), seen) << "round " << i;
        ASSERT_EQ(text->areTextsVisible, visible) << "round " << i;
        ASSERT_EQ(label->enabled(), visible) << "round " << i;

        // Every twentieth start runs on (the hint's first frame) and writes: a tip not yet seen opens
        // once and is stored as seen, whatever the file held. (Saves wait for the disk: not every round.)
        if (i % 20 == 0) {
            Step(1);
            tips->ShowTip(0);
            ASSERT_EQ(panel->activeSelf(), !seen) << "round " << i;
            closeButton->onClick.Invoke();
            ASSERT_FALSE(panel->activeSelf());
            ASSERT_FALSE(game::UI_TipsSystem::IsAnyTipActive());
            ASSERT_EQ(PlayerPrefs::GetInt("TipShown_0"), 1) << "round " << i;
            text->ToggleTexts();
            ASSERT_EQ(PlayerPrefs::GetInt("TextVisible"), visible ? 0 : 1) << "round " << i;
        }
        DestroyImmediate(g);
        PlayerPrefs::Close();
    }
}

}  // namespace vbtest
