/*
 * Creates, finds, activates, destroys and clones the objects of a scene. A new object starts
 * inactive in the hierarchy; UpdateHierarchyActive then derives the real state from the
 * activeSelf_ flags and wakes or disables components. Destroy requests pass through a pending
 * queue to DestroyNow, which runs the callbacks, unlinks the object and leaves its memory to the
 * graveyard. Cloning builds the structure of the whole tree first, then copies fields, and
 * activates last. The World returned by TheWorld() holds the shared lists, queues and the deferral
 * counter.
 */
#include "engine/core/gameobject.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/registration.h"

namespace vb {

// ---- GameObject ----

VB_REGISTER(GameObject);

// Owns whatever is still in components_. A component destroyed on its own, or a replaced
// transform, has left this list before it reaches the graveyard, so it is not deleted twice.
GameObject::~GameObject() {
    for (Component* c : components_) delete c;
}

GameObject* GameObject::Create(std::string name) {
    GameObject* g = EngineAccess::NewGameObject(std::move(name), SceneManager::GetActiveScene(), false, nullptr);
    EngineAccess::UpdateHierarchyActive(g);
    return g;
}

const std::string& GameObject::tag() const { return Tags::Name(tag_); }

// An unknown tag is logged and the object keeps the tag it had.
void GameObject::set_tag(std::string_view t) {
    int id = Tags::ToId(t);
    if (id < 0) {
        Debug::LogError("Tag: " + std::string(t) + " is not defined.");
        return;
    }
    tag_ = id;
}

// Out-of-range values leave the layer as it was: 31 is stored, 32 and -1 are logged and ignored.
void GameObject::set_layer(int l) {
    if (l < 0 || l > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = l;
}

// Sets the object's own flag, then lets UpdateHierarchyActive work out what changes below it. On a
// template or a destroyed object the flag changes and no callback runs.
void GameObject::SetActive(bool a) {
    if (activeSelf_ == a) return;
    activeSelf_ = a;
    if (template_ || destroyed_) return;
    EngineAccess::UpdateHierarchyActive(this);
}

// UpdateHierarchyActive skips templates, so their activeInHierarchy_ says nothing. For them the
// answer comes from the chain of activeSelf_ flags: an active child under an inactive parent gives
// false.
bool GameObject::HierarchyActiveIgnoringLifecycle() const {
    if (!template_) return activeInHierarchy_;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

// Returns null for a destroyed object or a type that cannot be created. On an inactive object the
// component is attached without waking; UpdateHierarchyActive does that when the object becomes
// active.
Component* GameObject::AddComponent(const TypeInfo& type) {
    if (destroyed_) return nullptr;
    if (!type.create || !type.isComponent) {
        Debug::LogError("Cannot add component of type " + type.name + ": it cannot be created.");
        return nullptr;
    }
    if (type.IsA(Transform::StaticType())) {
        // An object has one transform, so asking for the exact type it already has returns the
        // existing one. TypeInfo objects are compared by address.
        if (&transform_->GetType() == &type) return transform_;
        Component* c = EngineAccess::NewComponent(this, type);
        return c;
    }
    // Holds back destroys requested outside a frame by Awake or OnEnable until both have returned.
    DestroyDeferral defer;
    Component* c = EngineAccess::NewComponent(this, type);
    if (!template_ && activeInHierarchy_) EngineAccess::AwakeAndEnable(c);
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::Find(typeName);
    if (!t) return nullptr;
    for (Component* c : components_)
        if (!c->destroyed_ && c->GetType().IsA(*t)) return c;
    return nullptr;
}

// Puts t in the place of the current transform, keeping local pose, parent, children and sibling
// position. t->go_ is not set here, so it must already point to this object.
void GameObject::ReplaceTransform(Transform* t) {
    Transform* old = transform_;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    for (Transform* c : t->children_) c->parent_ = t;
    // Replacing the entry in place keeps the sibling index; removing and appending would move the
    // object to the end of its parent's children.
    if (old->parent_) std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, t);
    // The old transform must let go of the links that t has taken over, since it stays in memory
    // until the graveyard is emptied.
    old->parent_ = nullptr;
    old->children_.clear();
    // The transform sits in slot 0, where NewGameObject puts it before any other component.
    components_[0] = t;
    transform_ = t;
    t->MarkDirty();
    // The old transform's handles die with it; its memory goes with the graveyard.
    old->destroyed_ = true;
    EngineAccess::Kill(old);
    TheWorld().graveyard.push_back(old);
}

// Builds the path from the leaf upwards: for C under B under A, p goes from "C" to "B/C" to
// "A/B/C".
std::string GameObject::GetPath() const {
    std::string p = name();
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

// With a slash, the first part must name a root object and the rest is resolved from its
// transform: "a/b/c" looks for root "a", then "b/c" below it. "/a" means root "a" itself. Without
// a slash, the first active object of that name wins, at any depth. Returns null when nothing
// matches.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* found = nullptr;
        for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::GetPersistentScene()}) {
            if (!s || found) continue;
            for (GameObject* r : s->rootObjects()) {
                if (r->name() != first || r->destroyed_) continue;
                Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
                // An inactive match does not end the search; a later root with the same name may
                // still lead to an active object.
                if (t && t->gameObject()->activeInHierarchy()) { found = t->gameObject(); break; }
            }
        }
        return found;
    }
    GameObject* found = nullptr;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (!found && g->name() == nameOrPath) found = g;
    });
    return found;
}

