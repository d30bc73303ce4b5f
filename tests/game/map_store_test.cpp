// The map store: an arrangement saved and loaded back, the file's shape, what is and is not saved and
// wiped, refused names and unreadable files that leave the scene alone, elements skipped or mended,
// the current map reloaded by the clean action, the frame-spread save and a failed write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/prefs.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/files.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/Weapon.h"
#include "game/ProjectNames.h"
#include "game/shell/CameraController.h"
#include "game/shell/Manager_saveload.h"
#include "game/shell/PinchZoom.h"
#include "game/world/Block.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::Block;
using game::Manager_saveload;
namespace fs = std::filesystem;

namespace {

// Fixture for the store tests: each test gets the loaded sandbox, its map store and a main camera
// that carries a CameraController. The helpers look at a result from both sides, the scene through
// the save tags and the data folder through dataDir_.
class MapStoreTest : public SandboxTest {
protected:
    Manager_saveload* maps = nullptr;
    Camera* cam = nullptr;

    // The base class goes first, since the store and the camera are looked up in the scene it sets
    // up. The closing Step gives a newly added controller its first frame before a test moves the
    // camera.
    void SetUp() override {
        SandboxTest::SetUp();
        maps = Manager_saveload::EnsureInstance();
        cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        if (!cam->GetComponent<game::CameraController>()) cam->gameObject()->AddComponent<game::CameraController>();
        Step(1);
    }

    // A negative depth keeps the template's own, and a template without a Block ignores the
    // argument. The depth is a plain field, so UpdateVisuals has to follow the assignment for the
    // object to show it.
    GameObject* Place(const std::string& tmpl, Vector3 p, float angle = 0, int depth = -1) {
        GameObject* g = Instantiate(Resources::LoadTemplate(tmpl), p, Quaternion::Euler(0, 0, angle));
        if (auto* b = g->GetComponent<Block>(); b && depth >= 0) {
            b->depth = static_cast<Block::BlockDepth>(depth);
            b->UpdateVisuals();
        }
        return g;
    }
    // The top-most objects carrying a save tag.
    std::vector<GameObject*> Saved() const {
        // The order is that of the tags in LogicalRoot, then of the lookup within a tag. Tests
        // that compare two of these lists therefore compare the same object pointers in the same
        // order.
        std::vector<GameObject*> out;
        for (game::Tag tag : game::Tag::LogicalRoot)
            for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
                if (Manager_saveload::IsTopMostTagged(g, game::Tag::LogicalRoot, std::size(game::Tag::LogicalRoot)))
                    out.push_back(g);
        return out;
    }
    // Looks only among the top-most tagged objects and takes the first match, so null means "no
    // map object of that name", not "no such object in the scene". The name must match exactly.
    GameObject* Named(const std::string& name) const {
        for (GameObject* g : Saved())
            if (g->name() == name) return g;
        return nullptr;
    }
    std::string File(const std::string& name) const { return Files::Join(dataDir_, name); }
    // A file that cannot be read gives an empty text, which the JSON parser then rejects.
    std::string Read(const std::string& name) const { return Files::ReadAllText(File(name)).value_or(""); }
    // The ASSERT leaves only this helper when it fails: the calling test is marked as failed but
    // runs on.
    void Write(const std::string& name, const std::string& text) const { ASSERT_TRUE(Files::WriteAllText(File(name), text)); }
};

float Angle(GameObject* g) { return g->transform()->eulerAngles().z; }

}  // namespace

