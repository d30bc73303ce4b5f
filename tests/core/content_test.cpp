// Templates, scenes, Instantiate and the content loader's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/render/animator.h"
#include "support/fixture.h"
#include "tests/core/probes.h"

namespace vbtest {
using namespace vb;

namespace {
// The trace is emptied after the base set-up, so each test compares only the callbacks its own
// body causes.
class ContentTest : public CoreContentTest {
protected:
    void SetUp() override {
        CoreContentTest::SetUp();
        Trace().clear();
    }
};
}  // namespace

TEST_F(ContentTest, TemplateIsIntrospectableWithoutLifecycle) {
    GameObject* t = Resources::LoadTemplate("Probe");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    EXPECT_EQ(t->name(), "Probe");
    EXPECT_EQ(t->tag(), "Enemy");
    auto* p = t->GetComponent<OrderProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "probe");
    EXPECT_EQ(p->peer.get(), t) << "a template may name itself";
    EXPECT_EQ(p->target.get(), t->transform()->Find("Arm")->gameObject());
    // Checked before anything is instantiated, so an entry here could come only from loading the
    // template.
    EXPECT_TRUE(Trace().empty()) << "templates never run callbacks";
    EXPECT_EQ(FindObjectsOfType<OrderProbe>(true).size(), 0u) << "templates are not scene objects";
    // A second load gives the same object, not a second copy, so a change made to a template is
    // seen by later users of it.
    EXPECT_EQ(Resources::LoadTemplate("Probe"), t);
    auto names = Resources::AllTemplateNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Probe"), names.end());
}

TEST_F(ContentTest, InstantiateCopiesFieldsRemapsReferencesAndResetsRuntimeState) {
    GameObject* t = Resources::LoadTemplate("Probe");
    // Set on the template itself so that the copy has something to drop: the copy's counter must
    // be 0, not 7.
    t->GetComponent<OrderProbe>()->runtimeCounter = 7;
    // The turn of 90 degrees shows that the children follow the new placement. The arm, one unit
    // along x in the template, turns to (0, 1) and lands at (5, 6) + (0, 1) = (5, 7).
    GameObject* a = Instantiate(t, {5, 6, 0}, Quaternion::Euler(0, 0, 90));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Probe(Clone)");
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_FALSE(a->isTemplate());
    EXPECT_NEAR(a->transform()->position().x, 5, 1e-5);
    auto* pa = a->GetComponent<OrderProbe>();
    EXPECT_EQ(pa->label, "probe");
    EXPECT_EQ(pa->runtimeCounter, 0);
    GameObject* arm = a->transform()->Find("Arm")->gameObject();
    EXPECT_EQ(pa->target.get(), arm) << "references inside the tree point into the copy";
    EXPECT_EQ(pa->peer.get(), a) << "the template's reference to itself names the copy";
    EXPECT_EQ(arm->GetComponent<OrderProbe>()->target.get(), a);
    // The arm sits 1 unit along the rotated x axis.
    EXPECT_NEAR(arm->transform()->position().y, 7, 1e-5);
    // Creation ran inside the call: Awake then OnEnable of each, in tree order.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "arm:Awake", "arm:OnEnable"}));

    // Copying a live object: designer fields and settings from it, run-time fields from defaults.
    pa->label = "changed";
    pa->count = 3;
    // This object is not below `a`, so the copy must keep pointing at it, while the target, which
    // is a's own arm, must be exchanged for the copy's arm.
    GameObject* outside = GameObject::Create("outside");
    pa->peer = outside;
    pa->runtimeCounter = 9;
    a->set_layer(8);
    // Switched off after the copy's other settings are made, so the next Instantiate starts from
    // an inactive original.
    a->SetActive(false);
    GameObject* b = Instantiate(a);
    auto* pb = b->GetComponent<OrderProbe>();
    EXPECT_EQ(pb->label, "changed");
    EXPECT_EQ(pb->count, 3);
    EXPECT_EQ(pb->runtimeCounter, 0);
    EXPECT_EQ(b->layer(), 8);
    EXPECT_FALSE(b->activeSelf()) << "an inactive original gives an inactive copy";
    EXPECT_EQ(pb->target.get(), b->transform()->Find("Arm")->gameObject());
    EXPECT_EQ(pb->peer.get(), outside) << "references outside the copied tree are kept";
    // The suffix is added to the original's name as it stands, so it piles up when a copy is
    // copied.
    EXPECT_EQ(b->name(), "Probe(Clone)(Clone)");
}

