// The scene's map store: writes the arrangement of sandbox objects and the main camera into a map file
// (JSON) in the writable data folder, reads such files and the built-in maps back, wipes the scene of
// sandbox objects, and keeps a by-name cache of the object templates a map names. It is the only
// writer and reader of the map file; the map chooser and the game manager's clean action go through it.
//
// A map file is outside input. A name that is not a bare file name is refused before anything
// happens; a file that cannot be read or parsed is reported and leaves the scene as it was; elements
// that are malformed, not finite or name an unknown template are skipped with a warning; camera
// values are kept inside the camera's bounds. Saves replace the file atomically and report a failed
// write, keeping the old file.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/ProjectNames.h"
#include "game/Singleton.h"

namespace game {

// One sandbox object of a map file.
struct ObjectData {
    std::string prefabName;  // the template's name
    vb::Vector3 position;    // world position (a fighting unit's save position)
    vb::Quaternion rotation = vb::Quaternion::identity();
    int blockDepth = 0;      // a block's depth (0 Front, 1 Middle, 2 Back); 0 for other objects
};

// The root of a map file.
struct MapData {
    std::vector<ObjectData> objects;
    vb::Vector3 cameraPos;  // all 0 when the scene had no main camera
    float cameraZoom = 0;   // the camera's orthographic size; 0 when there was no main camera
    // Reading only: whether the text held usable camera values (a written map always has them).
    bool hasCameraPos = true;
    bool hasCameraZoom = true;
};

class Manager_saveload : public vb::Behaviour, public SceneSingleton<Manager_saveload> {
    VB_COMPONENT(Manager_saveload, vb::Behaviour)
public:
    static constexpr const char* SAVE_FILE = "save_1.json";
    static constexpr const char* ZERO_MAP = "ZeroMap";
    // The folder of the built-in maps among the text resources.
    static constexpr const char* MAPS_FOLDER = "Maps";

    // The last map chosen as a template; ReloadCurrentMap loads it again.
    std::string baseTemplateName = ZERO_MAP;
    VB_FIELDS(baseTemplateName)

    bool _isSaving = false;

    // ---- operations bound to the interface ----
    void SaveGame();
    // False when the name is refused or the file could not be written.
    bool SaveMap(const std::string& fileName);
    void SaveGameAsync();
    void LoadGame();
    // False when nothing was loaded (a refused name or a map that cannot be read); the scene is then
    // left as it was.
    bool LoadMap(const std::string& fileName);
    void ReloadCurrentMap();
    void CleanScene();
    std::vector<std::string> GetAvailableMaps() const;
    VB_METHODS(SaveGame, SaveMap, SaveGameAsync, LoadGame, LoadMap, ReloadCurrentMap, CleanScene)

    // ---- the map file ----
    // Pretty-printed JSON with the members in their fixed order.
    static std::string SerializeMapData(const MapData& data);
    // Parses a map text. False with `error` set when the text is no map at all (not JSON, not an
    // object, an "objects" member that is not a list); unusable elements are left out with a warning
    // naming `source` and the element.
    static bool DeserializeMapData(std::string_view text, const std::string& source, MapData& out, std::string& error);

    // A bare file name: not empty, no path separator, no "..", no NUL, and not the preferences store
    // that shares the data folder. False with the reason in `why`.
    static bool IsValidMapName(std::string_view name, std::string& why);

    std::string SaveFolderPath() const;
    std::string GetFullPath(const std::string& fileName) const;
    static bool IsTopMostTagged(vb::GameObject* obj, const Tag* tags, size_t count);
    MapData CollectMapData() const;
    vb::GameObject* GetPrefab(const std::string& name);

    void Awake() override;

private:
    void CollectTag(Tag tag, MapData& data) const;
    static void ReadCamera(MapData& data);
    bool SaveToFile(const MapData& data, const std::string& fileName) const;
    // Reads the named map from the data folder or the built-in maps; false (logged) when it cannot.
    bool LoadFromFile(const std::string& fileName, MapData& out) const;
    void PlaceObjects(const MapData& data);
    static void ApplyCamera(const MapData& data);
    vb::Routine SaveRoutine();

    std::map<std::string, vb::Ref<vb::GameObject>, std::less<>> _prefabCache;
    std::vector<std::string> _prefabNames;
    bool _cacheFilled = false;
};

}  // namespace game