// One round trip: save, check the file's text, disturb the scene and the camera, load, then check
// both again.
TEST_F(MapStoreTest, ABuiltArrangementAndTheCameraComeBackAsSaved) {
    // Depth 2 is Back and 0 is Front, so the cube has to return on the BackBlocks layer and the
    // tee, turned by 90 degrees, on FrontBlocks.
    GameObject* cube = Place("Wood_Cube", {2, 4, 0}, 0, 2);
    Place("Stone_Tee", {-3, 5, 0}, 90, 0);
    GameObject* crate = Place("Crate", {1.25f, 6.5f, 0}, 30);
    // The suffix and the trailing blank must both go on saving, as the loader finds the template
    // by the stored name.
    crate->set_name("Crate(Clone) ");
    // Carried by the cube: saved only as part of it.
    GameObject* barrel = Place("Barrel", {2, 5, 0});
    // The true keeps the barrel's place in the world. Under the cube it is no longer top-most, so
    // four placed props give three saved objects.
    barrel->transform()->SetParent(cube->transform(), true);
    // Neither saved nor wiped.
    GameObject* puddle = GameObject::Create("Puddle");
    puddle->set_tag(game::Tag::Water);
    GameObject* plain = GameObject::Create("Plain");
    cam->transform()->set_position({4, 7, -10});
    // No frame runs between this call and SaveMap, so the file must hold the zoom of 6 without the
    // camera having had time to move there.
    cam->GetComponent<game::PinchZoom>()->SetTargetZoom(6);

    ClearLog();
    ASSERT_TRUE(maps->SaveMap("mine"));
    EXPECT_TRUE(Logged("[SaveSystem] Map saved (mine.json): 3 objects."));
    std::string text = Read("mine.json");
    // ordered_json keeps the keys in the file's order. Plain json sorts them by name and would
    // hide a change of the written order.
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"objects", "cameraPos", "cameraZoom"}));
    ASSERT_EQ(j["objects"].size(), 3u);
    keys.clear();
    for (auto& [k, v] : j["objects"][0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"prefabName", "position", "rotation", "blockDepth"}));
    // Keyed by name, so the check does not depend on the order in which the objects were written;
    // their number was checked above.
    std::map<std::string, int> depths;
    for (auto& o : j["objects"]) depths[o["prefabName"].get<std::string>()] = o["blockDepth"].get<int>();
    EXPECT_EQ(depths, (std::map<std::string, int>{{"Crate", 0}, {"Stone_Tee", 0}, {"Wood_Cube", 2}}))
        << "names without \"(Clone)\" and blanks; a prop's depth is 0";
    EXPECT_EQ(j["cameraPos"]["x"], 4);
    EXPECT_EQ(j["cameraZoom"], 6);
    EXPECT_NE(text.find("\n  \"objects\""), std::string::npos) << "written indented";

    ASSERT_TRUE(maps->SaveMap("mine.json"));
    EXPECT_EQ(Read("mine.json"), text) << "with and without the extension: the same file";
    EXPECT_FALSE(Files::Exists(File("mine.json.json")));

    // The scene changes, then the map comes back.
    Place("Ball", {0, 9, 0});
    // Both values lie inside the camera's bounds and differ from the saved ones, so finding 4, 7
    // and zoom 6 afterwards can only come from the map.
    cam->transform()->set_position({-20, 30, -10});
    cam->GetComponent<game::PinchZoom>()->SetTargetZoom(12);
    ASSERT_TRUE(maps->LoadMap("mine"));
    auto saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    // Looked up anew by name: the pointers taken before the load belong to objects that the load
    // wiped.
    GameObject* c = Named("Wood_Cube");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->transform()->position(), (Vector3{2, 4, 0}));
    EXPECT_EQ(c->GetComponent<Block>()->depth, Block::BlockDepth::Back);
    EXPECT_EQ(c->layer(), game::Layer::BackBlocks.number()) << "the depth's layer is applied";
    // A barrel saved with the cube's hierarchy would show up here as one child more than the
    // template has.
    EXPECT_EQ(c->transform()->childCount(), Resources::LoadTemplate("Wood_Cube")->transform()->childCount())
        << "the carried barrel is not a map object of its own";
    GameObject* tee = Named("Stone_Tee");
    ASSERT_TRUE(tee);
    EXPECT_NEAR(Angle(tee), 90, 1e-3);
    EXPECT_EQ(tee->layer(), game::Layer::FrontBlocks.number());
    GameObject* cr = Named("Crate");
    ASSERT_TRUE(cr);
    EXPECT_NEAR(cr->transform()->position().x, 1.25f, 1e-6);
    EXPECT_NEAR(Angle(cr), 30, 1e-3);
    EXPECT_FALSE(Named("Ball"));
    EXPECT_TRUE(GameObject::Find("Puddle"));
    EXPECT_TRUE(GameObject::Find("Plain"));
    EXPECT_EQ(cam->transform()->position(), (Vector3{4, 7, -10}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
    EXPECT_EQ(maps->baseTemplateName, "mine");
    (void)plain;
    (void)puddle;
}

TEST_F(MapStoreTest, AFightingUnitIsWrittenWhereItsTemplateMustStand) {
    // A unit whose body fell away from its root: the root stays at (0, 5), the body lies at (3, 2).
    GameObject* unit = GameObject::Create("Soldier(Clone)");
    unit->set_tag(game::Tag::BattleUnit);
    unit->transform()->set_position({0, 5, 0});
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(unit->transform(), false);
    body->transform()->set_localPosition({0, 1, 0});
    auto* u = unit->AddComponent<game::BattleUnit>();
    u->physicalPoint = body->transform();
    // The root minus the body in the standing pose: the root is at (0, 5) and the body at (0, 6),
    // which gives (0, -1).
    u->initialOffsetFromPhysical = {0, -1, 0};
    body->transform()->set_position({3, 2, 0});
    ASSERT_TRUE(maps->SaveMap("units"));
    auto j = nlohmann::json::parse(Read("units.json"));
    ASSERT_EQ(j["objects"].size(), 1u);
    EXPECT_EQ(j["objects"][0]["prefabName"], "Soldier");
    // The saved place is the body plus the offset: (3, 2) + (0, -1) = (3, 1). The root's own
    // position would have given (0, 5).
    EXPECT_EQ(j["objects"][0]["position"]["x"], 3);
    EXPECT_EQ(j["objects"][0]["position"]["y"], 1);
}

TEST_F(MapStoreTest, ALooseWeaponComesBackOnTheDefaultLayerAndAHeldOneKeepsItsOwn) {
    // A weapon template of this run: the crate's, carrying a weapon on a team's layer.
    for (const char* name : {"Crate", "Barrel"}) {
        // This changes the template object itself, not a copy in the scene, so the instances that
        // LoadMap makes below carry the weapon and the layer.
        GameObject* tmpl = Resources::LoadTemplate(name);
        // isActive is what tells the two apart: false for the crate, the loose weapon, and true
        // for the barrel, the held one.
        tmpl->AddComponent<game::Weapon>()->isActive = std::string(name) == "Barrel";
        tmpl->set_layer(game::Layer::Team1.number());
    }
    Write("armed.json", R"({"objects": [
        {"prefabName": "Crate", "position": {"x": 0, "y": 2, "z": 0}},
        {"prefabName": "Barrel", "position": {"x": 3, "y": 2, "z": 0}}]})");
    ASSERT_TRUE(maps->LoadMap("armed"));
    EXPECT_EQ(Named("Crate")->layer(), game::Layer::Default.number()) << "no unit holds it";
    EXPECT_EQ(Named("Barrel")->layer(), game::Layer::Team1.number());
}