TEST_F(ContentTest, SceneLoadRunsCreationInFileAndExecutionOrderBeforeAnyStart) {
    std::vector<std::string> loaded;
    // The callback writes to the local vector, so it is removed at the end of the test by its
    // token; left in place, it would refer to a vector that is gone.
    auto tok = SceneManager::sceneLoaded().AddCallable([&](Scene* s, LoadSceneMode) {
        loaded.push_back(s->name());
        if (s->name() == "First") {
            // Looked up inside the callback because a check after the load would not show whether
            // a Start had come before the event.
            EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "early:Start"), Trace().end());
        }
    });
    ASSERT_TRUE(Engine::Get().StartFirstScene(0));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First"}));
    // The whole trace is compared, so an extra callback, a Start among them, fails as much as a
    // wrong order. The probe "sorted" comes first and leaves an Awake entry only.
    std::vector<std::string> expect{"sorted:Awake", "early:Awake", "early:OnEnable", "holder:Awake",
                                    "holder:OnEnable", "child:Awake", "child:OnEnable", "probe:Awake",
                                    "probe:OnEnable", "arm:Awake", "arm:OnEnable"};
    EXPECT_EQ(Trace(), expect);
    GameObject* holder = GameObject::Find("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<OrderProbe>()->target.get(), GameObject::Find("Holder/Child"));
    GameObject* sp = GameObject::Find("Spawner");
    ASSERT_NE(sp, nullptr);
    EXPECT_NEAR(sp->transform()->position().y, 4, 1e-5);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);

    // A persistent object survives the next load; the rest is destroyed.
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    // These references turn false once their object is destroyed, which the raw pointers could not
    // tell.
    Ref<GameObject> rk(keep), rh(holder);
    Step(1);
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    // The new scene is checked only after another frame has run.
    Step(1);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rh);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    // The start and the later load have each raised the event once.
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    // An index outside the build list and an unknown name are both refused with false; the active
    // scene was checked before these calls.
    EXPECT_FALSE(SceneManager::LoadScene(9));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    SceneManager::sceneLoaded().Remove(tok);
}

// A nested template's overrides set fields of objects inside the copy; their references are read in
// the file that holds the copy (the scene's objects, or the outer template's). A scene file outside the
// build list loads by its path.
TEST_F(ContentTest, OverridesOfANestedTemplateBindItsInsidesToTheHoldingFile) {
    ASSERT_TRUE(Engine::Get().StartFirstSceneFile(Resources::ContentPath("scenes/Overrides.json")));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Overrides");
    // A scene opened by its path has no place in the build list, which is shown as -1.
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), -1);
    GameObject* copy = GameObject::Find("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), "Player");
    auto* arm = GameObject::Find("Copy/Arm")->GetComponent<OrderProbe>();
    EXPECT_EQ(arm->label, "bound arm");
    // Hub lies outside the copy, in the scene, so the path was looked up among the scene's objects
    // and not from the template's root.
    EXPECT_EQ(arm->target.get(), GameObject::Find("Hub"));
    EXPECT_EQ(copy->GetComponents<OrderProbe>().size(), 1u) << "the override sets the copy's component, adds none";
    auto* root = copy->GetComponent<OrderProbe>();
    EXPECT_EQ(root->label, "probe") << "what is not overridden comes from the template";
    EXPECT_EQ(root->target.get(), arm->gameObject());
    // The template is fetched again after the scene changed its copy; had the override been
    // written to the shared template, the label would read "bound arm".
    auto* original = Resources::LoadTemplate("Probe")->transform()->Find("Arm")->gameObject()->GetComponent<OrderProbe>();
    EXPECT_EQ(original->label, "arm") << "the template itself is untouched";

    GameObject* outer = Resources::LoadTemplate("OverrideOuter");
    ASSERT_NE(outer, nullptr);
    // The override here sets only the target, so the label must still be the one of the nested
    // Probe.
    auto* inner = outer->transform()->Find("Probe/Arm")->gameObject()->GetComponent<OrderProbe>();
    EXPECT_EQ(inner->target.get(), outer) << "in a template, references are from the outer template's root";
    EXPECT_EQ(inner->label, "arm");
}

