// The hammer (instrument 1): a press deletes the sandbox object under the pointer, the whole composite
// it belongs to, or the whole unit when it lands on a unit's part. Blocks are found through their cells
// too, so a press on a block's cell deletes it even where no collider lies near the pointer.
#pragma once
#include "engine/core/engine.h"

namespace game {

class Block;

class Hammer : public vb::Behaviour {
    VB_COMPONENT(Hammer, vb::Behaviour)
public:
    static constexpr int Instrument = 1;
    static constexpr float Reach = 0.15f;  // world units around the pointer

    void DeleteObject();
    // Deletes the unit or the logical root of the sandbox object on `hit` or its ancestors; false when
    // there is neither.
    bool TryDeleteAt(vb::GameObject* hit);
    // Whether `point` lies in one of the block's cells (squares of `size` around the cell centres,
    // edges included, not turned with the block).
    static bool IsPointInsideBlock(vb::Vector2 point, const Block* block, float size);

    void Update() override;
};

}  // namespace game