TEST_F(MapStoreTest, RefusedNamesAndUnreadableMapsLeaveTheSceneAsItWas) {
    Place("Wood_Cube", {0, 2, 0});
    ASSERT_TRUE(maps->SaveMap("good"));
    // Loading makes "good" the current map, the name that each refusal below has to leave in
    // place. The crate added next makes the scene differ from the file, so a quiet reload of
    // "good" would be noticed too.
    ASSERT_TRUE(maps->LoadMap("good"));
    Place("Crate", {3, 3, 0});
    cam->transform()->set_position({5, 5, -10});
    // 5000 nested lists, well past the limit of 1000 levels named in the expected message. The
    // brackets are balanced, so the depth is the only reason to refuse the text.
    std::string deep = "{\"objects\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    std::string good = Read("good.json");
    struct Case {
        std::string name, content, log;  // content empty: no file is written
    };
    // The rows with content fail while the file is read, "nosuch" and "save_1.json" name files
    // that are not there, and the rest are refused for the name alone. "save_1.json" also shows
    // that a given extension is not added twice. The last column needs to be only a part of the
    // logged message.
    std::vector<Case> cases = {
        {"bad", "this is no map", "[SaveSystem] Failed to load bad.json: "},
        {"bad", good.substr(0, good.size() / 2), "[SaveSystem] Failed to load bad.json: "},
        {"bad", "[1, 2]", "[SaveSystem] Failed to load bad.json: the text is not a JSON object"},
        {"bad", R"({"objects": 5})", "[SaveSystem] Failed to load bad.json: \"objects\" is not a list"},
        {"bad", deep, "values nested more than 1000 levels deep"},
        {"nosuch", "", "Map not found: nosuch.json"},
        {"save_1.json", "", "Map not found: save_1.json"},
        {"../good", "", "refused"},
        {"sub/good", "", "refused"},
        {"/tmp/good", "", "refused"},
        {"a\\b", "", "refused"},
        {"..", "", "refused"},
        {"", "", "refused"},
        {"prefs", "", "refused"},
        {"prefs.json", "", "refused"},
    };
    // Object pointers are compared, so a scene wiped and rebuilt with equal objects would fail as
    // well.
    auto before = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.content.substr(0, 20));
        // Each "bad" row overwrites the file of the row before it.
        if (!c.content.empty()) Write(c.name + ".json", c.content);
        ClearLog();
        EXPECT_FALSE(maps->LoadMap(c.name));
        EXPECT_TRUE(Logged(c.log, LogType::Error));
        EXPECT_EQ(Saved(), before) << "nothing wiped, nothing placed";
        EXPECT_EQ(cam->transform()->position(), (Vector3{5, 5, -10}));
        EXPECT_EQ(maps->baseTemplateName, "good");
    }
    // Saving has to refuse these too: "prefs" would land on prefs.json, the player's preferences
    // in the same folder.
    for (const std::string& name : {"../escaped", "sub/x", "", "prefs"}) {
        ClearLog();
        EXPECT_FALSE(maps->SaveMap(name)) << name;
        EXPECT_TRUE(Logged("refused", LogType::Error)) << name;
    }
    // This is where "../escaped" would end up if it were simply joined to the data folder.
    EXPECT_FALSE(fs::exists(fs::path(dataDir_).parent_path() / "escaped.json"));
}

