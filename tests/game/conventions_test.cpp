// The house rules of the game's code, checked on its sources: one component class a file named after
// it; tags, layers and sorting layers only through their constants; every static on the reset list. And
// the two mechanisms behind them: the project settings must define every name the game uses, and the
// reset list puts every kind of game static back as a new process has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/project.h"
#include "engine/core/registration.h"
#include "engine/core/reset_list.h"
#include "game/ProjectNames.h"
#include "game/shell/OutlineButtonB.h"
#include "game/shell/UIScrollBlocker.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "game/world/ObjectA.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
namespace fs = std::filesystem;

namespace {

fs::path GameSources() { return fs::path(VB_SOURCE_CONTENT_DIR).parent_path() / "game"; }

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every source of game/, with its path relative to game/.
std::vector<std::pair<std::string, std::string>> Sources() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::recursive_directory_iterator(GameSources())) {
        auto ext = e.path().extension();
        if (ext == ".h" || ext == ".cpp") out.push_back({fs::relative(e.path(), GameSources()).string(), ReadFile(e.path())});
    }
    return out;
}

std::string WithoutComments(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(//[^\n]*)"), "");
}

// Static variables of a source that are neither constant nor registered with the reset list (by
// VB_RESETTABLE, or by a ResetEntry written out that names them).
std::vector<std::string> UnregisteredStatics(const std::string& source) {
    std::string text = WithoutComments(source);
    std::vector<std::string> out;
    std::istringstream lines(text);
    static const std::regex decl(R"(^\s*static\s+(inline\s+)?([^=;{(]*?)\b(\w+)\s*(\[[^\]]*\])?\s*(=|\{|;))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, decl)) continue;
        std::string type = m[2].str();
        if (std::regex_search(type, std::regex(R"(\b(const|constexpr)\b)"))) continue;
        std::string name = m[3].str();
        bool registered = text.find("VB_RESETTABLE(" + name + ")") != std::string::npos ||
                          std::regex_search(text, std::regex(R"(ResetEntry[^;]*\b)" + name + R"(\b)"));
        if (!registered) out.push_back(name);
    }
    return out;
}

}  // namespace

TEST(GameConventions, EveryComponentClassHasItsOwnFilesNamedAfterIt) {
    static const std::regex component(R"(VB_COMPONENT\((\w+),)");
    static const std::regex registration(R"(VB_REGISTER(_AS)?\((\w+))");
    int components = 0;
    for (const auto& [path, text] : Sources()) {
        std::string stem = fs::path(path).stem().string();
        std::string code = WithoutComments(text);
        std::vector<std::string> classes;
        for (std::sregex_iterator it(code.begin(), code.end(), component), end; it != end; ++it)
            classes.push_back((*it)[1].str());
        components += static_cast<int>(classes.size());
        EXPECT_LE(classes.size(), 1u) << path << " declares several component classes";
        if (!classes.empty()) {
            EXPECT_EQ(classes[0], stem) << path << " declares a class of another name";
        }
        for (std::sregex_iterator it(code.begin(), code.end(), registration), end; it != end; ++it) {
            EXPECT_EQ((*it)[2].str(), stem) << path << " registers a class of another name";
            EXPECT_TRUE(fs::exists(GameSources() / fs::path(path).replace_extension(".h"))) << path << " has no header";
        }
    }
    EXPECT_GT(components, 20) << "the scan found the game's classes";
}

class GameNamesTest : public EngineTest {};

TEST_F(GameNamesTest, GameCodeNamesTagsAndLayersOnlyThroughTheirConstants) {
    // Every name of the project settings, as text.
    std::set<std::string> names(vb::Tags::All().begin(), vb::Tags::All().end());
    for (int i = 0; i < 32; ++i)
        if (std::string n = LayerMask::LayerToName(i); !n.empty()) names.insert(n);
    for (const auto& l : vb::SortingLayers::All()) names.insert(l.name);
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex bareLayer(R"(set_layer\(\s*-?\d|layer\(\)\s*[=!<>]=?\s*\d|1\s*<<\s*\d|LayerMask\s*[({]\s*\d)");
    for (const auto& [path, text] : Sources()) {
        if (fs::path(path).stem() == "ProjectNames") continue;
        std::string code = WithoutComments(text);
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
            EXPECT_EQ(names.count((*it)[1].str()), 0u) << path << ": \"" << (*it)[1].str() << "\" is a name of the project "
                                                      << "settings; use its constant from game/ProjectNames.h";
        std::smatch m;
        EXPECT_FALSE(std::regex_search(code, m, bareLayer)) << path << ": a bare layer number: " << m.str();
    }
    // The constants read their numbers from the settings.
    EXPECT_EQ(game::Layer::BackBlocks.number(), LayerMask::NameToLayer("BackBlocks"));
    EXPECT_EQ(game::Layer::Mask({game::Layer::BackBlocks, game::Layer::FrontBlocks}).value,
              LayerMask::GetMask({"BackBlocks", "FrontBlocks"}));
}