TEST_F(ContentTest, LoaderErrorsNameTheFileAndThePath) {
    // Most messages have the form file, path within the JSON, reason. In "/children/0/position/0"
    // the numbers count from 0: the first child, the x of its position.
    struct Case {
        const char* name;
        const char* expect;
    };
    const Case cases[] = {
        {"BadField", "BadField.json: /components/0/lable: unknown field 'lable' of OrderProbe"},
        {"BadType", "BadType.json: /children/0/components/0: unknown component type 'NoSuchComponent'"},
        {"BadRef", "BadRef.json: /components/0/target: no object at path 'Missing/Child'"},
        {"BadValue", "BadValue.json: /components/0/count: expected a whole number"},
        // Numbers the field cannot hold are refused rather than wrapped or made infinite.
        {"BadHugeInt", "BadHugeInt.json: /components/0/count: the whole number 4294967296 is out of range"},
        {"BadHugeFloat", "BadHugeFloat.json: /children/0/position/0: the number 1e+39 is out of range"},
        {"BadLayer", "BadLayer.json: /layer: expected a layer number 0..31"},
        {"BadCall", "BadCall.json: /components/0/onClick/0/dynamic: expected true or false"},
        {"BadOverridePath", "BadOverridePath.json: /children/0/overrides/0/path: no object at path 'Leg' in template 'Probe'"},
        {"BadOverrideKey", "BadOverrideKey.json: /children/0/overrides/0/template: unknown key 'template' of an override"},
        {"BadOverrideOwner", "BadOverrideOwner.json: /overrides: only a nested template has overrides"},
        {"Nothing", "Template 'Nothing' not found"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a message logged by an earlier one cannot satisfy this check.
        ClearLog();
        EXPECT_EQ(Resources::LoadTemplate(c.name), nullptr) << c.name;
        EXPECT_TRUE(Logged(c.expect, LogType::Error)) << c.name << " should log: " << c.expect;
    }
    // Trees too deep for the code that walks them are refused, also when nested templates make them so.
    ClearLog();
    EXPECT_EQ(Resources::LoadTemplate("TooDeep"), nullptr);
    // Only the start of the path is given, since it goes on level by level to the depth at which
    // loading stopped.
    EXPECT_TRUE(Logged("TooDeep.json: /children/0/children/0/children/0/", LogType::Error));
    EXPECT_TRUE(Logged("objects nested more than 256 levels deep", LogType::Error));
    // This template loads by itself, but TooDeepNested does not: the depth is counted through
    // nested templates, not file by file.
    EXPECT_NE(Resources::LoadTemplate("DeepHalf"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("TooDeepNested"), nullptr);
    EXPECT_TRUE(Logged("TooDeepNested.json: /: objects nested more than 256 levels deep (with nested templates)", LogType::Error));
    EXPECT_EQ(FindObjectsOfType<OrderProbe>(true).size(), 0u) << "a failed load leaves nothing behind";
}

// Calls methods by name, directly and through an event. The count goes from 0 to 4, then to 6 by a
// float that is a whole number; the refused calls leave it alone, and the event adds 1 to make 7.
TEST_F(ContentTest, PersistentCallsAndInvokeByName) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<OrderProbe>();
    p->label = "p";
    EXPECT_TRUE(InvokeMethod(p, "Ping"));
    EXPECT_TRUE(InvokeMethod(p, "Add", MethodArg::Int(4)));
    EXPECT_EQ(p->count, 4);
    EXPECT_TRUE(InvokeMethod(p, "Add", MethodArg::Float(2.0f)));
    EXPECT_EQ(p->count, 6);
    EXPECT_FALSE(InvokeMethod(p, "Nope"));
    EXPECT_FALSE(InvokeMethod(p, "Add", MethodArg::String("x")));

    PersistentEvent<> ev;
    ev.calls.push_back({Ref<Object>(p), "Add", MethodArg::Int(1), false});
    ev.calls.push_back({Ref<Object>(p), "Ping", {}, false});
    // This call is last in the list, so the component's OnDisable is the last entry of the trace.
    ev.calls.push_back({Ref<Object>(g), "SetActive", MethodArg::Bool(false), false});
    // Counts a listener added in code, which must run in the same Invoke as the calls named by
    // text.
    int listener = 0;
    ev.AddListener([&] { ++listener; });
    ev.Invoke();
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(listener, 1);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(Trace().back(), "p:OnDisable");
}

}  // namespace vbtest

