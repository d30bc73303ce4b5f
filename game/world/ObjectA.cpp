/*
 * Turns presses, drags and two-finger turns on a placed object into physics moves, and breaks the
 * object into debris when a hit is strong enough. The mouse handlers only record which bodies are
 * held, their offsets from the pointer and the turn still to apply; FixedUpdate moves the bodies.
 * A press has to come first, because it fills the offsets that the physics step reads. Contacts
 * and ExternalForce both end in DestroyObject, which spawns debris and sound before destroying the
 * object. A press also holds GameManager's shared spawn flag, and the release or the object's
 * destruction gives it back.
 */
#include "game/world/ObjectA.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/ProjectNames.h"
#include "game/world/DebrisFade.h"
#include "game/world/GameManager.h"
#include "game/world/SoundEffect.h"

namespace game {
using namespace vb;

VB_REGISTER(ObjectA);

bool ObjectA::HasLogicalRootTag(const GameObject* g) {
    if (!g) return false;
    for (Tag t : Tag::LogicalRoot)
        if (g->CompareTag(t)) return true;
    return false;
}

// Climbs while the direct parent carries a root tag and stops at the first one that does not, so a
// tagged ancestor above an untagged parent is not reached. The starting object's own tag is not
// checked.
GameObject* ObjectA::FindLogicalRoot(GameObject* obj) {
    if (!obj) return nullptr;
    GameObject* cur = obj;
    for (;;) {
        Transform* p = cur->transform()->parent();
        if (!p || !HasLogicalRootTag(p->gameObject())) return cur;
        cur = p->gameObject();
    }
}

void ObjectA::Awake() {
    rb = GetComponent<Rigidbody2D>();
    audioSource = GetComponent<AudioSource>();
    // The counter is raised before it is copied, so the first object gets 1 and later ones get
    // higher numbers.
    globalSpawnCounter += 1;
    spawnOrder = globalSpawnCounter;
}

Vector3 ObjectA::PointerWorldPoint() {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
    p.z = 0;
    return p;
}

void ObjectA::OnMouseDown() {
    if (!canDrag || GameManager::instrNum != 0) return;
    Vector3 p = PointerWorldPoint();
    GameObject* root = FindLogicalRoot(gameObject());
    Rigidbody2D* rootBody = root->GetComponent<Rigidbody2D>();
    Rigidbody2D* own = rb.get();
    // A missing body yields false here, so it does not by itself select the drag that moves the
    // bodies one by one.
    auto notDynamic = [](Rigidbody2D* b) { return b && b->bodyType() != RigidbodyType2D::Dynamic; };
    Vector3 ownPos = transform()->position();
    if (notDynamic(rootBody) || notDynamic(own)) {
        dragRbs.clear();
        dragOffsets.clear();
        // Moving the root alone would not carry a static or kinematic part along, so each body
        // keeps its own offset. A body at (5,2) pressed at (4,2) stores (1,0); with the pointer at
        // (7,3) it goes to (8,3).
        for (Rigidbody2D* b : root->GetComponentsInChildren<Rigidbody2D>(false)) {
            dragRbs.emplace_back(b);
            dragOffsets.push_back(b->position() - Vector2(p));
        }
        hasDragRbs = true;
        dragRootRb = nullptr;
        dragOffset = {ownPos.x - p.x, ownPos.y - p.y, ownPos.z};
    } else {
        if (rootBody) {
            dragRootRb = rootBody;
            Vector3 rp = root->transform()->position();
            dragOffset = {rp.x - p.x, rp.y - p.y, rp.z};
        } else {
            dragRootRb = nullptr;
            dragOffset = {ownPos.x - p.x, ownPos.y - p.y, ownPos.z};
        }
        dragRbs.clear();
        dragOffsets.clear();
        hasDragRbs = false;
    }
    pressed_ = true;
    // Drops any turn left from an earlier press, which the first physics step of a new turn would
    // otherwise apply.
    angle = 0;
    GameManager::HoldSpawn();
}

void ObjectA::OnMouseDrag() {
    if (!canDrag || GameManager::instrNum != 0 || GameManager::zombieMode) return;
    GameManager::dragObject = true;
    drag = true;
    if (Input::touchCount() != 2) {
        // The turn lasts only while two fingers are on the screen.
        rotate = false;
        angle = 0;
        return;
    }
    touchA = Input::GetTouch(0);
    touchB = Input::GetTouch(1);
    // Position minus delta gives where each finger was a frame ago; the turn is measured between
    // the old and new lines joining the fingers.
    Vector2 a0 = touchA.position - touchA.deltaPosition;
    Vector2 b0 = touchB.position - touchB.deltaPosition;
    touchADirection = a0;
    touchBDirection = b0;
    if ((b0 - touchB.position).sqrMagnitude() >= 1e-10f) {
        Vector3 u = Vector3(touchB.position - touchA.position);
        Vector3 v = Vector3(b0 - a0);
        // Turns of frames without a physics step (slow motion) add up until the next step applies them.
        angle += -Vector3::SignedAngle(u, v, -transform()->forward());
        rotate = true;
    }
}

// Follows the pointer without turning. The bodies are weak spots in the lists: one that is gone is
// skipped, and its slot stays so that the other offsets keep their index.
void ObjectA::MoveDragged(Vector3 p) {
    if (!hasDragRbs) {
        Rigidbody2D* b = dragRootRb ? dragRootRb.get() : rb.get();
        if (b) b->MovePosition(Vector2(p) + Vector2(dragOffset));
        return;
    }
    for (size_t i = 0; i < dragRbs.size() && i < dragOffsets.size(); ++i)
        if (Rigidbody2D* b = dragRbs[i].get()) b->MovePosition(Vector2(p) + dragOffsets[i]);
}

void ObjectA::FixedUpdate() {
    if (rotate) {
        Vector3 p = PointerWorldPoint();
        // Each frame's turn is applied once, to the bodies the drag moves: offsets turn about the
        // pointer and each body turns by the same angle.
        float a = angle;
        // A second physics step before the next drag event then turns by 0 but still follows the
        // pointer.
        angle = 0;
        Vector3 axis = -transform()->forward();
        Quaternion q = Quaternion::AngleAxis(a, axis);
        // With forward along +z the axis is -z: a counterclockwise turn of 10 degrees arrives as a
        // = -10, and -10 * -1 gives +10 for the body.
        float bodyTurn = a * axis.z;  // the same turn as a change of a body's angle about +z
        auto turnOffset = [&](Vector2 o) { return Vector2(q * Vector3(o)); };
        if (hasDragRbs) {
            for (size_t i = 0; i < dragRbs.size() && i < dragOffsets.size(); ++i) {
                Rigidbody2D* b = dragRbs[i].get();
                if (!b) continue;
                // The turned offset is stored, so later steps and a following one-finger drag keep
                // the new arrangement. An offset of (2,0) turned 90 degrees counterclockwise
                // becomes (0,2).
                dragOffsets[i] = turnOffset(dragOffsets[i]);
                b->MovePosition(Vector2(p) + dragOffsets[i]);
                b->MoveRotation(b->rotation() + bodyTurn);
            }
        } else if (Rigidbody2D* b = dragRootRb ? dragRootRb.get() : rb.get()) {
            Vector2 off = turnOffset(Vector2(dragOffset));
            dragOffset = {off.x, off.y, dragOffset.z};
            b->MovePosition(Vector2(p) + off);
            b->MoveRotation(b->rotation() + bodyTurn);
        } else {
            // Without a body the object turns in place and does not follow the pointer.
            transform()->RotateAround(transform()->position(), axis, a);
        }
        return;
    }
    if (drag) MoveDragged(PointerWorldPoint());
}

void ObjectA::OnMouseUp() {
    GameManager::dragObject = false;
    drag = false;
    rotate = false;
    pressed_ = false;
    // Delayed so that the release itself does not count as a placing tap. The method is found by
    // name, so a rename must change this string too.
    Invoke("LetSpawn", GameManager::kLetSpawnDelay);
}

void ObjectA::LetSpawn() { GameManager::RestoreSpawn(); }

void ObjectA::OnDestroy() {
    // An object that is not pressed must leave the shared flags alone, since another object may be
    // in the middle of a drag.
    if (!pressed_) return;
    // Destroyed while pressed or dragged: the release never comes, so release here. The spawn flag
    // comes back through the game manager, since this object's own scheduled call dies with it.
    pressed_ = false;
    GameManager::dragObject = false;
    if (GameManager* gm = GameManager::Instance(); gm && gm->isActiveAndEnabled()) gm->Invoke("LetSpawn", GameManager::kLetSpawnDelay);
    else GameManager::spawnObject = true;
}

// The same force value pushes the body and is then tested against breakForce, whatever the length
// of dir.
void ObjectA::ExternalForce(Vector2 dir, float force) {
    if (Rigidbody2D* b = rb.get()) b->AddForce(dir * force, ForceMode2D::Force);
    DestroyObject(force);
}

void ObjectA::OnCollisionEnter2D(Collision2D& collision) {
    Rigidbody2D* other = collision.rigidbody;
    if (!other) return;
    // Adds mass times speed of both bodies, not their relative speed. A body of mass 10 at speed
    // 60 hitting one of mass 20 at speed 25 gives 600 + 500 = 1100, which breaks the default 1000.
    float impact = other->mass() * other->velocity().magnitude();
    if (Rigidbody2D* own = rb.get()) impact += own->mass() * own->velocity().magnitude();
    DestroyObject(impact);
}

void ObjectA::DestroyObject(float currentForce) {
    // A force equal to breakForce does not break the object, and the negated test also turns away
    // NaN.
    if (!(currentForce > breakForce)) return;
    if (gameObject()->destroyPending()) return;  // already broken in this frame
    SpawnDebris();
    if (!sounds.empty() && soundEffect) PlaySoundEffect(0);
    Destroy(gameObject());
}

// Debris and layer changes both go through this, so an override redirects both to another
// renderer.
SpriteRenderer* ObjectA::GetMainRenderer() { return GetComponent<SpriteRenderer>(); }

void ObjectA::FreezeObject() {
    Rigidbody2D* b = rb.get();
    if (!b) return;
    // Toggles by the body's actual type, not by isFrozen, so a kinematic body becomes dynamic.
    if (b->bodyType() == RigidbodyType2D::Dynamic) {
        b->set_bodyType(RigidbodyType2D::Static);
        isFrozen = true;
    } else {
        b->set_bodyType(RigidbodyType2D::Dynamic);
        isFrozen = false;
    }
}

// Codes 0 and 1 shrink and grow the width, 2 and 3 the height. The steps are not exact opposites:
// 0.95 * 1.05 leaves 0.9975 of the size.
void ObjectA::ResizeObject(int num) {
    Vector3 s = transform()->localScale();
    switch (num) {
        case 0: s.x *= 0.95f; break;
        case 1: s.x *= 1.05f; break;
        case 2: s.y *= 0.95f; break;
        case 3: s.y *= 1.05f; break;
        default: return;
    }
    s.z = 0;
    transform()->set_localScale(s);
}

void ObjectA::SetObjectLayer(int num) {
    Layer layer = Layer::Default;
    SortingLayer sorting = SortingLayer::Default;
    switch (num) {
        case 1: layer = Layer::BackBlocks; sorting = SortingLayer::BackLayer; break;
        case 2: layer = Layer::Default; sorting = SortingLayer::Default; break;
        case 3: layer = Layer::FrontBlocks; sorting = SortingLayer::FrontLayer; break;
        default: return;
    }
    gameObject()->set_layer(layer.number());
    if (SpriteRenderer* r = GetMainRenderer()) r->set_sortingLayerName(sorting.name);
}

namespace {
// An empty slot counts as missing, like an index out of range: with three sounds, 3 is refused.
bool CheckSound(const ObjectA* o, int num) {
    if (num >= 0 && num < static_cast<int>(o->sounds.size()) && o->sounds[num]) return true;
    Debug::LogWarning("[ObjectA] " + o->name() + ": no sound " + std::to_string(num) + "; ignored.");
    return false;
}
}  // namespace

void ObjectA::PlaySound(int num) {
    if (sounds.empty()) return;
    if (!CheckSound(this, num)) return;
    AudioSource* src = audioSource.get();
    if (!src || src->isPlaying()) return;
    src->clip = sounds[num];
    src->Play();
}

// Cuts off whatever the source is playing and starts again, whereas PlaySound leaves a running
// sound alone.
void ObjectA::PlaySoundInstantly(int num) {
    if (GameManager::isMuted || sounds.empty()) return;
    if (!CheckSound(this, num)) return;
    AudioSource* src = audioSource.get();
    if (!src) return;
    src->clip = sounds[num];
    src->Play();
}

void ObjectA::StopSound() {
    if (AudioSource* src = audioSource.get()) src->Stop();
}

// Plays through a separate instance, so a breaking sound does not depend on this object's own
// audio source, which is destroyed with it.
void ObjectA::PlaySoundEffect(int num) {
    if (!soundEffect) {
        Debug::LogWarning("[ObjectA] " + name() + ": no sound effect template; sound ignored.");
        return;
    }
    if (!CheckSound(this, num)) return;
    SoundEffect* fx = Instantiate(soundEffect.get(), transform()->position(), Quaternion::identity());
    if (fx) fx->PlaySound(sounds[num]);
}

void ObjectA::OnJointBreak2D(Joint2D*) {
    Transform* t = transform();
    for (int i = t->childCount() - 1; i >= 0; --i) {
        GameObject* c = t->GetChild(i)->gameObject();
        if (c->CompareTag(Tag::FixTape)) Destroy(c);
    }
}

std::shared_ptr<Sprite> ObjectA::PixelSprite() {
    if (!pixelSprite_) {
        auto tex = std::make_shared<Texture2D>(1, 1);
        tex->SetPixel(0, 0, Color::white());
        tex->Apply();
        // One pixel per unit makes the sprite one unit wide and centred, so a piece's scale is
        // directly its size.
        pixelSprite_ = Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1);
    }
    return pixelSprite_;
}

