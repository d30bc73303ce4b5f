// Loading templates and scenes from their JSON files.
//
// An object:
//   {"name": "Crate", "tag": "Object", "layer": 0 | "Default", "active": true,
//    "position": [x, y, z], "rotation": z | [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "Rigidbody2D", "enabled": true, "mass": 2}, ...],
//    "children": [ ...objects... ]}
// A nested template: {"template": "Wheel", ...the same keys, overriding or adding...}; a component
// entry whose type the template's root already has sets fields on that component. Its "overrides" do
// the same for objects inside the copy, named by their path from its root:
//   {"template": "ToolBar", "overrides": [{"path": "Drag", "components": [{"type": "Button", "onClick": [...]}]}]}
// References in them are read in the file that holds the nested template, so a scene can bind a
// template's buttons to its own objects.
// A component whose class has a field named "type" names its class with "component" instead:
//   {"component": "Image", "type": "Sliced"}.
// References: {"ref": "Child/Grandchild"} relative to the template's root, or from a root object's
// name in a scene; {"ref": "."} is the template's root; {"template": "Name"} names a template;
// "type" picks a component when the field accepts any object.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/engine_internal.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/resources.h"

namespace vb {

namespace detail {
// LoadTemplateFile registers a root before field values are read, since a field may name that same
// template with {"template": ...}.
void RegisterTemplate(const std::string& name, GameObject* root);
// Undoes the registration when a load fails. It is also called for failures that come before
// RegisterTemplate, so the name may not be registered yet.
void ForgetTemplate(const std::string& name);
}  // namespace detail

namespace {

// Reads the whole file into memory and parses it in one go. A file that cannot be opened and a
// file with bad JSON both end in a ContentError that begins with the file name.
Json ReadJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j;
    std::string error;
    if (!ParseJson(ss.str(), j, error)) throw ContentError(file + ": " + error);
    return j;
}

// Names of the templates being loaded right now, outermost first. LoadTemplateFile pushes and
// pops; BuildObject searches it to stop a template from nesting itself through any number of other
// files.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> s;
    return s;
}

// One component entry whose field values still have to be read. `json` points into the document
// held by the load function, so the entry must be used before that function returns; `path` is the
// place in the file that error messages report.
struct PendingFields {
    Component* component;
    const Json* json;
    std::vector<std::string> path;
};

// Object trees from content are at most this many levels high (deeper ones would exhaust the stack of
// the code that walks them).
constexpr int kMaxTreeHeight = 256;

// The state of loading one file: the objects built so far and the component fields still to be
// read. It also turns the references met in those fields into object pointers, which is why it
// outlives the building pass.
class FileContext : public LoadContext {
public:
    int depth = 0;                   // of the object being built, in its file
    std::vector<GameObject*> roots;  // the file's root objects
    // Chooses how FindPath reads a path, and is handed on to each object created or cloned for the
    // file.
    bool isTemplate = false;
    // Stays null while a template is loaded.
    Scene* scene = nullptr;
    // Filled by BuildComponents, emptied of meaning by ReadPendingFields. Waiting until the tree
    // is complete lets a field refer to an object that stands later in the file.
    std::vector<PendingFields> pending;

