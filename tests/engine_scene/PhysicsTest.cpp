/*
 * Steps a 2D physics world frame by frame, 1/64 s each, and checks how bodies, colliders, queries
 * and trigger callbacks agree with the scene's transforms. The helpers build an object with or
 * without a Rigidbody2D and return its collider, from which tests reach the body through
 * attachedRigidbody(). Data flows both ways: simulated bodies move their transforms, and
 * transforms changed by code move the bodies, even for a query made before the next step. Most
 * tests set gravity to zero so that each velocity comes from the pushes they apply. Trigger events
 * go into a journal of strings, whose order is checked as well.
 */
#include "SceneTestSupport.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <string>
#include <vector>

using namespace engine;
using scenetest::SceneTest;

namespace {

// Writes what its object's triggers hear.
class TriggerLog : public Component, public TriggerListener {
public:
    explicit TriggerLog(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEnter2D(Collider2D* other) override { note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { note("exit", other); }

private:
    // Own name, event, other name, as in "zone enter rock". The names are copied into the string
    // at once, so an entry stays readable after either object is destroyed.
    void note(const char* what, Collider2D* other) { journal_.push_back(name() + " " + what + " " + other->name()); }
    std::vector<std::string>& journal_;
};

class PhysicsTest : public SceneTest {
protected:
    // The position is set and the body added before the collider, so the collider finds its
    // Rigidbody2D as it is created. The collider type C is chosen by the caller.
    template <class C>
    C* body(const char* name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->setBodyType(type);
        return go->AddComponent<C>();
    }
    // Has no Rigidbody2D, so the collider is a fixed part of the world.
    template <class C>
    C* solid(const char* name, Vector2 at) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        return go->AddComponent<C>();
    }
};

} // namespace

TEST_F(PhysicsTest, ADynamicBodyFallsAndMovesItsTransform) {
    auto* box = body<BoxCollider2D>("box", {0.0f, 10.0f});
    auto* rb = box->attachedRigidbody();
    ASSERT_NE(rb, nullptr);
    frames(64); // one second of fall
    const float y = box->transform()->position().y;
    // The exact fall is 4.905, which gives y = 5.095. Moving in fixed steps differs a little from
    // that formula, hence the wide tolerance.
    EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    // No gravity: it keeps still.
    auto* floating = body<CircleCollider2D>("float", {3.0f, 3.0f});
    floating->attachedRigidbody()->setGravityScale(0.0f);
    frames(32);
    // An exact comparison works because nothing acts on the body, so its position is never
    // recomputed to a nearby value.
    EXPECT_EQ(floating->transform()->position(), (Vector3{3.0f, 3.0f, 0.0f}));
}

TEST_F(PhysicsTest, ForcesTorqueDragAndTheBodysOwnFrame) {
    Physics2D::setGravity({});
    auto* a = body<CircleCollider2D>("a", {0.0f, 0.0f});
    Rigidbody2D* ra = a->attachedRigidbody();
    ra->setMass(2.0f);
    frames(1);
    ra->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse); // 4 / 2 kg = 2 units a second
    frames(1);
    EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-4f);
    // In its own frame: turned a quarter, its x pushes along the world's y.
    auto* b = body<BoxCollider2D>("b", {5.0f, 0.0f});
    b->transform()->setEulerAngles({0.0f, 0.0f, 90.0f});
    Rigidbody2D* rb = b->attachedRigidbody();
    frames(1);
    // The quarter turn maps the local (1, 0) to the world's (0, 1). At the default mass of 1 this
    // gives 1 unit a second along y. The torque only spins the body and leaves this velocity
    // alone.
    rb->AddRelativeForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    rb->AddTorque(0.5f, ForceMode2D::Impulse);
    frames(1);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);
    EXPECT_GT(rb->angularVelocity(), 0.0f);
    // Drag slows it down.
    rb->setDrag(5.0f);
    // Half a second at a drag of 5 leaves roughly e^-2.5 of the speed, about 0.08. That is just
    // below the limit, so noticeably fewer frames would fail.
    frames(32);
    EXPECT_LT(rb->velocity().magnitude(), 0.1f);
    // Kinematic and static bodies ignore forces.
    auto* k = body<BoxCollider2D>("k", {9.0f, 0.0f}, RigidbodyType2D::Kinematic);
    frames(1);
    k->attachedRigidbody()->AddForce({100.0f, 0.0f}, ForceMode2D::Impulse);
    frames(4);
    EXPECT_EQ(k->transform()->position().x, 9.0f);
}