void ObjectA::SpawnDebris() {
    SpriteRenderer* r = GetMainRenderer();
    bool hasColours = !debrisColors.empty();
    if (!hasColours && !r) return;
    Color baseColour = r ? r->color : Color::white();
    std::shared_ptr<Sprite> baseSprite = r ? r->sprite : nullptr;
    Transform* ref = r ? r->transform() : transform();
    Vector3 S = ref->lossyScale();
    Vector3 P = ref->position();
    // The length of the scale vector stands for the object's size in the speeds and jitter below:
    // a scale of (3,4,0) gives 5.
    float size = S.magnitude();
    Vector2 V = rb ? rb->velocity() : Vector2{};
    Quaternion rot = transform()->rotation();

    if (!debrisPfbs.empty() && debrisPfbs[0]) {
        // The upper bound is exclusive, giving 4 to 6 pieces; an empty slot picked below makes it
        // fewer.
        int count = Random::Range(4, 7);
        for (int i = 0; i < count; ++i) {
            GameObject* pfb = debrisPfbs[Random::Range(0, static_cast<int>(debrisPfbs.size()))].get();
            if (!pfb) continue;
            GameObject* piece = Instantiate(pfb, P, rot);
            float k = Random::Range(0.7f, 1.3f);
            // Pieces have no parent, so the world scale can serve as local scale. A side of 2 with
            // the default 0.15 gives 0.21 to 0.39.
            piece->transform()->set_localScale(S * debrisScaleMult * k);
            if (auto* sr = piece->GetComponent<SpriteRenderer>()) sr->color = baseColour;
            float speed = size * 0.3f + 6;
            // The piece's motion goes to its own DebrisFade if it has one, otherwise to its body,
            // and the fade is then added without a velocity.
            if (auto* fade = piece->GetComponent<DebrisFade>()) {
                Vector2 v = V + Random::insideUnitCircle() * speed;
                fade->velocity = {v.x, v.y, 0};
                fade->angularVelocity = Random::Range(-360.0f, 360.0f);
            } else {
                if (auto* body = piece->GetComponent<Rigidbody2D>()) {
                    body->set_velocity(V + Random::insideUnitCircle() * speed);
                    body->set_angularVelocity(Random::Range(-360.0f, 360.0f));
                }
                piece->AddComponent<DebrisFade>();
            }
        }
        return;
    }
    int count = hasColours ? Random::Range(6, 10) : Random::Range(4, 7);
    for (int i = 0; i < count; ++i) {
        // Spreads the starting points by up to 15% of the size, 0.75 for size 5.
        Vector2 jitter = Random::insideUnitCircle() * (size * 0.15f);
        GameObject* piece = GameObject::Create("Debris");
        piece->transform()->SetPositionAndRotation({P.x + jitter.x, P.y + jitter.y, P.z}, rot);
        float k = Random::Range(0.6f, 1.1f);
        piece->transform()->set_localScale(S * debrisScaleMult * k);
        auto* sr = piece->AddComponent<SpriteRenderer>();
        if (hasColours) {
            sr->sprite = PixelSprite();
            sr->color = debrisColors[Random::Range(0, static_cast<int>(debrisColors.size()))];
        } else {
            sr->sprite = baseSprite;
            sr->color = baseColour;
        }
        if (r) {
            sr->set_sortingLayerID(r->sortingLayerID());
            // Draws the pieces just above the object they came from, in its own sorting layer.
            sr->sortingOrder = r->sortingOrder + 1;
        } else {
            sr->set_sortingLayerName(SortingLayer::Default.name);
            sr->sortingOrder = 50;
        }
        auto* fade = piece->AddComponent<DebrisFade>();
        Vector2 v = V + Random::insideUnitCircle() * (size * 0.45f + 7.5f);
        fade->velocity = {v.x, v.y, 0};
        fade->angularVelocity = Random::Range(-360.0f, 360.0f);
    }
}

}  // namespace game