TEST_F(MapStoreTest, UnusableElementsAreSkippedAndTheCameraIsKeptInItsBounds) {
    // Of the ten elements four are placed, one names an unknown template and five are malformed:
    // an x of 1e39 (more than a float holds), no position, a rotation of length zero, a number as
    // the name, and a bare 7. A position without z is accepted, as the crate at (-4, 2) shows.
    Write("odd.json", R"({"objects": [
        {"prefabName": "Wood_Cube", "position": {"x": 1, "y": 2, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "blockDepth": 0},
        {"prefabName": "NoSuchThing", "position": {"x": 0, "y": 0, "z": 0}},
        {"prefabName": "Crate", "position": {"x": 1e39, "y": 0, "z": 0}},
        {"prefabName": "Crate"},
        {"prefabName": "Crate", "position": {"x": 0, "y": 1}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 0}},
        {"prefabName": 5, "position": {"x": 0, "y": 1, "z": 0}},
        7,
        {"prefabName": "Stone_Cube", "position": {"x": 4, "y": 2, "z": 0}, "blockDepth": 7},
        {"prefabName": "Crate", "position": {"x": -4, "y": 2}},
        {"prefabName": "Ball", "position": {"x": -6, "y": 2, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 2, "w": 2}}
      ],
      "cameraPos": {"x": 500, "y": -50, "z": 3}, "cameraZoom": 20})");
    ClearLog();
    ASSERT_TRUE(maps->LoadMap("odd"));
    std::set<std::string> names;
    for (GameObject* g : Saved()) names.insert(g->name());
    // A set folds equal names together, so the count of skipped elements below is what shows that
    // the other crates were dropped.
    EXPECT_EQ(names, (std::set<std::string>{"Wood_Cube", "Stone_Cube", "Crate", "Ball"}));
    EXPECT_EQ(CountLogged("skipped:"), 5) << "five malformed elements skipped, each with a warning";
    EXPECT_TRUE(Logged("[SaveSystem] Prefab NOT FOUND in Resources: NoSuchThing.", LogType::Warning));
    EXPECT_TRUE(Logged("Prefab not found in Resources/Objects/: NoSuchThing", LogType::Warning));
    EXPECT_EQ(Named("Wood_Cube")->GetComponent<Block>()->depth, Block::BlockDepth::Front);
    // The file asks for depth 7, which no BlockDepth has; the block is still placed.
    EXPECT_EQ(Named("Stone_Cube")->GetComponent<Block>()->depth, Block::BlockDepth::Middle)
        << "a depth out of range keeps the template's";
    EXPECT_TRUE(Logged("depth 7 is out of range", LogType::Warning));
    EXPECT_NEAR(Angle(Named("Crate")), 0, 1e-4) << "no rotation: unrotated";
    // (0, 0, 2, 2) has length 2.83 and becomes (0, 0, 0.707, 0.707), a quarter turn around z.
    EXPECT_NEAR(Angle(Named("Ball")), 90, 1e-3) << "the quaternion is normalised";
    // x goes from 500 to 60, y from -50 to -2 and z from 3 to -10; below, the zoom goes from 20 to
    // 14.
    EXPECT_EQ(cam->transform()->position(), (Vector3{60, -2, -10})) << "inside the camera's bounds";
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14);

    // A camera without the controller and zoom takes the values as they are.
    DestroyImmediate(cam->GetComponent<game::CameraController>());
    // Immediate, because the next load follows without a frame in between and must already find
    // the camera bare.
    DestroyImmediate(cam->GetComponent<game::PinchZoom>());
    ASSERT_TRUE(maps->LoadMap("odd"));
    EXPECT_EQ(cam->transform()->position(), (Vector3{500, -50, 3}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 20);

    // A map written without a camera, or without camera values, leaves the camera alone.
    Write("nocam.json", R"({"objects": [], "cameraPos": {"x": 0, "y": 0, "z": 0}, "cameraZoom": 0})");
    // No object list at all is still a valid map: the scene is wiped and nothing is placed. A text
    // as x and a null zoom count as values not given.
    Write("bare.json", R"({"cameraPos": {"x": "left"}, "cameraZoom": null})");
    for (const char* name : {"nocam", "bare"}) {
        // Set again on each pass, so the second map is not judged by what the first one left.
        cam->transform()->set_position({1, 2, -10});
        cam->orthographicSize = 7;
        ASSERT_TRUE(maps->LoadMap(name)) << name;
        EXPECT_TRUE(Saved().empty()) << name;
        EXPECT_FLOAT_EQ(cam->orthographicSize, 7) << name;
    }
    EXPECT_EQ(cam->transform()->position(), (Vector3{1, 2, -10})) << "bare: an unusable position is ignored";
}

