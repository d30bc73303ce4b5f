/*
 * Keeps a block's look, physics layer and collisions in line with its depth, and turns a shape
 * drawing or child colliders into the list of grid cells the block occupies. UpdateVisuals applies
 * the depth, so code that writes depth directly has to call it afterwards, as SetDepth does. The
 * baked offsets are read again at placing time, when each cell is tested for obstacles.
 */
#include "game/world/Block.h"

#include <algorithm>
#include <cctype>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "game/ProjectNames.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Block);

void Block::Awake() {
    ObjectA::Awake();
    // Written after the base Awake, so the block ends up with false whatever the base sets.
    canDrag = false;
}

void Block::Start() { UpdateVisuals(); }

void Block::SetDepth(int newDepth) {
    depth = static_cast<BlockDepth>(newDepth);
    UpdateVisuals();
}

void Block::UpdateVisuals() {
    // The list is resolved once and then kept, with custom renderers taking precedence over the
    // block's own. While neither exists it stays empty, the layer is left as it was, and the next
    // call looks again.
    if (activeRenderers.empty()) {
        if (!customRenderers.empty()) activeRenderers = customRenderers;
        else if (auto* own = GetComponent<SpriteRenderer>()) activeRenderers.emplace_back(own);
        if (activeRenderers.empty()) return;
    }
    Layer layer = Layer::Default;
    int base = 0, sortingLayer = SortingLayer::Default.id();
    Color colour{1, 1, 1, 1};
    switch (depth) {
        case BlockDepth::Front: {
            if (!layersInitialized) {
                // The front depth draws on the last sorting layer in the list. The lookup runs
                // once and is shared by all blocks; FrontLayer steps in when the list was empty.
                const auto& all = vb::SortingLayers::All();
                if (!all.empty()) cachedFrontLayerId = all.back().id;
                layersInitialized = true;
            }
            sortingLayer = cachedFrontLayerId != -1 ? cachedFrontLayerId : SortingLayer::FrontLayer.id();
            layer = Layer::FrontBlocks;
            base = 10000;
            colour = {1, 1, 1, 0.5f};
            break;
        }
        case BlockDepth::Back:
            sortingLayer = SortingLayer::BackLayer.id();
            layer = Layer::BackBlocks;
            base = -100;
            colour = {0.6f, 0.6f, 0.6f, 1};
            break;
        default: break;
    }
    gameObject()->set_layer(layer.number());
    int i = 0;
    for (auto& ref : activeRenderers) {
        SpriteRenderer* r = ref.get();
        if (!r) continue;
        r->set_sortingLayerID(sortingLayer);
        // Three front renderers get 10000, 10001 and 10002; a missing one uses up no number.
        r->sortingOrder = base + i;
        r->color = colour;
        ++i;
    }
}

SpriteRenderer* Block::GetMainRenderer() {
    if (auto* own = GetComponent<SpriteRenderer>()) return own;
    if (!customRenderers.empty() && customRenderers.front()) return customRenderers.front().get();
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeInHierarchy())
            if (auto* r = c->gameObject()->GetComponentInChildren<SpriteRenderer>()) return r;
    return nullptr;
}

void Block::OnCollisionEnter2D(Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (other && other->CompareTag(Tag::Block)) {
        if (Block* ob = other->GetComponent<Block>(); ob && ob->depth != depth) {
            // Every cell of one block against every cell of the other, not only the touching pair: a
            // block passing through another meets its cells one after another and would stop at each.
            auto mine = gameObject()->GetComponentsInChildren<Collider2D>(true);
            auto theirs = other->GetComponentsInChildren<Collider2D>(true);
            for (Collider2D* a : mine)
                for (Collider2D* b : theirs) Physics2D::IgnoreCollision(a, b, true);
            // Leaving here means the base class does not see contacts between blocks of different
            // depths.
            return;
        }
    }
    ObjectA::OnCollisionEnter2D(collision);
}

// Reversing the rows makes y grow upwards, and offsets count from the pivot. The rows "XP" over
// "X" give (-1, -1) for the lower cell, then (-1, 0) and (0, 0).
std::vector<Vector2Int> Block::CellsFromMatrix(const std::string& matrix, bool& changed) {
    changed = false;
    std::vector<std::string> rows;
    std::string cur;
    for (char ch : matrix) {
        if (ch == '\n' || ch == '\r') {
            // Empty lines are dropped, which also copes with two-character line endings. A gap row
            // therefore needs a filler character, such as a dot.
            if (!cur.empty()) rows.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) rows.push_back(cur);
    if (rows.empty()) return {};
    std::reverse(rows.begin(), rows.end());
    // Without a 'P' the pivot stays at the first character of the bottom row.
    int pr = 0, pc = 0;
    bool found = false;
    for (int r = 0; r < static_cast<int>(rows.size()) && !found; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (std::toupper(static_cast<unsigned char>(rows[r][c])) == 'P') {
                pr = r;
                pc = c;
                found = true;
                break;
            }
    std::vector<Vector2Int> cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            char u = static_cast<char>(std::toupper(static_cast<unsigned char>(rows[r][c])));
            if (u == 'P' || u == 'X') cells.push_back({c - pc, r - pr});
        }
    changed = true;
    return cells;
}

void Block::BakeFromMatrix() {
    bool changed = false;
    auto cells = CellsFromMatrix(shapeMatrix, changed);
    // An empty drawing leaves the current offsets untouched.
    if (changed) occupiedOffsets = cells;
}

void Block::BakeShape() {
    float g = 1;
    if (GameManager* gm = GameManager::Instance()) g = gm->gridSize;
    else if (GameManager* found = FindObjectOfType<GameManager>()) g = found->gridSize;
    std::vector<Vector2Int> cells;
    auto addCell = [&](Vector3 worldPoint) {
        // Undoing the block's rotation gives cells in its own frame. With a grid size of 0.5, a
        // point at local (1, -0.5) becomes cell (2, -1).
        Vector3 local = transform()->rotation().inverse() * (worldPoint - transform()->position());
        Vector2Int c{Mathf::RoundToInt(local.x / g), Mathf::RoundToInt(local.y / g)};
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (Transform* child : transform()->children())
        for (Collider2D* col : child->gameObject()->GetComponentsInChildren<Collider2D>(true)) addCell(col->bounds().center);
    // Sprite positions count only when no child has a collider, so the two sources do not mix.
    if (cells.empty())
        for (Transform* child : transform()->children())
            for (SpriteRenderer* r : child->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
                addCell(r->transform()->position());
    // A block occupies at least its pivot cell, so the spawn test has something to check.
    if (cells.empty()) cells.push_back({0, 0});
    occupiedOffsets = cells;
    Debug::Log("[Block] Baked shape with {0} cells for {1} (GridSize: {2})", static_cast<int>(cells.size()), name(), g);
}

}  // namespace game
