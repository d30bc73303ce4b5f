// The resource store: object templates, text resources, settings assets and named assets
// (sprites, sounds, animation controllers, ...) from the content folder.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/reflection.h"

namespace vb {

class GameObject;

// Base of named, shared resources. Assets made at run time have names too (possibly empty).
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

namespace Resources {
// The template named `name` (content/templates/**/<name>.json), loaded on first use; null with an
// error log when there is none or it does not load. Templates never receive lifecycle callbacks.
GameObject* LoadTemplate(std::string_view name);
// Every template name, sorted by path; the first of two files with one name wins.
const std::vector<std::string>& AllTemplateNames();
// Every template, loading them all.
std::vector<GameObject*> LoadAllTemplates();

// Text resources by path without extension ("Maps/Forest" -> content/Maps/Forest.json or .txt).
std::optional<std::string> LoadText(std::string_view path);
// Names (paths without extension) of every text resource under a folder, sorted.
std::vector<std::string> ListTexts(std::string_view folder);

// Named assets through the loader registered for their type.
using AssetLoader = std::shared_ptr<Asset> (*)(const std::string& name);
void RegisterAssetLoader(std::type_index type, const char* typeName, AssetLoader loader);
std::shared_ptr<Asset> LoadAsset(std::type_index type, std::string_view name);
template <class T>
std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(LoadAsset(std::type_index(typeid(T)), name));
}
// Drops every cached template and asset (engine shutdown).
void Clear();
// Full path of a file in the content folder.
std::string ContentPath(std::string_view relative);
}  // namespace Resources

struct AssetLoaderRegistrar {
    AssetLoaderRegistrar(std::type_index t, const char* typeName, Resources::AssetLoader l) {
        Resources::RegisterAssetLoader(t, typeName, l);
    }
};
#define VB_ASSET_LOADER(Type, fn) \
    static ::vb::AssetLoaderRegistrar VB_PP_CAT(vb_asset_loader_, __LINE__)(std::type_index(typeid(Type)), #Type, fn)

}  // namespace vb