TEST_F(MapStoreTest, TheCleanActionReloadsTheCurrentMapAndZeroMapOnlyWipes) {
    GameObject* puddle = GameObject::Create("Puddle");
    puddle->set_tag(game::Tag::Water);
    Place("Wood_Cube", {0, 2, 0});
    Place("Crate", {2, 2, 0});
    ASSERT_TRUE(maps->SaveMap("first"));
    ASSERT_TRUE(maps->LoadMap("first"));
    Place("Ball", {4, 2, 0});
    // The save holds three objects, the ball included, and loading it must not make it the current
    // map. Otherwise CleanScene below would bring back three objects instead of the two of
    // "first".
    maps->SaveGame();
    maps->LoadGame();
    EXPECT_EQ(Saved().size(), 3u);
    EXPECT_EQ(maps->baseTemplateName, "first") << "the player's save is no template";

    ClearLog();
    game::GameManager::Instance()->CleanScene();
    EXPECT_TRUE(Logged("[GameManager] Scene wiped and reloaded last active map."));
    EXPECT_EQ(Saved().size(), 2u);
    EXPECT_FALSE(Named("Ball"));

    cam->transform()->set_position({9, 9, -10});
    // The test writes no file of this name, yet the load succeeds. It takes away the tagged
    // objects and leaves the water, the ground and the camera.
    ASSERT_TRUE(maps->LoadMap("ZeroMap"));
    EXPECT_TRUE(Saved().empty());
    EXPECT_TRUE(GameObject::Find("Puddle"));
    EXPECT_TRUE(GameObject::Find("Ground")) << "the map's ground is not a map object";
    EXPECT_EQ(cam->transform()->position(), (Vector3{9, 9, -10}));
    Place("Ball", {4, 2, 0});
    game::GameManager::Instance()->CleanScene();
    EXPECT_TRUE(Saved().empty()) << "after ZeroMap the clean action only wipes";

    PlayerPrefs::SetInt("MapUnlock_first", 1);
    // Saving puts the preferences file into the data folder, so its absence from the list below
    // comes from the store leaving it out and not from there being no such file.
    ASSERT_TRUE(PlayerPrefs::Save());
    auto list = maps->GetAvailableMaps();
    EXPECT_NE(std::find(list.begin(), list.end(), "first"), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), "save_1"), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), "prefs"), list.end()) << "the preferences are no map";

    // A second store in the scene removes itself.
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Manager_saveload>();
    Step(1);
    EXPECT_FALSE(GameObject::Find("Second"));
    EXPECT_EQ(Manager_saveload::Instance(), maps);
}