// Resolves the tag to its id once and compares ids. Inactive objects are left out; an undefined
// tag is logged and gives an empty list.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    int id = Tags::ToId(tag);
    if (id < 0) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.");
        return out;
    }
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        if (g->tag_ == id) out.push_back(g);
    });
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ---- lifecycle ----

DestroyDeferral::DestroyDeferral() { ++TheWorld().destroyDeferral; }
// Guards nest through the counter, so the queue is flushed when the last one closes. Inside a
// frame the requests stay queued.
DestroyDeferral::~DestroyDeferral() {
    World& w = TheWorld();
    if (--w.destroyDeferral == 0 && !Engine::Get().inFrame()) EngineAccess::ProcessPendingDestroys();
}

// Builds an object with its transform and enters it in the world's list. It has activeInHierarchy_
// false and no callback has run; the caller must call UpdateHierarchyActive once it is set up. An
// object with a parent is not listed among the scene's roots.
GameObject* EngineAccess::NewGameObject(std::string name, Scene* scene, bool isTemplate, Transform* parent) {
    World& w = TheWorld();
    auto* g = new GameObject();
    g->name_ = std::move(name);
    g->template_ = isTemplate;
    g->scene_ = isTemplate ? nullptr : scene;
    auto* t = new Transform();
    t->go_ = g;
    g->transform_ = t;
    g->components_.push_back(t);
    // Remembers the object's slot in w.objects so that DestroyNow can remove it without a search.
    g->ownerIndex_ = w.objects.size();
    w.objects.push_back(g);
    if (parent) {
        t->AttachTo(parent, -1);
        t->MarkDirty();
    } else if (!isTemplate) {
        AddToRoots(g, scene);
    }
    return g;
}

// Does not look for duplicates: an object already listed in a scene must go through
// RemoveFromRoots first.
void EngineAccess::AddToRoots(GameObject* go, Scene* s) {
    if (!s) return;
    go->scene_ = s;
    s->roots_.push_back(go);
}
void EngineAccess::RemoveFromRoots(GameObject* go) {
    if (!go->scene_) return;
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
}
// Updates the scene pointer of the whole subtree but not the root lists, which the caller must
// keep in step.
void EngineAccess::SetScene(GameObject* root, Scene* s) {
    root->scene_ = s;
    for (Transform* c : root->transform_->children_) SetScene(c->gameObject(), s);
}

// Writes the flag alone, with no callbacks and no change to activeInHierarchy_.
// UpdateHierarchyActive has to follow for it to take effect.
void EngineAccess::SetActiveState(GameObject* go, bool a) { go->activeSelf_ = a; }

