#include "game/ProjectNames.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {
// Every name above is required of the project settings, so settings without one stop the start.
const bool kNamesRequired = [] {
    using vb::ProjectSettings::NameKind;
    for (const Tag& t : Tag::All) vb::ProjectSettings::RequireName(NameKind::Tag, t.name);
    for (const Layer& l : Layer::All) vb::ProjectSettings::RequireName(NameKind::Layer, l.name);
    for (const SortingLayer& l : SortingLayer::All) vb::ProjectSettings::RequireName(NameKind::SortingLayer, l.name);
    return true;
}();
}  // namespace

int Layer::number() const {
    int n = vb::LayerMask::NameToLayer(name);
    // The start-up check makes this unreachable with the game's settings; never hand out layer -1.
    if (n < 0) throw std::logic_error(std::string("the layer \"") + name + "\" is not in the project settings");
    return n;
}

vb::LayerMask Layer::Mask(std::initializer_list<Layer> layers) {
    int m = 0;
    for (const Layer& l : layers) m |= l.maskBit();
    return m;
}

int SortingLayer::id() const {
    int id = vb::SortingLayers::NameToID(name);
    if (id < 0) throw std::logic_error(std::string("the sorting layer \"") + name + "\" is not in the project settings");
    return id;
}

}  // namespace game