    // In a template the path starts below the root, so the root's own name is not part of it. In a
    // scene the first part is the name of a root object: "Canvas/Panel/Ok" looks for a root
    // "Canvas" and then for "Panel/Ok" under it. Returns null when nothing matches.
    GameObject* FindPath(const std::string& path) {
        if (isTemplate) {
            GameObject* root = roots.empty() ? nullptr : roots.front();
            if (!root) return nullptr;
            if (path.empty() || path == ".") return root;
            Transform* t = root->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        // Without a slash, `slash` is npos and substr gives the whole path, so `first` is the full
        // name.
        std::string first = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            // Several roots may share a name. One that lacks the rest of the path does not end the
            // search; the next root of that name is tried.
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    // Turns the object that was found into what the field can hold: the object itself, its
    // transform or one of its components. The code relies on Fail not returning, since `want` is
    // dereferenced right after the checks that call it.
    Object* PickFrom(GameObject* g, const Json& j, const RefTarget& target) {
        switch (target.kind) {
            case RefTarget::Kind::GameObject:
                if (j.contains("type")) Fail("a game object reference takes no \"type\"");
                return g;
            case RefTarget::Kind::Transform: return g->transform();
            case RefTarget::Kind::Component: {
                const TypeInfo* want = nullptr;
                if (j.contains("type")) {
                    want = TypeRegistry::Find(j["type"].get<std::string>());
                    if (!want) Fail("unknown component type '" + j["type"].get<std::string>() + "'");
                }
                // The first match in component order wins. Without "type" the field's own class
                // decides alone; with it a component must satisfy both, so "type" can narrow the
                // choice but not widen it.
                for (Component* c : g->components())
                    if (target.accepts(c) && (!want || c->GetType().IsA(*want))) return c;
                Fail("'" + g->name() + "' has no " + (want ? want->name : std::string(target.typeName)));
            }
            case RefTarget::Kind::AnyObject: {
                // A field that accepts any object gets the game object unless "type" asks for a
                // component.
                if (!j.contains("type")) return g;
                std::string tn = j["type"].get<std::string>();
                if (tn == "GameObject") return g;
                const TypeInfo* want = TypeRegistry::Find(tn);
                if (!want) Fail("unknown component type '" + tn + "'");
                for (Component* c : g->components())
                    if (c->GetType().IsA(*want)) return c;
                Fail("'" + g->name() + "' has no " + tn);
            }
        }
        return nullptr;
    }

    // Called while field values are read. A JSON null clears the reference; anything else must be
    // an object with known keys. A "template" key is handled first, and a "ref" is looked up among
    // the objects of this file.
    Object* Resolve(const Json& j, const RefTarget& target) override {
        if (j.is_null()) return nullptr;
        if (!j.is_object()) Fail(std::string("expected a reference {\"ref\": path} or {\"template\": name} to a ") + target.typeName);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ref" && it.key() != "template" && it.key() != "type")
                Fail("unknown key '" + it.key() + "' in a reference");
        if (j.contains("type") && !j["type"].is_string()) Fail("\"type\" must be a class name");
        if (j.contains("template")) {
            if (!j["template"].is_string()) Fail("expected a template name");
            std::string name = j["template"].get<std::string>();
            // May load another template file in the middle of this one; that load has a
            // FileContext of its own.
            GameObject* t = Resources::LoadTemplate(name);
            if (!t) Fail("no template named '" + name + "'");
            return PickFrom(t, j, target);
        }
        if (!j.contains("ref") || !j["ref"].is_string()) Fail("expected {\"ref\": \"path\"}");
        std::string path = j["ref"].get<std::string>();
        GameObject* g = FindPath(path);
        if (!g) Fail("no object at path '" + path + "'");
        return PickFrom(g, j, target);
    }
};

// The keys an object may have. BuildObject rejects the rest, so a misspelt key is an error instead
// of a setting silently lost. "comment" is accepted and ignored.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> k{"name", "tag", "layer", "active", "position", "rotation",
                                         "scale", "components", "children", "template", "overrides", "comment"};
    return k;
}
// Like ObjectKeys with "path" added, but without "template" and "overrides": an override changes
// an object that is already in the copy and cannot swap it for another template.
const std::set<std::string>& OverrideKeys() {
    static const std::set<std::string> k{"path", "name", "tag", "layer", "active", "position", "rotation",
                                         "scale", "components", "children", "comment"};
    return k;
}