// Wakes the components of objects already marked active in the hierarchy. They are gathered from
// all the roots before sorting, so execution order holds across the roots and not just within each
// one.
void EngineAccess::ActivateTree(const std::vector<GameObject*>& roots) {
    DestroyDeferral defer;
    std::vector<Component*> comps;
    std::vector<Ref<Component>> refs;
    for (GameObject* r : roots) {
        r->VisitHierarchy(false, [&](GameObject* g) {
            for (Component* c : g->components_)
                if (!c->destroyed_) comps.push_back(c);
            return true;
        });
    }
    // The sort must be stable: with orders 0, -10, 0 the second component goes first and the other
    // two keep their hierarchy order.
    std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        return a->GetType().executionOrder < b->GetType().executionOrder;
    });
    refs.reserve(comps.size());
    for (Component* c : comps) refs.emplace_back(c);
    // A callback may destroy or deactivate objects further down the list, so each component is
    // held by a Ref and its state is checked again just before its turn.
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        GameObject* g = c->go_;
        if (!g->activeInHierarchy_ || g->destroyPending_) continue;
        AwakeAndEnable(c);
    }
}

// Recomputes activeInHierarchy_ for the subtree and runs callbacks only for objects whose state
// flipped. All flags are settled before the first callback, so a callback sees the final state of
// the tree.
void EngineAccess::UpdateHierarchyActive(GameObject* go) {
    if (go->template_ || go->destroyed_) return;
    DestroyDeferral defer;
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool parentActive) {
        // Both conditions must hold: when a parent turns active, a child with activeSelf_ false
        // stays inactive, is not listed and keeps its own subtree inactive.
        bool now = parentActive && g->activeSelf_;
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            (now ? activated : deactivated).push_back(g);
        }
        for (Transform* c : g->transform_->children_) walk(c->gameObject(), now);
    };
    Transform* p = go->transform_->parent_;
    // A root has no parent to restrict it, so its own flag decides.
    walk(go, p ? p->gameObject()->activeInHierarchy_ : true);
    for (GameObject* g : deactivated) {
        for (Component* c : g->components_) {
            DisableComponent(c);
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
        }
    }
    if (!activated.empty()) {
        std::vector<Component*> comps;
        for (GameObject* g : activated)
            for (Component* c : g->components_) comps.push_back(c);
        std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
            return a->GetType().executionOrder < b->GetType().executionOrder;
        });
        std::vector<Ref<Component>> refs(comps.begin(), comps.end());
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c || !c->go_->activeInHierarchy_ || c->go_->destroyPending_) continue;
            AwakeAndEnable(c);
        }
    }
}

// Destroys at once, without the pending queue. For an object the order matters: mark the tree,
// disable all components, call OnDestroy, unlink, kill the handles, then hand over the memory.
// OnDestroy thus still finds the hierarchy linked.
void EngineAccess::DestroyNow(Object* obj) {
    World& w = TheWorld();
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        if (g->destroyed_) return;
        std::vector<GameObject*> tree;
        std::function<void(GameObject*)> collect = [&](GameObject* x) {
            tree.push_back(x);
            for (Transform* c : x->transform_->children_) collect(c->gameObject());
        };
        collect(g);
        // Marking the whole tree before any callback makes a repeated DestroyNow on one of its
        // objects return at once.
        for (GameObject* x : tree) x->destroyed_ = true;
        for (GameObject* x : tree)
            for (Component* c : x->components_) DisableComponent(c);
        for (GameObject* x : tree) {
            for (Component* c : x->components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
                // OnDestroy pairs with Awake: a component that never woke gets no call.
                if (c->awoken_ && !c->destroyed_) Call(c, &Component::OnDestroy, "OnDestroy");
                c->destroyed_ = true;
            }
        }
        if (g->transform_->parent_) g->transform_->DetachFromParent();
        else RemoveFromRoots(g);
        ++Transform::hierarchyEpoch_;
        for (GameObject* x : tree) {
            for (Component* c : x->components_) c->MarkDead();
            x->MarkDead();
        }
        // The root holds its children's transforms; deleting the root deletes them through the
        // graveyard in order, children first.
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            GameObject* x = *it;
            x->transform_->children_.clear();
            x->transform_->parent_ = nullptr;
            // remove from the owner list
            size_t i = x->ownerIndex_;
            // Removes by swapping with the last entry. From [A, B, C], removing A moves C to slot
            // 0, sets its ownerIndex_ to 0 and leaves [C, B]. The list is therefore not in
            // creation order.
            if (i < w.objects.size() && w.objects[i] == x) {
                w.objects[i] = w.objects.back();
                w.objects[i]->ownerIndex_ = i;
                w.objects.pop_back();
            }
            w.graveyard.push_back(x);
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroyed_) return;
        DisableComponent(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
        if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
        c->destroyed_ = true;
        auto& v = c->go_->components_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        // The mask is rebuilt from the remaining components, because another one may share a bit:
        // with masks 01 and 11, removing the second must leave 01.
        c->go_->componentCallbacks_ = 0;
        for (Component* rest : v) c->go_->componentCallbacks_ |= rest->GetType().callbacks;
        c->MarkDead();
        w.graveyard.push_back(c);
    }
}