namespace vbtest {
using namespace vb;
namespace {
// The element type of TestConfig::entries, so that lists of records are read as well as plain
// values.
struct PushRow {
    VB_RECORD(PushRow)
    int day = 0;
    std::string key;
    VB_FIELDS(day, key)
};
struct TestConfig {
    VB_RECORD(TestConfig)
    std::string title;
    int retries = 0;
    // The test's file does not set this member, so it must still be 2.5 after loading; a default
    // of 0 could not be told from a cleared value.
    float missingKeepsDefault = 2.5f;
    std::vector<PushRow> entries;
    // A double on purpose: the test compares 0.004 exactly, and a value that passed through a
    // float would come back as about 0.00400000019.
    double rate = 0;
    VB_FIELDS(title, retries, missingKeepsDefault, entries, rate)
};
// Globals, because the hooks are plain functions and cannot capture a test's variables.
bool g_beforeRan = false, g_afterRan = false, g_afterSawScene = false;
// Tests the moment as well as the call: the flag stays false if the hook runs when the scene is
// already loaded and holds "Early".
void BeforeHook() { g_beforeRan = !SceneManager::GetActiveScene()->isLoaded() || GameObject::Find("Early") == nullptr; }
// Records separately that it ran and what it saw, so a hook that runs too early fails on the
// second flag alone.
void AfterHook() {
    g_afterRan = true;
    g_afterSawScene = GameObject::Find("Early") != nullptr;
}
VB_INIT_HOOK(BeforeSceneLoad, BeforeHook);
VB_INIT_HOOK(AfterSceneLoad, AfterHook);
}  // namespace

TEST_F(ContentTest, SettingsAssetsTextResourcesAndStartHooks) {
    auto cfg = LoadSettingsAsset<TestConfig>("TestConfig");
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->title, "Config");
    EXPECT_EQ(cfg->retries, 3);
    EXPECT_FLOAT_EQ(cfg->missingKeepsDefault, 2.5f);
    ASSERT_EQ(cfg->entries.size(), 2u);
    EXPECT_EQ(cfg->entries[1].day, 15);
    EXPECT_EQ(cfg->entries[1].key, "Push/Day15");
    // Pointers are compared, so the second call must return the very same object, not an equal
    // one.
    EXPECT_EQ(LoadSettingsAsset<TestConfig>("TestConfig"), cfg) << "loaded once";
    EXPECT_EQ(LoadSettingsAsset<TestConfig>("Missing"), nullptr);
    EXPECT_TRUE(Logged("Settings asset 'Missing' not found", LogType::Error));

    // Names are given without an extension, and the text comes back unchanged, with its final line
    // break.
    EXPECT_EQ(Resources::LoadText("Maps/Beach").value_or(""), "{\"objects\": []}\n");
    EXPECT_FALSE(Resources::LoadText("Maps/Nowhere").has_value());
    // The list includes files in subfolders, such as Maps/Extra/Cave, under the names LoadText
    // takes.
    EXPECT_EQ(Resources::ListTexts("Maps"), (std::vector<std::string>{"Maps/Beach", "Maps/Extra/Cave", "Maps/Notes"}));

    // Cleared just before the start, so that an earlier start in the same process cannot leave the
    // flags set.
    g_beforeRan = g_afterRan = g_afterSawScene = false;
    Engine::Get().StartFirstScene(0);
    EXPECT_TRUE(g_beforeRan);
    EXPECT_TRUE(g_afterRan);
    EXPECT_TRUE(g_afterSawScene) << "the after-load hook runs once the scene's objects exist";
    EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "early:Start"), Trace().end()) << "before any Start";
}

