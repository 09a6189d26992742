/*
 * Runs one shared Box2D world for the components: a step brings bodies and shapes to their
 * transforms, advances the world, writes the result back and then tells listeners about triggers.
 * Contacts are only queued when Box2D reports them; DeliverTriggers later turns the queue into
 * Enter, Stay and Exit calls by counting contacts per collider pair. Point and ray queries go
 * through the same Sync first, then gather fixtures through two callback classes. The queryScratch
 * list is shared between queries, so its content lasts only until the next one that uses it.
 */
#include "engine/physics/Physics2D.h"

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace detail {

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // From here on Box2D calls BeginContact and EndContact on this object, during world.Step and
    // also when SyncBody disables a touching body.
    world.SetContactListener(this);
    bodies.reserve(256);
    colliders.reserve(256);
    events.reserve(64);
    pairs.reserve(64);
    pieceScratch.reserve(16);
    queryScratch.reserve(16);
}

// Hooks in with the first body or collider, and once only. autoSimulation is read at each fixed
// step, so it can be switched at any time.
void PhysicsWorld::EnsureHook() {
    if (hook >= 0) return;
    hook = FrameHooks::Add(FrameHooks::Phase::FixedUpdate, [] {
        if (Physics2D::autoSimulation) Physics2D::Simulate(Time::fixedDeltaTime());
    });
}

void PhysicsWorld::Register(Rigidbody2D* body) {
    EnsureHook();
    bodies.push_back(body);
    // A new body may be nearer to a collider than the one that carries it now, so the colliders
    // must look again.
    ++attachEpoch;
}

void PhysicsWorld::Unregister(Rigidbody2D* body) {
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
    ++attachEpoch;
}

void PhysicsWorld::Register(Collider2D* collider) {
    EnsureHook();
    colliders.push_back(collider);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
}

// The order matters: a collider can join only a Box2D body that exists, and the mass is worked out
// from the fixtures, so it comes last.
void PhysicsWorld::Sync() {
    for (Rigidbody2D* b : bodies) PhysicsAccess::SyncBody(*b, *this);
    for (Collider2D* c : colliders) PhysicsAccess::SyncCollider(*c, *this);
    for (Rigidbody2D* b : bodies) PhysicsAccess::UpdateMass(*b);
}

void PhysicsWorld::Step(float dt) {
    Sync();
    // With a zero or negative step nothing moves, but the trigger calls still run, so pairs that
    // touch get another Stay.
    if (dt > 0.0f) world.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    // Transforms are written before the callbacks, so a listener sees where the objects ended up
    // in this step.
    for (Rigidbody2D* b : bodies) PhysicsAccess::WriteBack(*b);
    DeliverTriggers();
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Two solid shapes make no trigger event; one sensor is enough, and two sensors count as well.
    if (!a->IsSensor() && !b->IsSensor()) return;
    // Box2D locks the world during a step, so bodies and fixtures can't be made or destroyed here
    // and the event has to wait. It keeps handles, not pointers, since a collider may be gone by
    // the time it is delivered.
    events.push_back({ColliderOf(a), ColliderOf(b), true});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    events.push_back({ColliderOf(a), ColliderOf(b), false});
}

