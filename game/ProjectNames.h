// The names the game uses from the project settings (content/settings/project.json): tags, physics
// layers and sorting layers. Game code names them only through these constants, never as text or bare
// numbers: `g->CompareTag(Tag::Block)`, `set_layer(Layer::BackBlocks.number())`,
// `Layer::Mask({Layer::BackBlocks, Layer::FrontBlocks})`, `SortingLayer::FrontLayer.name`.
//
// A misspelt constant does not build. Every constant listed here is required of the project settings
// at start-up (ProjectSettings::RequireName): settings that lack one, or name a layer differently, stop
// the start with the missing name. Layer numbers are looked up by name in the settings, so the numbers
// live in one place only, project.json.
//
// A new tag or layer: add it to project.json, add its constant here and to its kind's `All` list.
#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/core/project.h"

namespace game {

// A tag an object carries to say what it is or what it is made of.
struct Tag {
    const char* name;
    constexpr operator std::string_view() const { return name; }  // NOLINT: reads as the tag's text

    static const Tag Object, Block, Weapon, BattleUnit, Metall, Electric, Fire, Water, Ground, FixTape, Outfit,
        TextNoHide;
    // Every tag above.
    static const Tag All[];
    // The logical-root and save tags, in their order: a press drags up to the last ancestor carrying
    // one, and the map file saves the top-most objects carrying one.
    static const Tag LogicalRoot[];
};
inline constexpr Tag Tag::Object{"Object"};
inline constexpr Tag Tag::Block{"Block"};
inline constexpr Tag Tag::Weapon{"Weapon"};
inline constexpr Tag Tag::BattleUnit{"BattleUnit"};
inline constexpr Tag Tag::Metall{"Metall"};
inline constexpr Tag Tag::Electric{"Electric"};
inline constexpr Tag Tag::Fire{"Fire"};
inline constexpr Tag Tag::Water{"Water"};
inline constexpr Tag Tag::Ground{"Ground"};
inline constexpr Tag Tag::FixTape{"FixTape"};
inline constexpr Tag Tag::Outfit{"Outfit"};
inline constexpr Tag Tag::TextNoHide{"TextNoHide"};

inline constexpr Tag Tag::All[] = {Tag::Object, Tag::Block, Tag::Weapon,  Tag::BattleUnit, Tag::Metall, Tag::Electric,
                                   Tag::Fire,   Tag::Water, Tag::Ground,  Tag::FixTape,    Tag::Outfit, Tag::TextNoHide};
inline constexpr Tag Tag::LogicalRoot[] = {Tag::Weapon, Tag::BattleUnit, Tag::Object,  Tag::Metall,
                                           Tag::Block,  Tag::Fire,       Tag::Electric};

// A physics layer; its number is the one the project settings give its name.
struct Layer {
    const char* name;
    // The layer's number in the project settings.
    int number() const;
    int maskBit() const { return 1 << number(); }
    static vb::LayerMask Mask(std::initializer_list<Layer> layers);

    static const Layer Default, IgnoreRaycast, BackBlocks, FrontBlocks, Team1, Team2, Lights, Ground,
        DarknessOverlay;
    static const Layer All[];
};
// The middle block depth and every object that is not a fighting unit.
inline constexpr Layer Layer::Default{"Default"};
// Left out of queries that are given no layer mask.
inline constexpr Layer Layer::IgnoreRaycast{"Ignore Raycast"};
// The back and front block depths: scenery to props and units, which pass through them.
inline constexpr Layer Layer::BackBlocks{"BackBlocks"};
inline constexpr Layer Layer::FrontBlocks{"FrontBlocks"};
// The two sides of a battle.
inline constexpr Layer Layer::Team1{"Team1"};
inline constexpr Layer Layer::Team2{"Team2"};
// The 2D lights, drawn only by the light camera.
inline constexpr Layer Layer::Lights{"Lights"};
// The map's ground and walls: everything stands on them, blocks of every depth included.
inline constexpr Layer Layer::Ground{"Ground"};
// The night overlay's quad, drawn by a camera of its own after the main camera, so that the overlay
// lies above every world sorting layer, front blocks included.
inline constexpr Layer Layer::DarknessOverlay{"DarknessOverlay"};

inline constexpr Layer Layer::All[] = {Layer::Default, Layer::IgnoreRaycast, Layer::BackBlocks, Layer::FrontBlocks,
                                       Layer::Team1,   Layer::Team2,         Layer::Lights,     Layer::Ground,
                                       Layer::DarknessOverlay};

// A sorting layer of the renderers, in drawing order from BackLayer to DarknessOverlay.
struct SortingLayer {
    const char* name;
    // The layer's identifier in the project settings.
    int id() const;

    static const SortingLayer BackLayer, Default, Effects, FrontLayer, DarknessOverlay;
    static const SortingLayer All[];
};
inline constexpr SortingLayer SortingLayer::BackLayer{"BackLayer"};
inline constexpr SortingLayer SortingLayer::Default{"Default"};
inline constexpr SortingLayer SortingLayer::Effects{"Effects"};
inline constexpr SortingLayer SortingLayer::FrontLayer{"FrontLayer"};
inline constexpr SortingLayer SortingLayer::DarknessOverlay{"DarknessOverlay"};

inline constexpr SortingLayer SortingLayer::All[] = {SortingLayer::BackLayer, SortingLayer::Default,
                                                     SortingLayer::Effects, SortingLayer::FrontLayer,
                                                     SortingLayer::DarknessOverlay};

}  // namespace game