// A file of the same name in the data folder changes single members of a settings asset; what it
// does not name keeps the content's value. Records are read once per engine run.
TEST_F(ContentTest, SettingsOfTheDataFolderOverrideTheAssetMemberByMember) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(dataDir_) / "settings");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the next load reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(fs::path(dataDir_) / "settings" / (name + ".json")) << text;
    };
    // The title is left out on purpose, to show that it still comes from the content; the list
    // holds one row where the content's has two.
    write("TestConfig", R"({"retries": 7, "rate": 0.004, "entries": [{"day": 2, "key": "Push/Day2"}]})");
    write("OnlyHere", R"({"title": "From the data folder"})");
    write("Broken", R"([1, 2])");
    auto cfg = LoadSettingsAsset<TestConfig>("TestConfig");
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->title, "Config") << "not in the override: the content's value";
    EXPECT_EQ(cfg->retries, 7);
    EXPECT_EQ(cfg->rate, 0.004) << "a double keeps the digits of its text";
    ASSERT_EQ(cfg->entries.size(), 1u) << "a list is replaced as a whole";
    EXPECT_EQ(cfg->entries[0].key, "Push/Day2");
    // The file now says 9, but this run must go on giving 7. The restart at the end of the test
    // reads the same file and must give 9.
    write("TestConfig", R"({"retries": 9})");
    EXPECT_EQ(LoadSettingsAsset<TestConfig>("TestConfig")->retries, 7) << "read once per run";

    auto only = LoadSettingsAsset<TestConfig>("OnlyHere");
    ASSERT_NE(only, nullptr) << "an asset may live in the data folder alone";
    EXPECT_EQ(only->title, "From the data folder");

    // An override that is not an object of settings is reported and left out; nothing else is lost.
    ClearLog();
    // A list is valid JSON but has no members to apply, and no content asset of this name can
    // stand in, so the result is null.
    EXPECT_EQ(LoadSettingsAsset<TestConfig>("Broken"), nullptr);
    EXPECT_TRUE(Logged("Broken.json: expected an object of settings", LogType::Error));
    // Here the file is an object but one member has the wrong type; the load gives null, not a
    // record that is partly filled.
    write("retry", R"({"retries": "many"})");
    EXPECT_EQ(LoadSettingsAsset<TestConfig>("retry"), nullptr);
    EXPECT_TRUE(Logged("retry.json: /retries", LogType::Error)) << "errors name the file and the path";

    // A new run reads the files again.
    Engine::Shutdown();
    EngineConfig c;
    c.contentDir = ContentDir();
    c.dataDir = dataDir_;
    c.headless = true;
    c.quiet = true;
    Engine::Init(c);
    EXPECT_EQ(LoadSettingsAsset<TestConfig>("TestConfig")->retries, 9);
}
}  // namespace vbtest

#include "engine/core/debug_command.h"

namespace vbtest {
// A command reads Object:Class.Method(argument), with the object and the argument optional. Two
// probes in the scene let the test tell which one was called.
TEST_F(ContentTest, DesignerCommandsCallPublicOperationsByName) {
    ASSERT_TRUE(Engine::Get().StartFirstScene(0));
    auto* holder = GameObject::Find("Holder")->GetComponent<OrderProbe>();
    auto* early = GameObject::Find("Early")->GetComponent<OrderProbe>();
    std::string error;
    EXPECT_TRUE(DebugCommand::Run("OrderProbe.Add(3)", error)) << error;
    EXPECT_EQ(early->count, 3) << "the first component of the class in scene order";
    // The object's name picks the component, and blanks round the argument are ignored.
    EXPECT_TRUE(DebugCommand::Run("Holder:OrderProbe.Add( 4 )", error)) << error;
    EXPECT_EQ(holder->count, 4);
    // Brackets in an object's name (every copy's "(Clone)") belong to its path, not to the argument.
    holder->gameObject()->set_name("Holder(Clone)");
    EXPECT_TRUE(DebugCommand::Run("Holder(Clone):OrderProbe.Add(2)", error)) << error;
    EXPECT_EQ(holder->count, 6);
    struct Case {
        const char* command;
        const char* error;
    };
    // An int holds -2147483648 to 2147483647, so 1e10, -3e9 and 3000000000 do not fit, and nan has
    // no whole value. 1e400 is refused with another message, as it is beyond even a float.
    for (Case c : {Case{"NoSuchClass.Ping", "no component class named 'NoSuchClass'"},
                   Case{"OrderProbe.Fly", "OrderProbe has no callable method 'Fly'"},
                   Case{"Nowhere:OrderProbe.Ping", "no OrderProbe on 'Nowhere'"},
                   Case{"OrderProbe.Add(three)", "the argument must be a number"},
                   Case{"OrderProbe.Add(3", "closing ')'"}, Case{"Ping", "expected Class.Method"},
                   // Numbers an int parameter cannot hold are refused, not cast (undefined) or wrapped.
                   Case{"OrderProbe.Add(1e10)", "could not be called with that argument"},
                   Case{"OrderProbe.Add(-3e9)", "could not be called with that argument"},
                   Case{"OrderProbe.Add(3000000000)", "could not be called with that argument"},
                   Case{"OrderProbe.Add(nan)", "could not be called with that argument"},
                   Case{"OrderProbe.Add(1e400)", "must be a number of float range"}}) {
        // Emptied each time, so a text left by an earlier command cannot match.
        error.clear();
        EXPECT_FALSE(DebugCommand::Run(c.command, error)) << c.command;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.command << ": " << error;
    }
    // Still the 3 of the first command, although many refused ones named the same class without an
    // object.
    EXPECT_EQ(early->count, 3) << "no refused call reached the method";
    EXPECT_TRUE(Logged("OrderProbe.Add: the argument 1E+10 does not fit a whole number (int).", LogType::Error));
    EXPECT_TRUE(DebugCommand::Run("OrderProbe.Add(-2147483648.0)", error)) << "the least int is a float too";
    // 3 + (-2147483648) is -2147483645. It is written in two steps because 2147483648 is no int;
    // neither step overflows.
    EXPECT_EQ(early->count, 3 - 2147483647 - 1);
}
}  // namespace vbtest