namespace {

bool SameObject(const Handle<Collider2D>& x, const Handle<Collider2D>& y) { return x.life() == y.life(); }

// Box2D may swap the fixtures of a contact by shape type, so contacts between the same two
// colliders can name them in either order.
bool SamePair(const TriggerPair& p, const TriggerEvent& e) {
    return (SameObject(p.a, e.a) && SameObject(p.b, e.b)) || (SameObject(p.a, e.b) && SameObject(p.b, e.a));
}

enum class TriggerCall { Enter, Stay, Exit };

void NotifyObject(GameObject* go, Collider2D* other, TriggerCall call) {
    // The count is read anew on each turn, since a callback may add or remove components.
    for (int32_t i = 0; i < go->componentCount(); ++i) {
        Component* comp = go->GetComponentAtIndex(i);
        if (!comp || !comp->isActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(comp);
        if (!listener) continue;
        SafeInvoke(
            [&] {
                switch (call) {
                    case TriggerCall::Enter: listener->OnTriggerEnter2D(other); break;
                    case TriggerCall::Stay: listener->OnTriggerStay2D(other); break;
                    case TriggerCall::Exit: listener->OnTriggerExit2D(other); break;
                }
            },
            [] { return std::string("a trigger callback"); });
    }
}

// Both sides hear of it: the objects of the colliders, and those of their bodies.
void Notify(const Handle<Collider2D>& a, const Handle<Collider2D>& b, TriggerCall call) {
    Collider2D* ca = a.get();
    Collider2D* cb = b.get();
    // When one collider is gone, the surviving one hears nothing either.
    if (!ca || !cb) return;
    auto side = [call](Collider2D* self, Collider2D* other) {
        GameObject* go = self->gameObject();
        if (!go) return;
        NotifyObject(go, other, call);
        if (Rigidbody2D* rb = self->attachedRigidbody())
            if (rb->gameObject() && rb->gameObject() != go) NotifyObject(rb->gameObject(), other, call);
    };
    side(ca, cb);
    side(cb, ca);
}

} // namespace

// Contacts are counted per pair, because a shape cut into pieces can make one contact per touching
// piece. Say a two-piece polygon enters a one-piece trigger: the first begin adds the pair with 1
// contact and calls Enter, the second raises it to 2 in silence. When they part, the first end
// leaves 1 and the second brings 0, which calls Exit.
void PhysicsWorld::DeliverTriggers() {
    for (TriggerPair& p : pairs) p.enteredThisStep = false;
    // Callbacks may query the world, which may end contacts and add events: walk by index.
    for (size_t i = 0; i < events.size(); ++i) {
        // A copy, as a callback may add to events and move its storage.
        const TriggerEvent e = events[i];
        auto it = std::find_if(pairs.begin(), pairs.end(), [&](const TriggerPair& p) { return SamePair(p, e); });
        if (e.begin) {
            if (it != pairs.end()) {
                ++it->contacts;
                continue;
            }
            pairs.push_back({e.a, e.b, 1, true});
            Notify(e.a, e.b, TriggerCall::Enter);
        } else {
            if (it == pairs.end()) continue;
            if (--it->contacts > 0) continue;
            // The copy keeps the handles for the call, since erase makes the iterator invalid.
            const TriggerPair gone = *it;
            pairs.erase(it);
            Notify(gone.a, gone.b, TriggerCall::Exit);
        }
    }
    // Cleared before the Stay calls, so events caused by a query inside a Stay callback are kept
    // for the next delivery.
    events.clear();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const TriggerPair p = pairs[i];
        // A pair that began in this step has had its Enter; its first Stay comes in the next one.
        if (p.enteredThisStep || p.contacts <= 0) continue;
        Notify(p.a, p.b, TriggerCall::Stay);
    }
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [](const TriggerPair& p) { return p.contacts <= 0 || !p.a.get() || !p.b.get(); }),
                pairs.end());
}

} // namespace detail

using detail::PhysicsWorld;

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

Vector2 Physics2D::gravity() { return detail::FromB2(PhysicsWorld::Get().world.GetGravity()); }

void Physics2D::setGravity(Vector2 g) { PhysicsWorld::Get().world.SetGravity(detail::ToB2(g)); }

void Physics2D::Simulate(float step) { PhysicsWorld::Get().Step(step); }

void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }

namespace {

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, std::vector<Collider2D*>& out) : p_(p), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() && !Physics2D::queriesHitTriggers) return true;
        // The tree search goes by enlarged boxes, so a fixture reported here may still be clear of
        // the point. Returning true asks for the next one.
        if (!f->TestPoint(p_)) return true;
        Collider2D* c = detail::ColliderOf(f);
        // A collider cut into pieces has several fixtures, and a point on a shared edge can lie in
        // two of them.
        if (c && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return true;
    }