TEST_F(MapStoreTest, TheFrameSpreadSaveWritesInItsEighthFrameAndAStoppedOneFreesTheFlag) {
    Place("Wood_Cube", {0, 2, 0});
    maps->SaveGameAsync();
    // The flag is up as soon as the call returns, before any frame has run; that is what turns the
    // second call away.
    EXPECT_TRUE(maps->_isSaving);
    maps->SaveGameAsync();  // refused: one is running
    for (int frame = 1; frame <= 7; ++frame) {
        Step(1);
        EXPECT_FALSE(Files::Exists(File("save_1.json"))) << "frame " << frame;
    }
    Step(1);
    EXPECT_TRUE(Files::Exists(File("save_1.json")));
    EXPECT_FALSE(maps->_isSaving);
    // The count of one also proves that the second call started nothing.
    EXPECT_EQ(CountLogged("[SaveSystem] Auto-save complete: 1 objects."), 1);

    // Stopped halfway (its object switched off): the flag does not stay set.
    maps->SaveGameAsync();
    // Three of the eight frames, so the save is stopped before it has written.
    Step(3);
    maps->gameObject()->SetActive(false);
    // No Step comes before this check: switching the object off has to clear the flag by itself,
    // or each later save would be refused.
    EXPECT_FALSE(maps->_isSaving);
    maps->gameObject()->SetActive(true);
    maps->SaveGameAsync();
    Step(9);
    // The log was not cleared, so this counts the first and the last save; the stopped one never
    // reports completion. Nine frames leave one to spare over the eight needed.
    EXPECT_EQ(CountLogged("[SaveSystem] Auto-save complete"), 2);
}

TEST_F(MapStoreTest, AFailedWriteIsReportedAndWhatWasThereIsKept) {
    // A folder in the file's place: the rename over it fails.
    fs::create_directories(File("blocked.json") + "/keep");
    Place("Crate", {0, 2, 0});
    ClearLog();
    // The text goes to a temporary file first and is then renamed into place, so the failure comes
    // at the last step and must still reach the caller as false.
    EXPECT_FALSE(maps->SaveMap("blocked"));
    EXPECT_TRUE(Logged("[SaveSystem] Failed to save blocked.json", LogType::Error));
    EXPECT_FALSE(Logged("Map saved"));
    // The inner folder shows that the blocking folder was neither replaced nor emptied.
    EXPECT_TRUE(fs::is_directory(File("blocked.json") + "/keep"));
    auto left = Files::List(dataDir_, "blocked.json.tmp*");
    EXPECT_TRUE(left.empty()) << "no temporary file is left behind";
}

}  // namespace vbtest