// Changes just what the JSON mentions. That matters for copies of templates, where a missing key
// must leave the template's value as it is. Each Scope adds its key to the path that Fail reports.
void ApplyObjectSettings(GameObject* g, const Json& j, FileContext& ctx) {
    if (j.contains("name")) {
        LoadContext::Scope s(ctx, "name");
        if (!j["name"].is_string()) ctx.Fail("expected a text");
        g->set_name(j["name"].get<std::string>());
    }
    if (j.contains("tag")) {
        LoadContext::Scope s(ctx, "tag");
        if (!j["tag"].is_string()) ctx.Fail("expected a tag name");
        std::string t = j["tag"].get<std::string>();
        // A negative id means the tag does not exist; it is checked here so that set_tag receives
        // a known name.
        if (Tags::ToId(t) < 0) ctx.Fail("unknown tag '" + t + "' (tags are listed in settings/project.json)");
        g->set_tag(t);
    }
    if (j.contains("layer")) {
        LoadContext::Scope s(ctx, "layer");
        const Json& l = j["layer"];
        // A value that is neither an integer nor a text, such as 2.5 or true, leaves this at -1
        // and so fails the range check below together with numbers out of range.
        long long layer = -1;
        if (l.is_number_integer()) layer = detail::ReadInt(l, ctx);
        else if (l.is_string()) layer = LayerMask::NameToLayer(l.get<std::string>());
        if (layer < 0 || layer > 31) ctx.Fail("expected a layer number 0..31 or a layer name");
        g->set_layer(static_cast<int>(layer));
    }
    if (j.contains("active")) {
        LoadContext::Scope s(ctx, "active");
        if (!j["active"].is_boolean()) ctx.Fail("expected true or false");
        EngineAccess::SetActiveState(g, j["active"].get<bool>());
    }
    Transform* t = g->transform();
    if (j.contains("position")) {
        LoadContext::Scope s(ctx, "position");
        Vector3 p;
        FieldTraits<Vector3>::Read(p, j["position"], ctx);
        t->set_localPosition(p);
    }
    if (j.contains("rotation")) {
        LoadContext::Scope s(ctx, "rotation");
        Quaternion q;
        FieldTraits<Quaternion>::Read(q, j["rotation"], ctx);
        t->set_localRotation(q);
    }
    if (j.contains("scale")) {
        LoadContext::Scope s(ctx, "scale");
        Vector3 sc{1, 1, 1};
        // A single number scales the three axes alike: 2 gives (2, 2, 2).
        if (j["scale"].is_number()) {
            float f = detail::ReadFloat(j["scale"], ctx);
            sc = {f, f, f};
        } else {
            // Starts as 1 so that an axis ReadFloats does not fill keeps its size instead of
            // collapsing to 0.
            float v[3] = {1, 1, 1};
            detail::ReadFloats(j["scale"], ctx, v, 3, 2);
            sc = {v[0], v[1], v[2]};
        }
        t->set_localScale(sc);
    }
}

// Declared ahead because BuildObject and FillObject call each other once per level of children.
GameObject* BuildObject(const Json& j, Transform* parent, FileContext& ctx, const std::string& defaultName);
// Settings, components and children of an object from its JSON (of a nested template's copy, or of an
// object inside it, when `nested`).
void FillObject(GameObject* g, const Json& j, FileContext& ctx, bool nested);

