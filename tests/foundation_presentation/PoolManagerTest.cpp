/*
 * Checks an object pool that builds copies of a template, takes them back into queues kept by name
 * and hands them out again. Each test gets a fresh application with one pool in it and draws on a
 * template whose builder counts its runs, so that count tells a reused object from a new copy.
 * Waits are driven by running frames of 1/64 s.
 */
#include "PresentationTestSupport.h"

#include "engine/SceneManager.h"
#include "foundation/PoolManager.h"

using namespace engine;
using presentationtest::PresentationTest;

namespace {

class PoolManagerTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    }
    // A template whose copies count how many were built.
    Prefab bubble{"bubbleText", [this](GameObject& root) {
                      // Runs once per copy built, so a spawn that leaves the count alone gave back
                      // a queued object.
                      ++built;
                      GameObject::Create("label", root.transform());
                  }};
    PoolManager* pool = nullptr;
    int built = 0;
};

} // namespace

TEST_F(PoolManagerTest, SpawnHandBackAndSpawnAgainGivesTheSameObjectReset) {
    EXPECT_EQ(PoolManager::Instance(), pool);
    GameObject* a = pool->Spawn(bubble);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "bubbleText");
    EXPECT_TRUE(a->activeSelf());
    // Scale, rotation and position are all changed, so that the second spawn shows which it
    // resets: the first two, not the position.
    a->transform()->setLocalScale({0.0f, 0.0f, 1.0f});
    a->transform()->setLocalEulerAngles({0.0f, 0.0f, 45.0f});
    a->transform()->setPosition({3.0f, 4.0f, 0.0f});
    pool->Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->poolObjects["bubbleText"].size(), 1u);
    GameObject* b = pool->Spawn(bubble);
    EXPECT_EQ(b, a);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->localScale(), Vector3::one());
    EXPECT_EQ(b->transform()->localEulerAngles(), Vector3::zero());
    EXPECT_EQ(b->transform()->position(), (Vector3{3.0f, 4.0f, 0.0f})); // where it is, is the caller's
    EXPECT_TRUE(pool->poolObjects["bubbleText"].empty());
}

TEST_F(PoolManagerTest, QueuesAreFirstInFirstOutAndAnObjectIsQueuedOnce) {
    GameObject* a = pool->Spawn(bubble);
    GameObject* b = pool->Spawn(bubble);
    pool->Despawn(a);
    // Handing back twice must not queue twice, or two later spawns would share one object.
    pool->Despawn(a);
    pool->Despawn(b);
    EXPECT_EQ(pool->poolObjects["bubbleText"].size(), 2u);
    EXPECT_EQ(pool->Spawn(bubble), a);
    EXPECT_EQ(pool->Spawn(bubble), b);
    EXPECT_EQ(pool->Spawn(bubble)->name, "bubbleText");
    EXPECT_EQ(built, 3);
}

TEST_F(PoolManagerTest, ForcedSpawnsAlwaysMakeACopy) {
    GameObject* a = pool->Spawn(bubble);
    pool->Despawn(a);
    GameObject* b = pool->Spawn(bubble, true);
    EXPECT_NE(b, a);
    EXPECT_EQ(built, 2);
    // The queued object stays where it was: a forced spawn does not take from the queue.
    EXPECT_EQ(pool->poolObjects["bubbleText"].size(), 1u);
}

TEST_F(PoolManagerTest, DestroyedQueuedObjectsAreSkipped) {
    SceneManager::RegisterScene("GameScene", [] {});
    GameObject* a = pool->Spawn(bubble);
    GameObject* b = pool->Spawn(bubble);
    pool->Despawn(a);
    pool->Despawn(b);
    // The scene they were made in goes; the pool stays.
    SceneManager::LoadScene("GameScene");
    frames(1);
    EXPECT_EQ(PoolManager::Instance(), pool);
    GameObject* c = pool->Spawn(bubble);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(pool->poolObjects["bubbleText"].empty());
    // Objects destroyed but not yet freed are skipped too.
    pool->Despawn(c);
    Object::Destroy(c);
    // No frame has run since the Destroy, so c still holds its memory and a new copy cannot land
    // on the same address.
    EXPECT_NE(pool->Spawn(bubble), c);
}

TEST_F(PoolManagerTest, HandingBackNullOrADestroyedObjectDoesNothing) {
    pool->Despawn(nullptr);
    GameObject* a = pool->Spawn(bubble);
    Object::Destroy(a);
    pool->Despawn(a);
    // Not even an empty queue was made for the name.
    EXPECT_TRUE(pool->poolObjects.empty());
    // A template without a builder gives nothing.
    EXPECT_EQ(pool->Spawn(Prefab("empty", {})), nullptr);
    EXPECT_TRUE(log.contains("PoolManager.Spawn: the template \"empty\" has no builder"));
}

TEST_F(PoolManagerTest, ADelayedHandBackWaitsInGameTimeAndMovesTheObjectAside) {
    GameObject* a = pool->Spawn(bubble);
    a->transform()->setPosition({1.0f, 2.0f, 3.0f});
    pool->Despawn(a, 0.5f);
    Time::setTimeScale(0.0f);
    frames(64);
    EXPECT_TRUE(a->activeSelf());
    Time::setTimeScale(1.0f);
    // Half a second is 32 frames; one more lets the wait end. The 64 stopped frames before counted
    // for nothing.
    frames(33);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), (Vector3{10.0f, 2.0f, 3.0f}));
    EXPECT_EQ(pool->poolObjects["bubbleText"].size(), 1u);
    // Destroyed before its time: nothing happens.
    GameObject* b = pool->Spawn(bubble, true);
    pool->Despawn(b, 0.1f);
    Object::Destroy(b);
    frames(20);
    EXPECT_EQ(pool->poolObjects["bubbleText"].size(), 1u);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(PoolManagerTest, ALaterCopyDestroysItself) {
    GameObject* copy = GameObject::Create("PoolManager (2)");
    copy->AddComponent<PoolManager>();
    frames(1);
    EXPECT_EQ(PoolManager::Instance(), pool);
    EXPECT_EQ(GameObject::Find("PoolManager (2)"), nullptr);
    // The copy never took the first pool's place, so with that pool gone no instance is left.
    Object::Destroy(pool->gameObject());
    frames(1);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
}
