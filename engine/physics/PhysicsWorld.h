#pragma once

// Inside the physics module only: the Box2D world and the bookkeeping its components share.

#include "engine/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

struct PhysicsAccess;

namespace detail {

struct TriggerEvent {
    Handle<Collider2D> a, b;
    bool begin = true;
};

struct TriggerPair {
    Handle<Collider2D> a, b;
    int32_t contacts = 0;
    bool enteredThisStep = false;
};

class PhysicsWorld : public b2ContactListener {
public:
    static PhysicsWorld& Get();

    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // Bumped whenever a body appears, goes or changes state, so colliders look for their body again.
    uint64_t attachEpoch = 1;
    std::vector<TriggerEvent> events;
    std::vector<TriggerPair> pairs;
    std::vector<Collider2D::Piece> pieceScratch;
    std::vector<Collider2D*> queryScratch;
    int32_t hook = -1;

    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);

    void Sync();
    void Step(float dt);
    void DeliverTriggers();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    PhysicsWorld();
    void EnsureHook();
};

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

} // namespace detail

// The physics module's own access to the components' Box2D state.
struct PhysicsAccess {
    static b2Body*& body(Rigidbody2D& r) { return r.body_; }
    static Rigidbody2D& fields(Rigidbody2D& r) { return r; }
    static void SyncBody(Rigidbody2D& r, detail::PhysicsWorld& w);
    static void WriteBack(Rigidbody2D& r);
    static void UpdateMass(Rigidbody2D& r);
    static void SyncCollider(Collider2D& c, detail::PhysicsWorld& w);
    static void DropFixtures(Collider2D& c, bool bodyGone);
    static const std::vector<b2Fixture*>& fixtures(const Collider2D& c) { return c.fixtures_; }
    static b2Body* fixtureBody(const Collider2D& c) { return c.body_; }
};

} // namespace engine