// Repeats until the queue is empty, since OnDestroy can request more destroys. Each batch is moved
// out first, so new requests do not disturb the loop over it. Targets that died in the meantime
// give null and are skipped.
void EngineAccess::ProcessPendingDestroys() {
    World& w = TheWorld();
    while (!w.pendingDestroy.empty()) {
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (auto& r : batch)
            if (Object* o = r.get()) DestroyNow(o);
    }
}

// ---- cloning and instantiation ----

namespace {
// Copies the reflected fields, with ctx passed along so that references can be mapped to the
// copies. It must run after the whole tree is cloned, when ctx.map is complete.
void CopyComponentFields(Component* dst, const Component* src, CloneContext& ctx) {
    const TypeInfo& t = src->GetType();
    t.ForEachField([&](const TypeInfo& owner, const FieldInfo& f) {
        void* d = f.address(owner.fromObject(dst));
        const void* s = f.address(owner.fromObject(const_cast<Component*>(src)));
        f.ops->copy(d, s, ctx);
    });
    // The enabled flag is a scene setting; the copy is not awake yet, so this runs no callbacks.
    if (auto* db = dynamic_cast<Behaviour*>(dst))
        if (auto* sb = dynamic_cast<const Behaviour*>(src)) db->set_enabled(sb->enabled());
}

// Creates the matching objects and components and records each original with its copy in ctx.map.
// Component fields are not copied here but queued in pairs, since a field may refer to an object
// that is cloned later.
void CloneStructure(GameObject* src, GameObject* dst, CloneContext& ctx,
                    std::vector<std::pair<Component*, const Component*>>& pairs, bool asTemplate, Scene* scene) {
    Transform* st = src->transform();
    // A rect transform replaces the copy's plain one first, so that its fields are copied into one.
    if (&st->GetType() != &dst->transform()->GetType()) EngineAccess::NewComponent(dst, st->GetType());
    // Read after the possible replacement above, which would leave an earlier pointer on the old
    // transform.
    Transform* dt = dst->transform();
    ctx.map[src] = dst;
    ctx.map[st] = dt;
    dst->set_layer(src->layer());
    if (src->tag() != "Untagged") dst->set_tag(src->tag());
    for (Component* c : src->components()) {
        // The new object already has its own transform.
        if (c == st) continue;
        Component* nc = EngineAccess::NewComponent(dst, c->GetType());
        if (!nc) continue;
        ctx.map[c] = nc;
        pairs.emplace_back(nc, c);
    }
    // A plain Transform needs just the local pose set below; a derived type has fields of its own,
    // so it joins the field copy.
    if (&st->GetType() != &Transform::StaticType() && &dt->GetType() == &st->GetType()) pairs.emplace_back(dt, st);
    dt->set_localPosition(st->localPosition());
    dt->set_localRotation(st->localRotation());
    dt->set_localScale(st->localScale());
    for (Transform* child : st->children()) {
        GameObject* sc = child->gameObject();
        GameObject* nc = EngineAccess::NewGameObject(sc->name(), scene, asTemplate, dt);
        if (!sc->activeSelf()) EngineAccess::SetActiveState(nc, false);
        CloneStructure(sc, nc, ctx, pairs, asTemplate, scene);
    }
}
}  // namespace

// Queues an object or component for destruction. Null or dead objects are ignored. With a positive
// delay nothing is marked yet, and the checks below run when the time comes.
void EngineAccess::RequestDestroy(Object* obj, float seconds) {
    if (!obj || !obj->alive()) return;
    World& w = TheWorld();
    if (seconds > 0.0f) {
        w.timedDestroys.push_back({Ref<Object>(obj), w.time + seconds});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        if (g->isTemplate()) {
            Debug::LogError("Destroying templates is not permitted to avoid data loss.");
            return;
        }
        // The flag keeps a second Destroy from queueing the same object again.
        if (g->destroyPending_) return;
        g->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Can't destroy Transform component of '" + c->name() + "'.");
            return;
        }
        if (c->gameObject()->isTemplate()) return;
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    w.pendingDestroy.emplace_back(obj);
    // Outside a frame, with no guard open, no later step is waited for and the queue is processed
    // now.
    if (!Engine::Get().inFrame() && w.destroyDeferral == 0) EngineAccess::ProcessPendingDestroys();
}