TEST(GameConventions, SettingsWithoutANameTheGameUsesStopTheStartNamingIt) {
    fs::path dir = fs::path(MakeTempDir());
    fs::create_directories(dir / "settings");
    std::string settings = ReadFile(fs::path(VB_SOURCE_CONTENT_DIR) / "settings/project.json");
    // The ground layer renamed and a tag misspelt.
    for (auto [from, to] : {std::pair{"\"12\": \"Ground\"", "\"12\": \"Floor\""}, {"\"Metall\"", "\"Metal\""}}) {
        size_t at = settings.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        settings.replace(at, std::string(from).size(), to);
    }
    std::ofstream(dir / "settings/project.json") << settings;
    EngineConfig c;
    c.contentDir = dir.string();
    c.dataDir = (dir / "data").string();
    c.quiet = true;
    try {
        Engine::Init(c);
        ADD_FAILURE() << "the engine started";
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("project.json"), std::string::npos) << what;
        EXPECT_NE(what.find("layer \"Ground\""), std::string::npos) << what;
        EXPECT_NE(what.find("tag \"Metall\""), std::string::npos) << what;
    }
    Engine::Shutdown();
    fs::remove_all(dir);
}

TEST(GameConventions, EveryStaticOfTheGameIsOnTheResetList) {
    // The scan itself: what it accepts and what it reports.
    const char* sample = R"(
        static inline bool registered = false;
        VB_RESETTABLE(registered)
        static inline vb::Event<int> OnThing;  // forgotten
        static constexpr float kLimit = 1;
        static inline const char* const kNames[] = {"a"};
        static void Helper(int x);
        static std::vector<int> CellsOf(const std::string& s, bool& changed);
        static inline vb::Ref<T> instance_;
        static inline const vb::ResetEntry entry_{"x", [] { instance_ = nullptr; }};
    )";
    EXPECT_EQ(UnregisteredStatics(sample), (std::vector<std::string>{"OnThing"}));
    // Function-local statics count too: they are written as class statics instead.
    EXPECT_EQ(UnregisteredStatics("void f() {\n    static int calls = 0;\n}\n"), (std::vector<std::string>{"calls"}));
    for (const auto& [path, text] : Sources())
        EXPECT_EQ(UnregisteredStatics(text), std::vector<std::string>{}) << path;
}

// What a test leaves behind in the game's statics, and the reset every test starts and ends with.
class ResetListTest : public SandboxTest {};

TEST_F(ResetListTest, ResettingPutsEveryKindOfGameStaticBackAsANewProcessHasIt) {
    using game::GameManager;
    int heard = 0;
    game::EventManager::OnBattleStarted.AddCallable([&heard] { ++heard; });
    game::PauseController::Instance()->RequestPause(game::PauseController::PauseSource::Menu);
    GameManager::Instance()->StartBattle();  // battleMode set, the listener hears it
    GameManager::instrNum = 7;
    GameManager::spawnObject = false;
    GameManager::isMuted = false;
    game::UIScrollBlocker::_hoveredCount = 3;
    game::OutlineButtonB::currentActive = FindObjectOfType<game::OutlineButtonB>();
    Instantiate(Resources::LoadTemplate("Crate"), Vector3{0, 5, 0}, Quaternion::identity());
    ASSERT_EQ(heard, 1);
    ASSERT_GT(game::ObjectA::globalSpawnCounter, 0);

    ResetList::ResetAll();
    EXPECT_FALSE(GameManager::battleMode);
    EXPECT_EQ(GameManager::instrNum, 0);
    EXPECT_TRUE(GameManager::spawnObject);
    EXPECT_TRUE(GameManager::isMuted);
    EXPECT_EQ(game::UIScrollBlocker::_hoveredCount, 0);
    EXPECT_FALSE(game::OutlineButtonB::currentActive);
    EXPECT_EQ(game::ObjectA::globalSpawnCounter, 0);
    EXPECT_EQ(GameManager::Instance(), nullptr) << "the instances are forgotten, live or not";
    EXPECT_EQ(game::PauseController::Instance(), nullptr);
    game::EventManager::SendBattleStarted();
    EXPECT_EQ(heard, 1) << "the listener left on a static event is gone";
    // A service asked for after the reset is a new one, not the old one with its held pause.
    EXPECT_FALSE(game::PauseController::EnsureInstance()->IsPaused());
}

}  // namespace vbtest
