// Gives an overlay panel its own canvas with a fixed sorting order, so that panels stack in a known
// order (advice 10500, no-connection wall 15000, spawn menu 20000, scene, layer and resize panels
// 22000, loading 25000, game menu 28000).
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "game/ProjectNames.h"

namespace game {

class UISortingPriority : public vb::Behaviour {
    VB_COMPONENT(UISortingPriority, vb::Behaviour)
    VB_EXECUTION_ORDER(-100)
public:
    int sortingOrder = 20000;
    std::string sortingLayerName = SortingLayer::FrontLayer.name;
    bool applyOnAwake = true;
    bool useOverlay = true;
    VB_FIELDS(sortingOrder, sortingLayerName, applyOnAwake, useOverlay)

    // Gives `panel` its own canvas with the order (adds the component when missing).
    static UISortingPriority* Add(vb::GameObject* panel, int order, const std::string& layerName, bool overlay);
    void Apply();
    VB_METHODS(Apply)

    void Awake() override;
};

}  // namespace game
