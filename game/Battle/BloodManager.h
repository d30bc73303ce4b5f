// The scene's pools of blood and spark effects: per blood type a queue of particle effects made in
// advance and kept inactive, taken out, placed and played on a hit, and put back when they finish,
// so a battle full of hits instantiates nothing while the queues last. A queue that runs dry grows
// by one instance per extra request, for good.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particles.h"
#include "game/Battle/BloodType.h"
#include "game/Singleton.h"

namespace game {

class BloodEffect;

// One blood type a scene offers: its effect template and how many copies are made in advance.
struct BloodPreset {
    VB_RECORD(BloodPreset)
    BloodType type = BloodType::Red;
    vb::Ref<vb::ParticleSystem> prefab;
    int initialPoolSize = 10;
    VB_FIELDS(type, prefab, initialPoolSize)
};

class BloodManager : public vb::Behaviour, public SceneSingleton<BloodManager> {
    VB_COMPONENT(BloodManager, vb::Behaviour)
public:
    std::vector<BloodPreset> presets;
    vb::Ref<vb::Transform> poolParent;  // the manager's own object when unset
    VB_FIELDS(presets, poolParent)

    std::map<BloodType, std::deque<vb::Ref<BloodEffect>>> poolDictionary;  // the idle effects
    std::map<BloodType, vb::Ref<vb::ParticleSystem>> prefabDictionary;    // grows a pool

    // Plays an effect of `type` at `position`, turned to `direction`. None spills nothing.
    void SpawnBlood(vb::Vector3 position, vb::Vector3 direction, BloodType type);
    // Puts an effect at the back of its type's queue (an effect calls it when it is disabled).
    void ReturnToPool(BloodEffect* effect);

    void Awake() override;

private:
    void InitializePools();
    BloodEffect* CreateNewInstance(BloodType type, vb::ParticleSystem* prefab);
};

}  // namespace game