// Clones in two passes, structure and then fields. The result is not activated; InstantiateImpl
// does that after placing it.
GameObject* CloneTree(GameObject* src, Transform* parent, Scene* scene, bool asTemplate, CloneContext& ctx) {
    GameObject* root = EngineAccess::NewGameObject(src->name(), scene, asTemplate, parent);
    if (!src->activeSelf()) EngineAccess::SetActiveState(root, false);
    std::vector<std::pair<Component*, const Component*>> pairs;
    CloneStructure(src, root, ctx, pairs, asTemplate, scene);
    for (auto& [d, s] : pairs) CopyComponentFields(d, s, ctx);
    return root;
}

namespace {
// pos and rot go together: when pos is given, rot must be too. Without them, the copy keeps the
// original's local pose under the parent, or its world pose when worldStays is set. With an
// unrotated, unscaled parent at x = 10 and an original root at x = 1, the copy lands at world x =
// 11 or x = 1.
GameObject* InstantiateImpl(GameObject* original, Transform* parent, const Vector3* pos, const Quaternion* rot,
                            bool worldStays) {
    if (!original || !original->alive()) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    if (parent && parent->gameObject()->isTemplate()) {
        Debug::LogError("Cannot instantiate under a template.");
        return nullptr;
    }
    CloneContext ctx;
    // Build inactive so nothing runs until the pose is in place.
    GameObject* copy = CloneTree(original, nullptr, scene, false, ctx);
    copy->set_name(original->name() + "(Clone)");
    // Nothing runs until the copy is in place: hold it inactive while it is parented and posed.
    bool wantActive = copy->activeSelf();
    EngineAccess::SetActiveState(copy, false);
    Transform* t = copy->transform();
    // Parenting comes before the pose, because the local values for a world position depend on the
    // parent.
    if (parent) t->SetParent(parent, false);
    if (pos) {
        t->SetPositionAndRotation(*pos, *rot);
    } else if (parent && worldStays) {
        t->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    }
    EngineAccess::SetActiveState(copy, wantActive);
    // Awake and OnEnable run here, with name, parent and pose final.
    EngineAccess::UpdateHierarchyActive(copy);
    return copy;
}
}  // namespace

GameObject* Instantiate(GameObject* original) { return InstantiateImpl(original, nullptr, nullptr, nullptr, false); }
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    return InstantiateImpl(original, parent, nullptr, nullptr, worldPositionStays);
}
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation, false);
}

void Destroy(Object* obj, float seconds) { EngineAccess::RequestDestroy(obj, seconds); }

// Hands due entries to Destroy and puts the others back. The list is moved out first, so timed
// destroys added by callbacks meanwhile go into the fresh list and wait for the next run.
void RunTimedDestroys(World& w) {
    auto list = std::move(w.timedDestroys);
    w.timedDestroys.clear();
    for (auto& t : list) {
        if (!t.target) continue;
        // The small tolerance lets an entry fire on time when rounding leaves the clock just short
        // of due.
        if (w.time + 1e-9 >= t.due) Destroy(t.target.get());
        else w.timedDestroys.push_back(std::move(t));
    }
}

// Bypasses the queue and any open DestroyDeferral. If the object was also queued, its Ref yields
// null later and the entry is skipped.
void DestroyImmediate(Object* obj) {
    if (!obj || !obj->alive()) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Can't destroy Transform component.");
        return;
    }
    EngineAccess::DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->isTemplate()) return;
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
        return;
    }
    Scene* p = SceneManager::GetPersistentScene();
    if (obj->scene() == p) return;
    // Must come before SetScene: RemoveFromRoots finds the list through the object's current scene
    // pointer.
    EngineAccess::RemoveFromRoots(obj);
    EngineAccess::SetScene(obj, p);
    EngineAccess::AddToRoots(obj, p);
}

}  // namespace vb
