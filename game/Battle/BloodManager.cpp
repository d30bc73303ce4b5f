/*
 * Builds a queue of inactive effects per preset when the scene wakes, hands them out in SpawnBlood
 * and takes them back in ReturnToPool. Both dictionaries use the blood type as key: one holds the
 * idle effects, the other the template from which an exhausted queue is grown. An effect that is
 * playing sits in no queue until ReturnToPool puts it back.
 */
#include "game/Battle/BloodManager.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/Battle/BloodEffect.h"

namespace game {
using namespace vb;

VB_REGISTER(BloodManager);

void BloodManager::Awake() {
    if (!ClaimInstance()) return;
    InitializePools();
}

void BloodManager::InitializePools() {
    poolDictionary.clear();
    prefabDictionary.clear();
    if (!poolParent) poolParent = transform();
    for (const BloodPreset& preset : presets) {
        ParticleSystem* prefab = preset.prefab.get();
        if (!prefab) continue;
        // When two presets name the same type, the later one sets both the template and the queue.
        prefabDictionary[preset.type] = prefab;
        std::deque<Ref<BloodEffect>> queue;
        for (int i = 0; i < preset.initialPoolSize; ++i)
            if (BloodEffect* e = CreateNewInstance(preset.type, prefab)) queue.emplace_back(e);
        poolDictionary[preset.type] = std::move(queue);
    }
}

BloodEffect* BloodManager::CreateNewInstance(BloodType type, ParticleSystem* prefab) {
    GameObject* g = Instantiate(prefab->gameObject(), poolParent.get());
    if (!g) return nullptr;
    g->SetActive(false);
    auto* effect = g->GetComponent<BloodEffect>();
    if (!effect) effect = g->AddComponent<BloodEffect>();
    effect->Init(type);
    return effect;
}

void BloodManager::SpawnBlood(Vector3 position, Vector3 direction, BloodType type) {
    if (type == BloodType::None) return;
    auto pool = poolDictionary.find(type);
    if (pool == poolDictionary.end()) {
        Debug::LogWarning("[BloodManager] Пул для типа {0} не найден или пуст!", type);
        return;
    }
    BloodEffect* effect = nullptr;
    while (!effect && !pool->second.empty()) {
        effect = pool->second.front().get();  // an effect destroyed meanwhile is left out
        pool->second.pop_front();
    }
    // Reached when the queue was empty or held only destroyed effects. The new instance is not
    // queued here; it joins the queue on its first return.
    if (!effect) {
        ParticleSystem* prefab = prefabDictionary[type].get();
        if (!prefab) return;
        effect = CreateNewInstance(type, prefab);
        if (!effect) return;
    }
    // Turns the effect's x axis along the direction: (1, 0) gives 0 degrees, (0, 1) gives 90.
    float angle = Mathf::Atan2Deg(direction.y, direction.x);
    effect->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, 0, angle));
    effect->PlayEffect();
}

void BloodManager::ReturnToPool(BloodEffect* effect) {
    if (!effect) return;
    auto pool = poolDictionary.find(effect->type);
    if (pool == poolDictionary.end()) return;
    pool->second.emplace_back(effect);
}

}  // namespace game