private:
    b2Vec2 p_;
    std::vector<Collider2D*>& out_;
};

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(bool all, std::vector<RaycastHit2D>* out) : all_(all), out_(out) {}
    // The return value steers Box2D: -1 skips the fixture, 1 goes on with the full ray, and a
    // fraction cuts the ray there so that farther fixtures drop out. Fixtures come in no set
    // order, so the first one reported need not be the nearest.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (f->IsSensor() && !Physics2D::queriesHitTriggers) return -1.0f; // ignore and go on
        Collider2D* c = detail::ColliderOf(f);
        if (!c) return -1.0f;
        RaycastHit2D h{c, detail::FromB2(point), detail::FromB2(normal), 0.0f, fraction};
        if (all_) {
            out_->push_back(h);
            return 1.0f;
        }
        if (!best.collider || fraction < best.fraction) best = h;
        return fraction;
    }
    RaycastHit2D best;

private:
    bool all_;
    std::vector<RaycastHit2D>* out_;
};

float ZOf(const Collider2D* c) { return c->transform()->position().z; }

// The colliders at a point of a world already brought up to date.
void CollectAt(PhysicsWorld& w, Vector2 point, std::vector<Collider2D*>& out) {
    out.clear();
    const b2Vec2 p = detail::ToB2(point);
    constexpr float e = 1e-4f;
    b2AABB box;
    box.lowerBound = {p.x - e, p.y - e};
    box.upperBound = {p.x + e, p.y + e};
    PointQuery q(p, out);
    w.world.QueryAABB(&q, box);
}

// Of the colliders at a point, the one nearest the camera.
Collider2D* NearestAt(PhysicsWorld& w, Vector2 point) {
    std::vector<Collider2D*>& found = w.queryScratch;
    CollectAt(w, point, found);
    // On equal z the first one found stays.
    Collider2D* best = nullptr;
    for (Collider2D* c : found)
        if (!best || ZOf(c) < ZOf(best)) best = c;
    return best;
}

} // namespace

int32_t Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    CollectAt(w, point, out);
    return static_cast<int32_t>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    return NearestAt(w, point);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    // NaN becomes 0 and so a point test; infinity is cut to the limit, as the ray's end must be
    // finite.
    const float len = std::isnan(distance) ? 0.0f : std::min(distance, kMaxRayDistance);
    if (direction.sqrMagnitude() < 1e-12f || len <= 0.0f) {
        Collider2D* c = NearestAt(w, origin);
        return c ? RaycastHit2D{c, origin, {}, 0.0f, 0.0f} : RaycastHit2D{};
    }
    const Vector2 d = direction.normalized();
    // Box2D reports no hit on a convex shape that holds the start of the ray, so that case is
    // tested apart.
    if (queriesStartInColliders)
        if (Collider2D* c = NearestAt(w, origin)) return {c, origin, -d, 0.0f, 0.0f};
    RayQuery q(false, nullptr);
    w.world.RayCast(&q, detail::ToB2(origin), detail::ToB2(origin + d * len));
    // The fraction is of the cut length: with len 10, a hit at fraction 0.4 is 4 units away.
    if (q.best.collider) q.best.distance = q.best.fraction * len;
    return q.best;
}

int32_t Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& out) {
    out.clear();
    const float len = std::isnan(distance) ? 0.0f : std::min(distance, kMaxRayDistance);
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    std::vector<Collider2D*>& inside = w.queryScratch;
    const bool point = direction.sqrMagnitude() < 1e-12f || len <= 0.0f;
    const Vector2 d = point ? Vector2{} : direction.normalized();
    if (point || queriesStartInColliders) {
        CollectAt(w, origin, inside);
        for (Collider2D* c : inside) out.push_back({c, origin, -d, 0.0f, 0.0f});
    }
    if (!point) {
        RayQuery q(true, &out);
        w.world.RayCast(&q, detail::ToB2(origin), detail::ToB2(origin + d * len));
    }
    for (RaycastHit2D& h : out) h.distance = h.fraction * len;
    // The sort is stable, so hits at equal distance stay in the order they were found, those at
    // the origin first.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    // One hit per collider: its nearest.
    size_t kept = 0;
    // The first kept entries are the accepted hits. Sorted hits A at 0, B at 2 and A at 5 leave A
    // at 0 and B at 2.
    for (size_t i = 0; i < out.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < kept; ++j) seen = seen || out[j].collider == out[i].collider;
        if (!seen) out[kept++] = out[i];
    }
    out.resize(kept);
    return static_cast<int32_t>(out.size());
}

} // namespace engine