TEST_F(PhysicsTest, APushInTheFrameABodyIsMadeIsKeptAtItsRealMass) {
    Physics2D::setGravity({});
    auto* go = GameObject::Create("block");
    auto* rb = go->AddComponent<Rigidbody2D>();
    // The mass is set before there is a collider, and adding the 2 by 2 box must not replace it: 8
    // / 4 = 2 units a second, readable before any step.
    rb->setMass(4.0f);
    go->AddComponent<BoxCollider2D>()->setSize({2.0f, 2.0f});
    rb->AddForce({8.0f, 0.0f}, ForceMode2D::Impulse); // before any step
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    // Taken from a pool: reactivated and pushed at once.
    go->SetActive(false);
    // One frame passes while inactive, as it would for an object resting in a pool.
    frames(1);
    go->SetActive(true);
    // Clears the speed left from the first push, so that 4 / 4 = 1 is the result of the second
    // alone.
    rb->setVelocity({});
    rb->AddRelativeForce({0.0f, 4.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodiesFollowTransformsMovedByCodeAndSimulatedOffLeavesTheWorld) {
    Physics2D::setGravity({});
    auto* c = body<CircleCollider2D>("ball", {0.0f, 0.0f});
    frames(2);
    c->transform()->setPosition({4.0f, 4.0f, 1.0f});
    // No frame has run since the move, so the query itself has to pick up the new transform. The
    // old place must be empty just as promptly.
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f, 4.0f}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    // The steps write body positions back to transforms. Running two shows that they neither
    // restore the old place nor lose the z, which the 2D body does not have.
    frames(2);
    EXPECT_EQ(c->transform()->position(), (Vector3{4.0f, 4.0f, 1.0f})); // z kept
    c->attachedRigidbody()->setSimulated(false);
    // Switching simulation or the object off takes effect in the very next query, again without a
    // step. Switching back on does too.
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f, 4.0f}), nullptr);
    c->attachedRigidbody()->setSimulated(true);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f, 4.0f}), nullptr);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f, 4.0f}), c);
}

TEST_F(PhysicsTest, CollidersFollowScaleParentsAndTheirBody) {
    auto* slot = solid<BoxCollider2D>("slot", {0.0f, 0.0f});
    slot->setSize({1.0f, 1.0f});
    slot->transform()->setLocalScale({4.0f, 1.0f, 1.0f});
    // A width of 1 scaled by 4 reaches 2 to each side, so 1.9 is inside. The height is unscaled
    // and ends at 0.5, so 0.6 is outside.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.0f}), slot);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.6f}), nullptr);
    // Squashed to nothing: no shape until it grows back.
    slot->transform()->setLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    slot->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), slot);
    // A child collider rides its parent's body, with the parent's turn and its own offset.
    Physics2D::setGravity({});
    auto* planet = GameObject::Create("planet");
    planet->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* child = GameObject::Create("crate", planet->transform());
    child->transform()->setLocalPosition({3.0f, 0.0f, 0.0f});
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->setRadius(0.5f);
    // The crate has no body of its own, so its collider attaches to the one on its parent.
    EXPECT_EQ(circle->attachedRigidbody(), planet->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), circle);
    // A quarter turn of the parent carries the crate's offset from (3, 0) to (0, 3). Nothing is
    // set on the child, so its collider must notice a change further up.
    planet->transform()->setEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 3.0f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), nullptr);
    const Rect b = circle->bounds();
    EXPECT_NEAR(b.center().y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.width, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, PolygonsConvexOrNot) {
    auto* l = solid<PolygonCollider2D>("L", {0.0f, 0.0f});
    // An L with its inner corner at (1, 1). A point with both x and y above 1 is outside, although
    // the shape's arms reach 3 both ways.
    const Vector2 shape[] = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    l->SetPoints(shape);
    EXPECT_TRUE(l->OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(l->OverlapPoint({2.5f, 0.5f}));
    EXPECT_FALSE(l->OverlapPoint({2.0f, 2.0f})); // the notch
    auto* tri = solid<PolygonCollider2D>("tri", {10.0f, 0.0f});
    const Vector2 clockwise[] = {{0, 0}, {0, 2}, {2, 0}};
    tri->SetPoints(clockwise);
    // The points are relative to the object at x = 10, so this tests the local (0.5, 0.5). It is
    // inside even though the corners run clockwise.
    EXPECT_TRUE(tri->OverlapPoint({10.5f, 0.5f}));
    const Vector2 tooFew[] = {{0, 0}, {1, 1}};
    tri->SetPoints(tooFew);
    // Two points enclose no area. The earlier triangle is dropped, not kept as a fallback.
    EXPECT_FALSE(tri->OverlapPoint({10.5f, 0.5f}));
}

TEST_F(PhysicsTest, PointAndRayQueries) {
    // Default boxes are 1 wide: this one covers x from 4.5 to 5.5 and the far one 4.7 to 5.7, so
    // both contain 5.1. The positions are set again to give each a z, which the helper does not
    // take.
    auto* near = solid<BoxCollider2D>("near", {5.0f, 0.0f});
    near->transform()->setPosition({5.0f, 0.0f, -1.0f});
    auto* far = solid<BoxCollider2D>("far", {5.2f, 0.0f});
    far->transform()->setPosition({5.2f, 0.0f, 2.0f});
    auto* trigger = solid<CircleCollider2D>("trigger", {10.0f, 0.0f});
    trigger->setIsTrigger(true);
    // Of two colliders at a point, the one nearer the camera.
    EXPECT_EQ(Physics2D::OverlapPoint({5.1f, 0.0f}), near);
    std::vector<Collider2D*> all;
    EXPECT_EQ(Physics2D::OverlapPointAll({5.1f, 0.0f}, all), 2);
    // Rays: the first along the way; from inside a collider, that collider at the start.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), near->transform());
    // The near face is 4.5 away, beyond the maximum distance of 4.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 4.0f));
    EXPECT_EQ(Physics2D::Raycast({5.0f, 0.0f}, {1.0f, 0.0f}).distance, 0.0f);
    // A zero direction tests the point itself.
    EXPECT_EQ(Physics2D::Raycast({10.0f, 0.0f}, {0.0f, 0.0f}).collider, trigger);
    EXPECT_FALSE(Physics2D::Raycast({20.0f, 0.0f}, {0.0f, 0.0f}));
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, hits), 3);
    // Hits come ordered along the ray: 4.5, then 4.7, then the trigger.
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_EQ(hits[2].collider, trigger);
    // A static setting shared by the queries, so the test puts it back to true at the end.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, hits), 2);
    Physics2D::queriesHitTriggers = true;
}