// First pass over the components: creates or finds each one, checks its keys and queues its values
// for ReadPendingFields. With `nestedTemplate` an entry reuses a component of the same class, so
// two "Rigidbody2D" entries there set one component, while on a plain object they make two.
void BuildComponents(GameObject* g, const Json& list, FileContext& ctx, bool nestedTemplate) {
    if (!list.is_array()) ctx.Fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        // The index becomes part of the path, so an error can be placed at, say, components, 1,
        // mass.
        LoadContext::Scope s(ctx, std::to_string(i));
        const Json& cj = list[i];
        // The class is named by "type", or by "component" for classes with a field called "type".
        const char* classKey = cj.is_object() && cj.contains("component") ? "component" : "type";
        if (!cj.is_object() || !cj.contains(classKey) || !cj[classKey].is_string())
            ctx.Fail("expected a component {\"type\": \"ClassName\", ...fields}");
        std::string tn = cj[classKey].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(tn);
        if (!type || !type->isComponent) ctx.Fail("unknown component type '" + tn + "'");
        if (!type->create) ctx.Fail("component type '" + tn + "' cannot be created");
        Component* c = nullptr;
        // Transform classes are matched on plain objects too, because an object has its transform
        // from the start and an entry for it must not add a second one.
        if (nestedTemplate || type->IsA(Transform::StaticType())) {
            for (Component* e : g->components())
                if (&e->GetType() == type) { c = e; break; }
        }
        if (!c) c = EngineAccess::NewComponent(g, *type);
        if (!c) ctx.Fail("component type '" + tn + "' could not be created");
        // Check the keys now so typos are reported with their place; values are read in pass two.
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& k = it.key();
            if (k == classKey || k == "comment") continue;
            if (k == "enabled") {
                if (!it.value().is_boolean()) { LoadContext::Scope se(ctx, k); ctx.Fail("expected true or false"); }
                // Applied at once, as it needs no references. On a component that is not a
                // Behaviour the value is checked for its type and has no effect.
                if (auto* b = dynamic_cast<Behaviour*>(c)) b->set_enabled(it.value().get<bool>());
                continue;
            }
            if (!type->FindField(k)) {
                LoadContext::Scope sf(ctx, k);
                ctx.Fail("unknown field '" + k + "' of " + tn);
            }
        }
        // The path is copied because the Scope removes its part at the end of this round.
        ctx.pending.push_back({c, &cj, ctx.path});
    }
}

// Makes one object with everything below it, either new or as a copy of a template. `defaultName`
// goes to a new object; a copy does not use it. The order is: create, then settings, components
// and children, then overrides.
GameObject* BuildObject(const Json& j, Transform* parent, FileContext& ctx, const std::string& defaultName) {
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!ObjectKeys().count(it.key())) {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown key '" + it.key() + "' of an object");
        }
    GameObject* g = nullptr;
    bool nested = false;
    if (j.contains("template")) {
        LoadContext::Scope s(ctx, "template");
        if (!j["template"].is_string()) ctx.Fail("expected a template name");
        std::string tn = j["template"].get<std::string>();
        // Must come before LoadTemplate, or the files would load each other without end. If Car
        // nests Wheel and Wheel nests Car, the stack holds Car and Wheel when Car is asked for
        // again, and the load fails here.
        for (const std::string& l : LoadingStack())
            if (l == tn) ctx.Fail("template '" + tn + "' contains itself");
        GameObject* t = Resources::LoadTemplate(tn);
        if (!t) ctx.Fail("no template named '" + tn + "'");
        CloneContext cc;
        // The settings that follow go to this copy, so other users of the template do not see
        // them.
        g = CloneTree(t, parent, ctx.scene, ctx.isTemplate, cc);
        nested = true;
    } else {
        g = EngineAccess::NewGameObject(defaultName, ctx.scene, ctx.isTemplate, parent);
    }
    // Recorded before the object is filled: if filling throws, the load function finds the root
    // here and destroys it. Children are not listed, since they hang below a root.
    if (!parent) ctx.roots.push_back(g);
    FillObject(g, j, ctx, nested);
    // Applied after the copy's own "children", so an override can also name an object that was
    // just added. Overrides run in list order, and a later one sees the names and components an
    // earlier one left.
    if (j.contains("overrides")) {
        LoadContext::Scope s(ctx, "overrides");
        if (!nested) ctx.Fail("only a nested template has overrides");
        const Json& list = j["overrides"];
        if (!list.is_array()) ctx.Fail("expected a list of {\"path\": \"Child/Path\", ...}");
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope si(ctx, std::to_string(i));
            const Json& o = list[i];
            if (!o.is_object() || !o.contains("path") || !o["path"].is_string())
                ctx.Fail("expected {\"path\": \"Child/Path\", ...}");
            for (auto it = o.begin(); it != o.end(); ++it)
                if (!OverrideKeys().count(it.key())) {
                    LoadContext::Scope sk(ctx, it.key());
                    ctx.Fail("unknown key '" + it.key() + "' of an override");
                }
            std::string path = o["path"].get<std::string>();
            // An empty path or "." means the root of the copy, not the root of the file.
            Transform* t = path.empty() || path == "." ? g->transform() : g->transform()->Find(path);
            if (!t) {
                LoadContext::Scope sp(ctx, "path");
                ctx.Fail("no object at path '" + path + "' in template '" + j["template"].get<std::string>() + "'");
            }
            // Passing true lets component entries change the components already there. "path" is
            // no setting and FillObject ignores it.
            FillObject(t->gameObject(), o, ctx, true);
        }
    }
    return g;
}

