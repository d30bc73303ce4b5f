/*
 * Turns the tagged objects of the scene and the main camera into JSON text and back. Saving
 * collects the topmost tagged objects into a MapData, serializes it and writes it, either within
 * one call or spread over frames by a coroutine. Loading runs the other way: the text is streamed
 * into a MapData first, and only a complete result leads to wiping the scene, placing objects from
 * cached templates and setting the camera. Both directions rely on the same list of root tags, so
 * what a load wipes is what a save would have written. The template cache is filled on first use,
 * and baseTemplateName remembers which map a reload returns to.
 */
#include "game/shell/Manager_saveload.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/Weapon.h"
#include "game/shell/CameraController.h"
#include "game/shell/PinchZoom.h"
#include "game/world/Block.h"

namespace game {
using namespace vb;
using OJson = nlohmann::ordered_json;

VB_REGISTER(Manager_saveload);

namespace {

constexpr const char* kJsonExt = ".json";
// The preferences store lives in the same folder; a map must never replace or be read from it.
constexpr const char* kPrefsFile = "prefs.json";

// Accepts a name with or without the extension: "arena" becomes "arena.json", while "save_1.json"
// stays as it is.
std::string WithExtension(const std::string& name) { return EndsWith(name, kJsonExt) ? name : name + kJsonExt; }

// A float as the shortest decimal that reads back to it, so 0.1f is written "0.1".
OJson Num(float v) {
    // JSON has no notation for NaN or infinity, so such a value is written as 0.
    if (!std::isfinite(v)) return 0.0;
    char buf[32];
    // The float's shortest text is parsed again as a double, because the JSON library stores
    // doubles: a plain cast of 0.1f would be written as 0.10000000149011612.
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

OJson Vec(Vector3 v) {
    OJson o = OJson::object();
    o["x"] = Num(v.x);
    o["y"] = Num(v.y);
    o["z"] = Num(v.z);
    return o;
}

// The members of a map are read value by value: a map can hold thousands of objects, and building
// a tree first would cost as much again as placing them.
using Kind = JsonReader::Kind;

// A number a float holds (larger ones would become infinities); anything else is read past.
bool ReadFloat(JsonReader& r, const char* key, float& out, std::string& why) {
    // Skip consumes the unwanted value, so the caller can go on with the next member; the readers
    // below keep to the same rule.
    if (r.Peek() != Kind::Number) {
        r.Skip();
        why = std::string("\"") + key + "\" is not a number";
        return false;
    }
    double d = r.ReadNumber();
    // Checked before the cast, since converting a double beyond the float range is undefined: 1e39
    // is refused here, although it is a valid JSON number.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        why = std::string("\"") + key + "\" is not a finite number";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// An object of number members named by `names` (x, y, z[, w]); the first `required` must be there,
// the others default to 0. The whole value is read in every case.
bool ReadNumbers(JsonReader& r, const char* const* names, int count, int required, float* out, std::string& why) {
    if (r.Peek() != Kind::Object) {
        r.Skip();
        why = "not an object of numbers";
        return false;
    }
    // Room for four names, so count may not exceed 4.
    bool seen[4] = {}, ok = true;
    for (int i = 0; i < count; ++i) out[i] = 0;
    r.BeginObject();
    for (std::string key; r.NextKey(key);) {
        int i = 0;
        while (i < count && key != names[i]) ++i;
        if (i == count) {
            r.Skip();
            continue;
        }
        // Set even when the value turns out bad, so the reason reported is the wrong type and not
        // a missing member. When a key is repeated the later good value wins, but one bad value
        // fails the whole object.
        seen[i] = true;
        std::string w;
        if (!ReadFloat(r, names[i], out[i], w) && ok) {
            ok = false;
            why = w;
        }
    }
    for (int i = 0; ok && i < required; ++i)
        if (!seen[i]) {
            ok = false;
            why = std::string("\"") + names[i] + "\" is missing";
        }
    return ok;
}

bool ReadVector(JsonReader& r, Vector3& out, std::string& why) {
    static const char* const names[] = {"x", "y", "z"};
    float v[3];
    // Only x and y are required: {"x": 1, "y": 2} reads as (1, 2, 0).
    if (!ReadNumbers(r, names, 3, 2, v, why)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// One element of "objects", read in full; false with the reason when it is unusable.
bool ReadElement(JsonReader& r, ObjectData& out, std::string& why) {
    if (r.Peek() != Kind::Object) {
        r.Skip();
        why = "it is not an object";
        return false;
    }
    // Findings are gathered in flags while the members stream past and are judged only after the
    // loop, so the members may come in any order and a bad element is still consumed up to its
    // end.
    bool named = false, positioned = false, positionOk = false, rotated = false, rotationOk = false;
    std::string positionWhy, rotationWhy;
    Quaternion q;
    // An element without a blockDepth member counts as depth 0, unlike an unusable value, which
    // becomes -1.
    out.blockDepth = 0;
    r.BeginObject();
    for (std::string key; r.NextKey(key);) {
        if (key == "prefabName") {
            named = r.Peek() == Kind::String;
            if (named) out.prefabName = r.ReadString();
            else r.Skip();
            // A name made only of blanks counts as no name.
            named = named && !Trim(out.prefabName).empty();
        } else if (key == "position") {
            positioned = true;
            positionOk = ReadVector(r, out.position, positionWhy);
        } else if (key == "rotation") {
            static const char* const names[] = {"x", "y", "z", "w"};
            float v[4];
            rotated = true;
            // All four components are required here, as a missing w would otherwise default to 0
            // and quietly change the rotation.
            rotationOk = ReadNumbers(r, names, 4, 4, v, rotationWhy);
            q = Quaternion(v[0], v[1], v[2], v[3]);
        } else if (key == "blockDepth") {
            // A depth that is not a whole number is out of range: the template's depth is kept.
            long long d = -1;
            if (r.Peek() != Kind::Number || !r.ReadInteger(d)) {
                if (r.Peek() != Kind::Number) r.Skip();
                d = -1;
            }
            // This only makes the number fit an int: 3000000000 becomes -1, while 5 passes and is
            // turned down later by the 0 to 2 test in PlaceObjects.
            out.blockDepth = d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() ? int(d) : -1;
        } else {
            r.Skip();
        }
    }
    if (!named) {
        why = "it names no template";
        return false;
    }
    if (!positioned) {
        why = "it has no position";
        return false;
    }
    if (!positionOk) {
        why = "its position: " + positionWhy;
        return false;
    }
    out.rotation = Quaternion::identity();
    if (rotated) {
        if (!rotationOk) {
            why = "its rotation: " + rotationWhy;
            return false;
        }
        // The length is computed in double, where the squares of large floats cannot overflow.
        double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
        // Written as a negated comparison so that a NaN length is refused too.
        if (!(n > 1e-6) || !std::isfinite(n)) {
            why = "its rotation has no direction (a zero quaternion)";
            return false;
        }
        // Scaled to unit length, so a hand-edited (0, 0, 0, 2) becomes the identity (0, 0, 0, 1).
        out.rotation = Quaternion(float(q.x / n), float(q.y / n), float(q.z / n), float(q.w / n));
    }
    return true;
}

}  // namespace

// ---- lifecycle ----

void Manager_saveload::Awake() {
    // Makes the next GetPrefab call list the templates afresh.
    _cacheFilled = false;
    ClaimInstance();
}

// ---- names and paths ----

bool Manager_saveload::IsValidMapName(std::string_view name, std::string& why) {
    // The first test that fails supplies the reason, and why is left untouched on success. The
    // last test also tries the name with the extension added, so both "prefs" and "prefs.json" are
    // refused; ".." is refused anywhere in a name, even in "a..b".
    if (Trim(name).empty()) why = "the name is empty";
    else if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        why = "a map name is a bare file name, without folders";
    else if (name.find("..") != std::string_view::npos) why = "a map name may not contain \"..\"";
    else if (name.find('\0') != std::string_view::npos) why = "the name holds a NUL character";
    else if (name == "." || name == kPrefsFile || std::string(name) + kJsonExt == kPrefsFile)
        why = "the name belongs to the game's own files";
    else return true;
    return false;
}

std::string Manager_saveload::SaveFolderPath() const { return Application::persistentDataPath(); }

// Joins the name as given, without a check; SaveMap and LoadMap run IsValidMapName before a name
// gets here.
std::string Manager_saveload::GetFullPath(const std::string& fileName) const {
    return Files::Join(SaveFolderPath(), fileName);
}

// ---- collecting ----

bool Manager_saveload::IsTopMostTagged(GameObject* obj, const Tag* tags, size_t count) {
    // Looks only at the ancestors, not at the object's own tag. A tagged child under a tagged
    // parent comes back with the parent's template, so saving it as well would place it twice on
    // load.
    if (!obj) return false;
    for (Transform* t = obj->transform()->parent(); t; t = t->parent())
        for (size_t i = 0; i < count; ++i)
            if (t->gameObject()->CompareTag(tags[i])) return false;
    return true;
}

void Manager_saveload::CollectTag(Tag tag, MapData& data) const {
    constexpr size_t n = std::size(Tag::LogicalRoot);
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
        if (!IsTopMostTagged(g, Tag::LogicalRoot, n)) continue;
        ObjectData d;
        // Instances carry a "(Clone)" suffix that no template has: "Wall(Clone)" must be saved as
        // "Wall" for GetPrefab to find it again.
        d.prefabName = Trim(ReplaceAll(g->name(), "(Clone)", ""));
        // A fighting unit is written where its template must go to stand where the unit stands now.
        auto* unit = g->GetComponent<BattleUnit>();
        d.position = unit ? unit->GetSavePosition() : g->transform()->position();
        d.rotation = g->transform()->rotation();
        // Objects without a Block keep the default depth 0, which PlaceObjects ignores for them.
        if (auto* b = g->GetComponent<Block>()) d.blockDepth = static_cast<int>(b->depth);
        data.objects.push_back(std::move(d));
    }
}

void Manager_saveload::ReadCamera(MapData& data) {
    if (Camera* cam = Camera::main()) {
        data.cameraPos = cam->transform()->position();
        data.cameraZoom = cam->orthographicSize;
    }
}

// Collects everything within one call, so the result is a single moment of the scene, unlike the
// frame-by-frame collection in SaveRoutine.
MapData Manager_saveload::CollectMapData() const {
    MapData data;
    for (Tag tag : Tag::LogicalRoot) CollectTag(tag, data);
    ReadCamera(data);
    return data;
}

// ---- writing ----

std::string Manager_saveload::SerializeMapData(const MapData& data) {
    // The ordered JSON type keeps members in insertion order, so the order of the assignments
    // below is the order in the file.
    OJson root = OJson::object();
    OJson objects = OJson::array();
    for (const ObjectData& o : data.objects) {
        OJson e = OJson::object();
        e["prefabName"] = o.prefabName;
        e["position"] = Vec(o.position);
        OJson r = OJson::object();
        r["x"] = Num(o.rotation.x);
        r["y"] = Num(o.rotation.y);
        r["z"] = Num(o.rotation.z);
        r["w"] = Num(o.rotation.w);
        e["rotation"] = std::move(r);
        e["blockDepth"] = o.blockDepth;
        objects.push_back(std::move(e));
    }
    root["objects"] = std::move(objects);
    root["cameraPos"] = Vec(data.cameraPos);
    root["cameraZoom"] = Num(data.cameraZoom);
    return root.dump(2) + "\n";
}

bool Manager_saveload::SaveToFile(const MapData& data, const std::string& fileName) const {
    std::string path = GetFullPath(fileName);
    // Comes before the write, which needs the folder to exist.
    Files::CreateDirectory(SaveFolderPath());
    // The write goes to a temporary file renamed over the old one, so a failed or cut-off write
    // leaves the previous map whole.
    if (!Files::WriteAllText(path, SerializeMapData(data))) {
        Debug::LogError("[SaveSystem] Failed to save " + fileName + ": the file could not be written; the previous "
                        "file is kept.");
        return false;
    }
    return true;
}

void Manager_saveload::SaveGame() { SaveMap(SAVE_FILE); }

// The name is tested before anything is collected or written, so a refused name costs nothing and
// touches no file.
bool Manager_saveload::SaveMap(const std::string& fileName) {
    std::string why;
    if (!IsValidMapName(fileName, why)) {
        Debug::LogError("[SaveSystem] Map name \"" + fileName + "\" refused: " + why + ".");
        return false;
    }
    std::string file = WithExtension(fileName);
    MapData data = CollectMapData();
    if (!SaveToFile(data, file)) return false;
    Debug::Log("[SaveSystem] Map saved ({0}): {1} objects.", file, static_cast<int>(data.objects.size()));
    return true;
}

void Manager_saveload::SaveGameAsync() {
    // A request made while a save is running is dropped, not queued.
    if (_isSaving) return;
    StartCoroutine(SaveRoutine());
}

Routine Manager_saveload::SaveRoutine() {
    _isSaving = true;
    // Cleared when the routine ends in any way: finished, stopped, or its object deactivated or
    // destroyed; otherwise a stopped save would refuse every later one.
    struct ClearOnExit {
        bool* flag;
        ~ClearOnExit() { *flag = false; }
    } clear{&_isSaving};
    co_await NextFrame();
    MapData data;
    // One tag is collected per frame to spread the cost. The scene keeps running in between, so
    // objects under different tags, and the camera read last, can come from different frames.
    for (Tag tag : Tag::LogicalRoot) {
        CollectTag(tag, data);
        co_await NextFrame();
    }
    ReadCamera(data);
    if (SaveToFile(data, SAVE_FILE))
        Debug::Log("[SaveSystem] Auto-save complete: {0} objects.", static_cast<int>(data.objects.size()));
}

// ---- reading ----

bool Manager_saveload::DeserializeMapData(std::string_view text, const std::string& source, MapData& out,
                                          std::string& error) {
    MapData data;
    // MapData starts with both flags true, which suits a collected map; a parsed one has to earn
    // them by holding usable values.
    data.hasCameraPos = data.hasCameraZoom = false;
    // Warnings wait until the whole text has been read: a text refused further on leaves no trace.
    std::vector<std::string> warnings;
    try {
        JsonReader r(text);
        if (r.Peek() != Kind::Object) {
            error = "the text is not a JSON object";
            return false;
        }
        r.BeginObject();
        for (std::string key; r.NextKey(key);) {
            if (key == "objects") {
                // A null list is accepted and adds no objects, so the map can still load with just
                // its camera values.
                if (r.Peek() == Kind::Null) {
                    r.ReadNull();
                    continue;
                }
                if (r.Peek() != Kind::Array) {
                    error = "\"objects\" is not a list";
                    return false;
                }
                // If "objects" appears twice, the later list replaces the earlier one instead of
                // adding to it.
                data.objects.clear();
                r.BeginArray();
                // The index also counts skipped elements, so a warning names the element's
                // zero-based position in the file.
                for (int index = 0; r.NextElement(); ++index) {
                    ObjectData d;
                    std::string why;
                    if (ReadElement(r, d, why)) data.objects.push_back(std::move(d));
                    else warnings.push_back(Format("[SaveSystem] {0}: object {1} skipped: {2}.", source, index, why));
                }
            } else if (key == "cameraPos") {
                std::string why;
                data.hasCameraPos = ReadVector(r, data.cameraPos, why);
                if (!data.hasCameraPos)
                    warnings.push_back(
                        Format("[SaveSystem] {0}: cameraPos: {1}; the camera stays where it is.", source, why));
            } else if (key == "cameraZoom") {
                std::string why;
                data.hasCameraZoom = ReadFloat(r, "cameraZoom", data.cameraZoom, why);
                if (!data.hasCameraZoom)
                    warnings.push_back(Format("[SaveSystem] {0}: {1}; the camera keeps its zoom.", source, why));
            } else {
                r.Skip();
            }
        }
        r.Finish();
    } catch (const JsonReader::Error& e) {
        // A reader error raised at any depth, inside ReadElement or ReadVector too, ends here with
        // out unchanged and the collected warnings dropped.
        error = e.what();
        return false;
    }
    for (const std::string& w : warnings) Debug::LogWarning(w);
    // The result is handed over only now, so a caller never sees a half-read map.
    out = std::move(data);
    return true;
}

bool Manager_saveload::LoadFromFile(const std::string& fileName, MapData& out) const {
    std::string path = GetFullPath(fileName);
    std::string error;
    // A file in the data folder takes precedence over a built-in map of the same name. Once it
    // exists it decides the outcome: if it is unreadable, the built-in map is not tried instead.
    if (Files::Exists(path)) {
        auto text = Files::ReadAllText(path);
        if (!text) error = "the file could not be read";
        else if (DeserializeMapData(*text, fileName, out, error)) return true;
        Debug::LogError("[SaveSystem] Failed to load " + fileName + ": " + error);
        return false;
    }
    // Built-in maps are looked up without the extension: "arena.json" becomes "Maps/arena".
    std::string resource = std::string(MAPS_FOLDER) + "/" + ReplaceAll(fileName, kJsonExt, "");
    auto text = Resources::LoadText(resource);
    if (!text) {
        Debug::LogError("Map not found: " + fileName);
        return false;
    }
    if (!DeserializeMapData(*text, fileName, out, error)) {
        Debug::LogError("[SaveSystem] Resource " + fileName + " is in incompatible format.");
        return false;
    }
    return true;
}

void Manager_saveload::LoadGame() { LoadMap(SAVE_FILE); }

bool Manager_saveload::LoadMap(const std::string& fileName) {
    std::string why;
    if (fileName != ZERO_MAP && !IsValidMapName(fileName, why)) {
        Debug::LogError("[SaveSystem] Map name \"" + fileName + "\" refused: " + why + ".");
        return false;
    }
    // ZERO_MAP stands for the empty scene: no file is read, the sandbox objects are wiped and the
    // camera stays as it is.
    if (fileName == ZERO_MAP) {
        baseTemplateName = ZERO_MAP;
        CleanScene();
        return true;
    }
    // The map is read in full before anything is wiped: a map that cannot be read leaves the scene
    // and the current template as they were.
    MapData data;
    if (!LoadFromFile(WithExtension(fileName), data)) return false;
    // Loading the quick save does not change the template: after LoadMap("arena") and then
    // LoadGame, ReloadCurrentMap still loads "arena".
    if (fileName != SAVE_FILE) baseTemplateName = fileName;
    // Must come before PlaceObjects, because the wipe goes by tag and would take the newly placed
    // objects as well.
    CleanScene();
    PlaceObjects(data);
    ApplyCamera(data);
    return true;
}

// With the default baseTemplateName this only empties the scene.
void Manager_saveload::ReloadCurrentMap() { LoadMap(baseTemplateName); }

void Manager_saveload::PlaceObjects(const MapData& data) {
    for (const ObjectData& o : data.objects) {
        GameObject* tmpl = GetPrefab(o.prefabName);
        if (!tmpl) {
            Debug::LogWarning("Prefab not found in Resources/Objects/: " + o.prefabName);
            continue;
        }
        GameObject* obj = Instantiate(tmpl, o.position, o.rotation);
        if (!obj) continue;
        Ref<GameObject> keep(obj);
        // CollectTag takes the template name from the object's name, so setting it here lets the
        // next save write the same prefabName.
        obj->set_name(o.prefabName);
        if (auto* b = obj->GetComponent<Block>()) {
            // The range is tested before the cast, so no value outside the three depths reaches
            // the enum; the -1 that ReadElement uses for unusable numbers ends in the warning.
            if (o.blockDepth >= 0 && o.blockDepth <= 2) b->depth = static_cast<Block::BlockDepth>(o.blockDepth);
            else
                Debug::LogWarning("[SaveSystem] {0}: depth {1} is out of range; the template's depth is kept.",
                                  o.prefabName, o.blockDepth);
            // Runs after the depth is settled, so that the visuals are refreshed for the final
            // value.
            b->UpdateVisuals();
        }
        // A weapon lying free is on the default layer, whatever layer its template last had.
        if (auto* w = obj->GetComponent<Weapon>(); w && !w->isActive) obj->set_layer(Layer::Default.number());
    }
}

void Manager_saveload::ApplyCamera(const MapData& data) {
    Camera* cam = Camera::main();
    if (!cam) return;
    auto* controller = cam->GetComponent<CameraController>();
    if (data.hasCameraPos) {
        Vector3 p = data.cameraPos;
        // The clamp belongs to the CameraController; on a camera without one the saved position is
        // used unchanged.
        if (controller) p = controller->ClampPosition(p);
        cam->transform()->set_position(p);
    }
    // A zoom of 0 is what a scene without a camera writes: it says nothing about the view.
    if (data.hasCameraZoom && data.cameraZoom > 0) {
        cam->orthographicSize = data.cameraZoom;
        // The zoom component keeps a target of its own, so it gets the same size to agree with the
        // camera.
        if (auto* zoom = cam->GetComponent<PinchZoom>()) zoom->SetTargetZoom(data.cameraZoom);
    }
}

// ---- wiping ----

void Manager_saveload::CleanScene() {
    constexpr size_t n = std::size(Tag::LogicalRoot);
    for (Tag tag : Tag::LogicalRoot) {
        auto found = GameObject::FindGameObjectsWithTag(tag);
        // Copied into Refs before anything is destroyed, because destroying one object also
        // destroys its children, which may be in the list too; their Ref then yields null and is
        // passed over.
        std::vector<Ref<GameObject>> list(found.begin(), found.end());
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            GameObject* g = it->get();
            // Only topmost objects are destroyed directly, and nested ones go with them. The
            // destruction is immediate because LoadMap places new objects in the same call.
            if (g && IsTopMostTagged(g, Tag::LogicalRoot, n)) DestroyImmediate(g);
        }
    }
}

// ---- templates ----

GameObject* Manager_saveload::GetPrefab(const std::string& name) {
    if (name.empty()) return nullptr;
    if (!_cacheFilled) {
        // The store lists every template by name, the first of two with one name first; each is
        // loaded when a map first names it.
        _prefabCache.clear();
        // Enters the names with empty references only, so listing the templates loads none of
        // them.
        for (const std::string& n : Resources::AllTemplateNames()) _prefabCache.try_emplace(n);
        _cacheFilled = true;
        Debug::Log("[SaveSystem] Prefab cache initialized: {0} prefabs found.", static_cast<int>(_prefabCache.size()));
    }
    auto it = _prefabCache.find(name);
    GameObject* tmpl = nullptr;
    if (it != _prefabCache.end()) {
        // A load that fails leaves the reference empty, so the next request for that name tries
        // again; a name that was never listed is not tried at all.
        if (!it->second) it->second = Resources::LoadTemplate(name);
        tmpl = it->second.get();
    }
    if (!tmpl)
        Debug::LogWarning("[SaveSystem] Prefab NOT FOUND in Resources: " + name +
                          ". Make sure it's inside Assets/Resources/ folder!");
    return tmpl;
}

// ---- the list of maps ----

std::vector<std::string> Manager_saveload::GetAvailableMaps() const {
    std::vector<std::string> out;
    const std::string prefix = std::string(MAPS_FOLDER) + "/";
    std::string why;
    for (const std::string& path : Resources::ListTexts(MAPS_FOLDER)) {
        // Drops the folder part, so "Maps/arena" is offered as "arena", a form LoadMap accepts.
        std::string name = path.substr(prefix.size());
        if (IsValidMapName(name, why)) out.push_back(name);
    }
    if (Files::DirectoryExists(SaveFolderPath()))
        for (const std::string& path : Files::List(SaveFolderPath(), "*.json")) {
            std::string file = Files::FileName(path);
            // The quick save has its own load operation and the preferences are not a map, so
            // neither is offered as a choice.
            if (file == SAVE_FILE || file == kPrefsFile) continue;
            out.push_back(ReplaceAll(file, kJsonExt, ""));
        }
    return out;
}

}  // namespace game
