/*
 * Drives a Box2D body from a component and its transform. Creating the component only registers
 * it; SyncBody makes the b2Body at the first sync in which the object is active and simulated, and
 * until then setters such as setDrag just store their values. After a step, WriteBack copies the
 * body's place to the transform and remembers it, so the next SyncBody can tell a move made by
 * other code from the solver's own. Angles are in degrees here and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

bool Finite(float v) { return std::isfinite(v); }

} // namespace

// A push given in the frame the body was made (or re-enabled) must not be lost: the world brings its bodies and
// shapes up to date first, so the body exists with its real mass.
b2Body* Rigidbody2D::ready() {
    // The result can still be null after the sync, when the object is inactive or not simulated,
    // so callers test it.
    if (!body_ || massDirty_ || !body_->IsEnabled()) PhysicsWorld::Get().Sync();
    return body_;
}

Rigidbody2D::Rigidbody2D() { PhysicsWorld::Get().Register(this); }

Rigidbody2D::~Rigidbody2D() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (body_) {
        // The body takes its fixtures with it: the colliders on it forget theirs first.
        for (Collider2D* c : w.colliders)
            if (PhysicsAccess::fixtureBody(*c) == body_) PhysicsAccess::DropFixtures(*c, true);
        w.world.DestroyBody(body_);
        body_ = nullptr;
    }
    // This also raises attachEpoch, so colliders that were on this body look for another.
    w.Unregister(this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (body_) {
        body_->SetType(ToB2(type));
        // SetType makes Box2D work out the mass from the shapes again, so UpdateMass has to put
        // the set mass back.
        massDirty_ = true;
    }
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negated test so that NaN fails too. A bad mass is refused and the old one
    // stays, while a bad drag turns into 0.
    if (!(mass > 0.0f) || !Finite(mass)) {
        Debug::LogError("Rigidbody2D: the mass must be positive");
        return;
    }
    mass_ = mass;
    massDirty_ = true;
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = Finite(drag) && drag > 0.0f ? drag : 0.0f;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = Finite(drag) && drag > 0.0f ? drag : 0.0f;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = Finite(scale) ? scale : 1.0f;
    if (body_) body_->SetGravityScale(gravityScale_);
}

// Only the flag changes here; the next SyncBody enables or disables the body.
void Rigidbody2D::setSimulated(bool simulated) { simulated_ = simulated; }

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vector2{}; }

void Rigidbody2D::setVelocity(Vector2 v) {
    if (Finite(v.x) && Finite(v.y) && ready()) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (Finite(degreesPerSecond) && ready()) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    // Once there is a body, its place counts: a transform moved since the last sync shows here
    // only after the next one.
    if (body_) return FromB2(body_->GetPosition());
    return transform() ? transform()->position().xy() : Vector2{};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->eulerAngles().z : 0.0f;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic || !Finite(force.x) || !Finite(force.y) || !ready()) return;
    // An impulse changes the velocity at once, a force acts over the next step. With mass 2, an
    // impulse of 4 adds 2 units per second, while a force of 4 over a step of 0.02 adds 0.04.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    // The body comes first, as its angle turns the force into world space: at 90 degrees (1, 0)
    // becomes (0, 1).
    if (!ready()) return;
    AddForce(FromB2(body_->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic || !Finite(torque) || !ready()) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------------------

void PhysicsAccess::SyncBody(Rigidbody2D& r, PhysicsWorld& w) {
    const bool want = r.gameObject() && r.isActiveAndEnabled() && r.simulated_;
    Transform* t = r.transform();
    if (!r.body_) {
        // A body appears the first time it is wanted: its object is awake and active.
        if (!want) return;
        b2BodyDef def;
        def.type = ToB2(r.type_);
        def.position = ToB2(t->position().xy());
        def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
        def.linearDamping = r.drag_;
        def.angularDamping = r.angularDrag_;
        def.gravityScale = r.gravityScale_;
        r.body_ = w.world.CreateBody(&def);
        r.massDirty_ = true;
        r.synced_ = false;
        ++w.attachEpoch;
    }
    // Disabling keeps the body and its settings but ends its contacts, which queues end events for
    // triggers it touched.
    if (r.body_->IsEnabled() != want) r.body_->SetEnabled(want);
    if (!want) return;
    const Vector2 pos = t->position().xy();
    const float rot = t->eulerAngles().z;
    // Placing the body on every sync would also wake it every time, and it could not come to rest.
    if (!r.synced_ || pos != r.syncedPosition_ || rot != r.syncedRotation_) {
        r.body_->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
        r.body_->SetAwake(true);
        r.syncedPosition_ = pos;
        r.syncedRotation_ = rot;
        r.synced_ = true;
    }
}

void PhysicsAccess::WriteBack(Rigidbody2D& r) {
    b2Body* b = r.body_;
    // A sleeping body has not moved, so its transform is left alone.
    if (!b || !b->IsEnabled() || r.type_ == RigidbodyType2D::Static || !b->IsAwake()) return;
    Transform* t = r.transform();
    const b2Vec2 p = b->GetPosition();
    Vector3 pos = t->position();
    t->setPosition({p.x, p.y, pos.z});
    Vector3 e = t->eulerAngles();
    e.z = b->GetAngle() * Mathf::Rad2Deg;
    t->setEulerAngles(e);
    // Read back from the transform, because the conversion can round the values and SyncBody
    // compares them exactly. A small difference would pass for a move and reset the body.
    r.syncedPosition_ = t->position().xy();
    r.syncedRotation_ = t->eulerAngles().z;
}

void PhysicsAccess::UpdateMass(Rigidbody2D& r) {
    if (!r.massDirty_ || !r.body_) return;
    r.massDirty_ = false;
    if (r.type_ != RigidbodyType2D::Dynamic) return;
    // Drops the mass set last time, so the figures below come from the current fixtures.
    r.body_->ResetMassData();
    b2MassData md;
    r.body_->GetMassData(&md);
    // The inertia is scaled before the mass is overwritten, as the ratio needs the old value:
    // shapes of mass 2 and a set mass of 6 triple it. Without shape mass there is no ratio to
    // scale by.
    if (md.mass > 0.0f) {
        // The shapes (at density 1) give the centre and spread; the body's mass gives the amount.
        md.I *= r.mass_ / md.mass;
        md.mass = r.mass_;
    } else {
        md.mass = r.mass_;
        md.center = {0.0f, 0.0f};
        md.I = 0.125f * r.mass_; // a disc half a unit across
    }
    r.body_->SetMassData(&md);
}

} // namespace engine