// Does not check for unknown keys; BuildObject has done so against ObjectKeys or OverrideKeys,
// depending on where the JSON came from.
void FillObject(GameObject* g, const Json& j, FileContext& ctx, bool nested) {
    ApplyObjectSettings(g, j, ctx);
    if (j.contains("components")) {
        LoadContext::Scope s(ctx, "components");
        BuildComponents(g, j["components"], ctx, nested);
    }
    if (j.contains("children")) {
        LoadContext::Scope s(ctx, "children");
        const Json& ch = j["children"];
        if (!ch.is_array()) ctx.Fail("expected a list of objects");
        // The root has depth 0, so depths 0 to 255 make the 256 allowed levels. An object at depth
        // 255 fails if it has children, while an empty list is accepted. Testing before the
        // recursion keeps the call stack bounded.
        if (!ch.empty() && ctx.depth + 1 >= kMaxTreeHeight)
            ctx.Fail("objects nested more than " + std::to_string(kMaxTreeHeight) + " levels deep");
        ++ctx.depth;
        for (size_t i = 0; i < ch.size(); ++i) {
            LoadContext::Scope si(ctx, std::to_string(i));
            BuildObject(ch[i], g->transform(), ctx, "GameObject");
        }
        --ctx.depth;
    }
}

// Levels of the tree under g (1 for a lone object), counted without recursion.
int TreeHeight(GameObject* g) {
    int height = 0;
    // Each entry is a transform with its level, so the order of the walk does not affect the
    // result.
    std::vector<std::pair<Transform*, int>> stack{{g->transform(), 1}};
    while (!stack.empty()) {
        auto [t, d] = stack.back();
        stack.pop_back();
        height = std::max(height, d);
        for (Transform* c : t->children()) stack.push_back({c, d + 1});
    }
    return height;
}

// Nested templates add their own levels: the whole tree is checked once it is built.
void CheckHeight(GameObject* root, FileContext& ctx) {
    if (TreeHeight(root) > kMaxTreeHeight)
        ctx.Fail("objects nested more than " + std::to_string(kMaxTreeHeight) + " levels deep (with nested templates)");
}

// Second pass: reads the queued values in the order they were queued, so an override's value
// replaces one set earlier on the same component. The path saved with each entry is put back
// first, so that errors name the place in the file.
void ReadPendingFields(FileContext& ctx) {
    std::vector<std::string> saved = ctx.path;
    for (PendingFields& p : ctx.pending) {
        ctx.path = p.path;
        const TypeInfo& type = p.component->GetType();
        const char* classKey = p.json->contains("component") ? "component" : "type";
        for (auto it = p.json->begin(); it != p.json->end(); ++it) {
            const std::string& k = it.key();
            if (k == classKey || k == "enabled" || k == "comment") continue;
            const TypeInfo* owner = nullptr;
            // Not null, because BuildComponents checked each key against the same class. `owner`
            // is the class that declares the field, possibly a base; its fromObject gives the
            // pointer that the field's address is computed from.
            const FieldInfo* f = type.FindField(k, &owner);
            LoadContext::Scope s(ctx, k);
            f->ops->fromJson(f->address(owner->fromObject(p.component)), it.value(), ctx);
        }
    }
    ctx.path = saved;
}

