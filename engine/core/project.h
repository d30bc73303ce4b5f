// Project settings from content/settings/project.json: tags, layers, sorting layers, and the raw
// sections other modules read (physics matrix, audio mixer, ...).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace vb {

namespace ProjectSettings {
// Loads the settings file (Engine::Init does this); errors name the file and the JSON path.
void Load(const std::string& file);
// A top-level section of the settings file; an empty object when absent.
const Json& Section(std::string_view name);

// Names that code linked into the program uses by name (the game's tags and layers). Load refuses
// settings that lack one of them, naming each missing name, so a renamed layer or a misspelt tag stops
// the start instead of turning into layer -1 or a tag nothing carries. Called from static initialisers.
enum class NameKind { Tag, Layer, SortingLayer };
void RequireName(NameKind kind, std::string_view name);
}  // namespace ProjectSettings

namespace Tags {
const std::vector<std::string>& All();
int ToId(std::string_view tag);  // -1 when not in the list
const std::string& Name(int id);
}  // namespace Tags

// A set of the 32 layers, as designers pick them.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT
    constexpr operator int() const { return value; }  // NOLINT
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
    static int NameToLayer(std::string_view name);   // -1 when unnamed
    static std::string LayerToName(int layer);       // "" when unnamed
    static int GetMask(std::initializer_list<std::string_view> names);
};

// Sorting layers in drawing order; the id of a layer is its position in the list.
namespace SortingLayers {
struct Layer {
    int id;
    std::string name;
};
const std::vector<Layer>& All();
int NameToID(std::string_view name);    // -1 when unknown
std::string IDToName(int id);           // "" when unknown
// Drawing rank of a layer: lower draws first. Unknown ids rank as "Default".
int GetLayerValueFromID(int id);
int GetLayerValueFromName(std::string_view name);
}  // namespace SortingLayers

}  // namespace vb