namespace vbtest {
using namespace vb;

// The engine does not start on project files it cannot use, and says which file and value is wrong.
TEST(ProjectFilesTest, StartRefusesBadSettingsAndBuildListsNamingFileAndPath) {
    // The text is a std::string, not a pointer, because the deep one is built at run time.
    struct Case {
        const char* file;
        std::string json;
        const char* error;
    };
    // 300000 opening and as many closing brackets: the text is balanced, so it is refused for its
    // depth and not for its syntax.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    const Case cases[] = {
        {"settings/project.json", R"({"time": {"fixedDeltaTime": 0}})", "project.json: /time/fixedDeltaTime: expected a physics step"},
        {"settings/project.json", R"({"time": {"fixedDeltaTime": "0.02"}})", "project.json: /time/fixedDeltaTime: expected a physics step"},
        {"settings/project.json", R"({"application": {"dataFolder": 7}})", "project.json: /application/dataFolder: expected the name"},
        {"settings/project.json", R"({"tags": ["A", 3]})", "project.json: /tags: expected a tag name"},
        {"settings/project.json", R"({"time": )", "project.json: not valid JSON"},
        {"settings/project.json", deep, "project.json: values nested more than 1000 levels deep"},
        {"settings/project.json", R"({"time": {"fixedDeltaTime": 1e400}})", "project.json: /time/fixedDeltaTime: the number 1e400 is out of range"},
        {"scenes/build.json", deep, "build.json: values nested more than 1000 levels deep"},
        {"scenes/build.json", R"({"scenes": ["First", 2]})", "build.json: /scenes/1: expected a scene name"},
        {"scenes/build.json", R"([])", "build.json: /: expected {\"scenes\""},
    };
    for (const Case& c : cases) {
        // Each case has a directory of its own holding just the one bad file, so a file from
        // another case cannot cause the error.
        std::string dir = MakeTempDir();
        std::filesystem::create_directories((std::filesystem::path(dir) / c.file).parent_path());
        std::ofstream(std::filesystem::path(dir) / c.file) << c.json;
        EngineConfig cfg;
        cfg.contentDir = dir;
        cfg.dataDir = dir + "/data";
        cfg.quiet = true;
        // Init must throw ContentError; the failure line is reached only if it returns. An
        // exception of another type is not caught here and fails the test.
        try {
            Engine::Init(cfg);
            // Cut to 80 characters, because the deep text is 600000 long.
            ADD_FAILURE() << "started with " << c.file << ": " << c.json.substr(0, 80);
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // Called although Init threw, so that the next case begins from a stopped engine.
        Engine::Shutdown();
        std::filesystem::remove_all(dir);
    }
}

// Every reader of content files refuses text nested too deep for the code that walks it (before
// anything recurses over it) and numbers beyond a double, naming the file as other content errors do.
TEST(ContentFilesTest, ReadersRefuseTooDeepFilesAndHugeNumbersNamingTheFile) {
    const std::string dir = MakeTempDir();
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    struct Case {
        const char* file;
        std::string text;
        // Each case brings its own reader, so a single loop can check templates, scenes, settings,
        // mixers, clips and animators alike.
        std::function<bool()> load;  // true when it loaded
        const char* error;
    };
    const Case cases[] = {
        {"templates/Deep.json", deep, [] { return Resources::LoadTemplate("Deep") != nullptr; },
         "values nested more than 1000 levels deep"},
        {"templates/Huge.json", R"({"children": [{"name": "Far", "position": [1e400, 0, 0]}]})",
         [] { return Resources::LoadTemplate("Huge") != nullptr; }, "/children/0/position/0: the number 1e400 is out of range"},
        {"scenes/Deep.json", deep, [] { return Engine::Get().StartFirstScene(0); }, "values nested more than 1000 levels deep"},
        {"settings/Deep.json", deep, [] { return LoadSettingsAsset<TestConfig>("Deep") != nullptr; },
         "values nested more than 1000 levels deep"},
        {"audio/Deep.json", deep, [] { return Resources::Load<AudioMixer>("Deep") != nullptr; }, "values nested more than 1000 levels deep"},
        {"sounds/Deep.json", deep, [] { return Resources::Load<AudioClip>("Deep") != nullptr; }, "values nested more than 1000 levels deep"},
        {"animations/Deep.json", deep, [] { return Resources::Load<AnimatorController>("Deep") != nullptr; },
         "values nested more than 1000 levels deep"},
    };
    // All the bad files are written before the engine starts, and one run serves all cases; Init
    // itself must succeed with them present.
    for (const Case& c : cases) {
        std::filesystem::create_directories((std::filesystem::path(dir) / c.file).parent_path());
        std::ofstream(std::filesystem::path(dir) / c.file) << c.text;
    }
    // Lists the deep scene as number 0, so that StartFirstScene(0) has to read it. The project
    // file is an empty object.
    std::ofstream(dir + "/scenes/build.json") << R"({"scenes": ["Deep"]})";
    std::ofstream(dir + "/settings/project.json") << "{}";
    std::vector<std::string> errors;
    // Listens before Init and is removed after Shutdown, since it writes to a local vector.
    auto token = Debug::logMessageReceived().AddCallable([&](const std::string& t, const std::string&, LogType ty) {
        if (ty == LogType::Error) errors.push_back(t);
    });
    EngineConfig cfg;
    cfg.contentDir = dir;
    cfg.dataDir = dir + "/data";
    cfg.quiet = true;
    Engine::Init(cfg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        errors.clear();
        // The captured text is dropped; the check uses the messages the listener collected.
        testing::internal::CaptureStderr();
        bool loaded = c.load();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded);
        // The full path of the file is expected here, not just its name.
        std::string expect = Resources::ContentPath(c.file) + ": " + c.error;
        bool found = false;
        // Any of the lines may match, because a failed load may log more than one error.
        for (const std::string& e : errors) found = found || e.find(expect) != std::string::npos;
        EXPECT_TRUE(found) << "no error line with: " << expect << (errors.empty() ? "" : "\nfirst: " + errors[0]);
    }
    Engine::Shutdown();
    Debug::logMessageReceived().Remove(token);
    std::filesystem::remove_all(dir);
}