// Scene names in build order, replaced by each LoadBuildList and read through BuildList.
std::vector<std::string> g_buildList;

}  // namespace

// Builds a template's tree, registers it and then reads its fields. On any failure after parsing,
// the registration and the objects are removed and the exception goes on to the caller.
GameObject* LoadTemplateFile(const std::string& file, const std::string& name) {
    Json j = ReadJsonFile(file);
    FileContext ctx;
    ctx.file = file;
    ctx.isTemplate = true;
    LoadingStack().push_back(name);
    // A destructor does the pop so that the name also leaves the stack when an exception passes
    // through.
    struct Pop {
        ~Pop() { LoadingStack().pop_back(); }
    } pop;
    GameObject* root = nullptr;
    try {
        root = BuildObject(j, nullptr, ctx, name);
        CheckHeight(root, ctx);
        // Needed when the root is itself a copy: a file BigCrate made of {"template": "Crate"}
        // gets the name BigCrate, since BuildObject does not apply the default name to copies.
        if (!j.contains("name")) root->set_name(name);
        detail::RegisterTemplate(name, root);
        ReadPendingFields(ctx);
    } catch (...) {
        // The name is forgotten before the objects go, so that it does not lead to a destroyed
        // root.
        detail::ForgetTemplate(name);
        for (GameObject* r : ctx.roots) EngineAccess::DestroyNow(r);
        throw;
    }
    return root;
}

// Builds the root objects in file order and returns them in that order. The shape of the file is
// checked before the try block, when there is nothing to destroy yet.
std::vector<GameObject*> LoadSceneObjects(const std::string& file, Scene* scene) {
    Json j = ReadJsonFile(file);
    FileContext ctx;
    ctx.file = file;
    ctx.scene = scene;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        ctx.Fail("expected {\"objects\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown key '" + it.key() + "' of a scene");
        }
    try {
        {
            LoadContext::Scope s(ctx, "objects");
            const Json& objs = j["objects"];
            for (size_t i = 0; i < objs.size(); ++i) {
                LoadContext::Scope si(ctx, std::to_string(i));
                // Checked root by root, so the error is reported at the index of the object that
                // is too high.
                CheckHeight(BuildObject(objs[i], nullptr, ctx, "GameObject"), ctx);
            }
        }
        // Runs once, after the last root exists, because a field may refer to an object under any
        // root of the scene.
        ReadPendingFields(ctx);
    } catch (...) {
        for (GameObject* r : ctx.roots) EngineAccess::DestroyNow(r);
        throw;
    }
    return ctx.roots;
}

// Reads the scene order from scenes/build.json. A missing file is no error and leaves the list
// empty; a file that exists must have the right shape.
void LoadBuildList() {
    g_buildList.clear();
    std::string file = Resources::ContentPath("scenes/build.json");
    std::error_code ec;
    // With an error code, exists does not throw and returns false, so a path that cannot be
    // examined counts as missing.
    if (!std::filesystem::exists(file, ec)) return;
    Json j = ReadJsonFile(file);
    LoadContext ctx;
    ctx.file = file;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        ctx.Fail("expected {\"scenes\": [\"Name\", ...]} in build order");
    LoadContext::Scope s(ctx, "scenes");
    const Json& scenes = j["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        LoadContext::Scope si(ctx, std::to_string(i));
        if (!scenes[i].is_string() || scenes[i].get<std::string>().empty()) ctx.Fail("expected a scene name");
        g_buildList.push_back(scenes[i].get<std::string>());
    }
}

const std::vector<std::string>& BuildList() { return g_buildList; }

}  // namespace vb
