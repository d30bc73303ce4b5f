/*
 * Turns physics contacts into bleeding, weapon pick-up and dressing. A first touch goes either to
 * the person as a weapon or to PutOn as clothing, while a lasting touch goes to the contact damage
 * inherited from UnitObject. PutOn and OnJointBreak2D are counterparts: the first ignores
 * collisions and joins the piece to the part, the second restores the collisions and frees the
 * piece.
 */
#include "game/Battle/RagdollPart.h"

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "game/Battle/BattleUnit.h"
#include "game/Battle/BloodManager.h"
#include "game/Battle/Outfit.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Battle/UnitSteps.h"
#include "game/ProjectNames.h"

namespace game {
using namespace vb;

VB_REGISTER(RagdollPart);

namespace {
// The object whose colliders count as the unit's: the part's parent, or the part itself without one.
GameObject* UnitRoot(const Component* part) {
    Transform* p = part->transform()->parent();
    return p ? p->gameObject() : part->gameObject();
}

std::vector<Collider2D*> CollidersOf(const Rigidbody2D* body) {
    return body ? body->GetAttachedColliders() : std::vector<Collider2D*>{};
}
}  // namespace

void RagdollPart::ExternalForce(Vector2 dir, float force) {
    if (Rigidbody2D* body = rb.get()) body->AddForce(dir * force, ForceMode2D::Force);
    // Only a push above the strength hurts, and by their ratio: 30 against 15 deals 2 damage. Once
    // a piece with defence 10 is worn, the same push deals 30 / 25 = 1.2.
    if (!(force > strength)) return;
    if (BattleUnit* unit = Owner()) unit->GetDamage(force / strength);
    if (!isBleeding) CreateBloodEffect(Vector2(transform()->position()), dir);
}

void RagdollPart::OnCollisionStay2D(Collision2D& collision) { ContactDamage(collision); }

void RagdollPart::CreateBloodEffect(Vector2 position, Vector2 direction) {
    if (isBleeding) return;
    BattleUnit* unit = Owner();
    BloodManager* blood = BloodManager::Instance();
    if (!unit || !blood) return;
    // The bleeding window needs a coroutine, so it opens only on an active object; the blood is
    // spawned either way.
    if (gameObject()->activeInHierarchy()) StartCoroutine(Bleeding());
    blood->SpawnBlood({position.x, position.y, 0}, {direction.x, direction.y, 0}, unit->bloodType);
}

Routine RagdollPart::Bleeding() {
    isBleeding = true;
    co_await WaitForSeconds(bleedingWindow);
    isBleeding = false;
}

void RagdollPart::OnCollisionEnter2D(Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag(Tag::Weapon)) {
        // Only a RagdollUnit owner takes weapons. The return below applies to every owner, so a
        // weapon is not examined as clothing.
        if (auto* person = dynamic_cast<RagdollUnit*>(Owner())) person->TakeWeapon(collision);
        return;
    }
    auto* piece = other->GetComponent<Outfit>();
    if (!piece || piece->partType != partType || piece->isActive) return;
    PutOn(piece, collision.collider);
}

void RagdollPart::PutOn(Outfit* piece, Collider2D* touching) {
    // Marked as worn first, so a touch by another matching part is turned away in
    // OnCollisionEnter2D.
    piece->isActive = true;
    auto* pieceBody = piece->GetComponent<Rigidbody2D>();
    std::vector<Collider2D*> pieceColliders = CollidersOf(pieceBody);
    // A piece without a body, or whose body reports no colliders, is represented by the collider
    // that was touched.
    if (pieceColliders.empty() && touching) pieceColliders.push_back(touching);
    GameObject* root = UnitRoot(this);
    for (Collider2D* own : UnitSteps::ActiveColliders(root))
        for (Collider2D* pc : pieceColliders) Physics2D::IgnoreCollision(own, pc);
    // Held weapons and other worn pieces: the bodies joined to the unit by relative joints.
    for (RelativeJoint2D* j : root->GetComponentsInChildren<RelativeJoint2D>(false)) {
        if (j->connectedBody() == pieceBody) continue;
        for (Collider2D* held : CollidersOf(j->connectedBody()))
            for (Collider2D* pc : pieceColliders)
                if (held != pc) Physics2D::IgnoreCollision(held, pc);
    }
    Rigidbody2D* own = rb.get();
    if (pieceBody && own) {
        // The offset is added in world axes and does not turn with the part: a body at (2, 3) with
        // offset (0, 0.5) puts the piece at (2, 3.5), whatever the rotation.
        pieceBody->set_position(own->position() + piece->offset);
        pieceBody->set_rotation(own->rotation());
    }
    auto* joint = gameObject()->AddComponent<RelativeJoint2D>();
    // A load above this breaks the joint, which leads to OnJointBreak2D.
    joint->breakForce = 500;
    joint->set_connectedBody(pieceBody);
    strength += piece->defense;
    SpriteRenderer* mine = GetMainRenderer();
    if (!mine) mine = GetComponentInChildren<SpriteRenderer>();
    auto* sprite = piece->GetComponent<SpriteRenderer>();
    if (!sprite) sprite = piece->GetComponentInChildren<SpriteRenderer>();
    // Drawn one step above the part it covers.
    if (mine && sprite) sprite->sortingOrder = mine->sortingOrder + 1;
}

void RagdollPart::OnJointBreak2D(Joint2D* joint) {
    Rigidbody2D* body = joint ? joint->connectedBody() : nullptr;
    if (!body) return;
    // The joined body may be another part of the same unit, so its colliders can appear in both
    // lists; the test below keeps a collider from being paired with itself.
    std::vector<Collider2D*> theirs = CollidersOf(body);
    for (Collider2D* own : UnitSteps::ActiveColliders(UnitRoot(this)))
        for (Collider2D* c : theirs)
            if (c != own) Physics2D::IgnoreCollision(own, c, false);
    if (auto* piece = body->GetComponent<Outfit>()) {
        // Lets a matching part put the piece on again.
        piece->isActive = false;
        piece->gameObject()->set_layer(Layer::Default.number());
    }
}

}  // namespace game