TEST_F(PhysicsTest, TriggersHearEnterStayAndExit) {
    Physics2D::setGravity({});
    std::vector<std::string> journal;
    auto* zone = solid<BoxCollider2D>("zone", {0.0f, 0.0f});
    zone->setSize({2.0f, 2.0f});
    zone->setIsTrigger(true);
    zone->gameObject()->AddComponent<TriggerLog>(journal);
    auto* rock = body<CircleCollider2D>("rock", {-3.0f, 0.0f});
    rock->setRadius(0.25f);
    Rigidbody2D* rb = rock->attachedRigidbody();
    rock->gameObject()->AddComponent<TriggerLog>(journal);
    frames(1);
    rb->setVelocity({64.0f * 0.5f, 0.0f}); // half a unit a step
    // The zone reaches x = -1 and the rock's radius is 0.25, so they touch once its centre passes
    // -1.25. At -1.5 there is still a gap; at -1 they overlap.
    frames(4); // -2.5, -2, -1.5, -1: the edges meet in the fourth step
    EXPECT_TRUE(journal.empty());
    frames(1); // the world reports a new touch in the step after
    // Both sides are told, the zone first. The size is asserted because the next lines index into
    // the journal.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "zone enter rock");
    EXPECT_EQ(journal[1], "rock enter zone");
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone stay rock", "rock stay zone"}));
    journal.clear();
    // Six more steps take the rock from x = 0 to 3, well past 1.25 where it leaves the zone. Stays
    // come first, so the exit is looked for at the back.
    frames(6);
    EXPECT_EQ(journal.back(), "rock exit zone");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone exit rock"), 1);
    // Disabling the trigger ends a touch too.
    journal.clear();
    // Stopped first, or it would drift on from the centre where it is placed next.
    rb->setVelocity({});
    rock->transform()->setPosition({0.0f, 0.0f, 0.0f});
    // Two frames, since a new touch is reported one step after it begins.
    frames(2);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "zone enter rock");
    journal.clear();
    zone->setEnabled(false);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit rock", "rock exit zone"}));
}

TEST_F(PhysicsTest, DestroyingBodiesAndCollidersMidTouchIsSafe) {
    Physics2D::setGravity({});
    std::vector<std::string> journal;
    auto* zone = solid<CircleCollider2D>("zone", {0.0f, 0.0f});
    zone->setIsTrigger(true);
    zone->gameObject()->AddComponent<TriggerLog>(journal);
    auto* a = body<CircleCollider2D>("a", {0.2f, 0.0f});
    auto* b = body<CircleCollider2D>("b", {-0.2f, 0.0f});
    // Both touches must have been reported before anything is destroyed, or there would be no exit
    // to hear.
    frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone enter a"), 1);
    journal.clear();
    Object::Destroy(a->gameObject());        // body and collider together
    Object::Destroy(b->attachedRigidbody()); // the body alone: its collider stays, on its own
    frames(3);
    // The survivor hears of it once, while the destroyed one still exists; the destroyed one hears nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone exit a"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a exit zone"), 0);
    EXPECT_EQ(b->attachedRigidbody(), nullptr);
    // Destroying the body does not take its collider along: b is still found by queries, near
    // where the body left it.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0.0f}), b); // now a fixed collider
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(PhysicsTest, BadSettingsAreRefused) {
    auto* c = body<CircleCollider2D>("c", {0.0f, 0.0f});
    Rigidbody2D* rb = c->attachedRigidbody();
    rb->setMass(-1.0f);
    // A refused mass leaves the former value, here the default of 1.
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(log.contains("Rigidbody2D: the mass must be positive"));
    c->setRadius(-3.0f);
    // A negative radius is clamped to zero instead. A circle of that size has no shape, so even
    // its own centre is not inside.
    EXPECT_EQ(c->radius(), 0.0f);
    EXPECT_FALSE(c->OverlapPoint({0.0f, 0.0f}));
    // A NaN added to a velocity would spread to the position and never leave it, so such a force
    // has to be dropped before it reaches the body.
    rb->AddForce({std::nanf(""), 1.0f});
    frames(2);
    EXPECT_TRUE(std::isfinite(c->transform()->position().x));
}
