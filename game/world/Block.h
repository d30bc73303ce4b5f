// A building block: a rigid shape of grid cells on one of three depths. The depth picks the block's
// physics layer, drawing order and tint; blocks of different depths pass through each other.
#pragma once
#include <string>
#include <vector>

#include "game/world/ObjectA.h"

namespace game {

class Block : public ObjectA {
    VB_COMPONENT(Block, ObjectA)
public:
    VB_NESTED_ENUM(BlockDepth, Front = 0, Middle = 1, Back = 2)

    std::string shapeMatrix = "P";
    std::vector<vb::Vector2Int> occupiedOffsets{{0, 0}};
    BlockDepth depth = BlockDepth::Middle;
    std::vector<vb::Ref<vb::SpriteRenderer>> customRenderers;
    VB_FIELDS(shapeMatrix, occupiedOffsets, depth, customRenderers)

    static inline int cachedFrontLayerId = -1;
    VB_RESETTABLE(cachedFrontLayerId)
    static inline bool layersInitialized = false;
    VB_RESETTABLE(layersInitialized)
    std::vector<vb::Ref<vb::SpriteRenderer>> activeRenderers;

    void UpdateVisuals();
    void SetDepth(int newDepth);
    void OnAfterDeserialize() { UpdateVisuals(); }
    // Authoring: the cells from the shape drawing, or from the child colliders (or sprites).
    void BakeFromMatrix();
    void BakeShape();
    VB_METHODS(UpdateVisuals, SetDepth, OnAfterDeserialize, BakeFromMatrix, BakeShape)

    // Cells of a shape drawing: rows from top to bottom, 'P' the pivot, 'P'/'X' a cell.
    static std::vector<vb::Vector2Int> CellsFromMatrix(const std::string& matrix, bool& changed);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;
    vb::SpriteRenderer* GetMainRenderer() override;
};

}  // namespace game