// A data folder that cannot be made is reported at start; the game still runs.
TEST(ProjectFilesTest, UnusableDataFolderIsReported) {
    std::vector<std::string> errors;
    // Must be in place before Init, as the message is expected during the start.
    auto token = Debug::logMessageReceived().AddCallable([&](const std::string& t, const std::string&, LogType ty) {
        if (ty == LogType::Error) errors.push_back(t);
    });
    std::string dir = MakeTempDir();
    // A plain file stands where the data folder's parent should be, so dir/file/data cannot be
    // created.
    std::ofstream(dir + "/file") << "in the way";
    EngineConfig cfg;
    // Uses the working test content, so the data folder is the only thing wrong with this start.
    cfg.contentDir = TestDataDir() + "/core";
    cfg.dataDir = dir + "/file/data";
    cfg.quiet = true;
    testing::internal::CaptureStderr();
    Engine::Init(cfg);
    // Running one frame shows that the start went through in spite of the error.
    Engine::Get().Frame(0.02);
    Engine::Shutdown();
    testing::internal::GetCapturedStderr();
    Debug::logMessageReceived().Remove(token);
    // Asserted because the next line reads the first error, which must be the one about the
    // folder.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("The data folder " + dir + "/file/data cannot be made"), std::string::npos) << errors[0];
    std::filesystem::remove_all(dir);
}

}  // namespace vbtest
