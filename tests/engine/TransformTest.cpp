/*
 * Checks how a Transform turns local position, angles and scale into world values and back, and
 * how the tree of parents and children behaves. The expected numbers are worked out by hand for a
 * parent that scales first, then rotates, then moves. Each test builds its own small tree, and the
 * refusal checks read the error log that comes with the EngineTest support.
 */
#include "EngineTestSupport.h"

#include "engine/Transform.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
class TransformTest : public EngineTest {
protected:
    Transform* make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

void expectNear(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_TRUE(Vector3::Approximately(got, want, tol))
        << "got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x << ", " << want.y << ", "
        << want.z << ")";
}
} // namespace

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform* planet = make("planet");
    planet->setLocalPosition({10, 0, 0});
    planet->setLocalEulerAngles({0, 0, 90});
    planet->setLocalScale({2, 2, 1});
    Transform* slot = make("slot", planet);
    slot->setLocalPosition({1, 0, -1});
    slot->setLocalEulerAngles({0, 0, 45});
    slot->setLocalScale({0.5f, 3, 1});

    // Scaled by 2, turned a quarter: local x becomes world y.
    expectNear(slot->position(), {10, 2, -1});
    // Turns about z add up: 90 + 45. Scales multiply axis by axis whatever the rotation: 0.5 * 2 =
    // 1 and 3 * 2 = 6.
    EXPECT_NEAR(slot->eulerAngles().z, 135.0f, 1e-4f);
    expectNear(slot->lossyScale(), {1, 6, 1});
    expectNear(planet->TransformPoint({1, 0, -1}), slot->position());
    expectNear(planet->InverseTransformPoint(slot->position()), {1, 0, -1});
    expectNear(slot->right(), Vector3{-1, 1, 0}.normalized());
}

TEST_F(TransformTest, SettingWorldValuesSolvesForTheLocalOnes) {
    Transform* parent = make("parent");
    parent->setLocalPosition({5, 5, 0});
    parent->setLocalEulerAngles({0, 0, 180});
    parent->setLocalScale({2, 4, 1});
    Transform* child = make("child", parent);

    // The parent is undone in reverse order: (7, 1, 3) less (5, 5, 0) is (2, -4, 3), turned back
    // by 180 degrees (-2, 4, 3), divided by (2, 4, 1) it is (-1, 1, 3).
    child->setPosition({7, 1, 3});
    expectNear(child->position(), {7, 1, 3});
    expectNear(child->localPosition(), {-1, 1, 3});

    child->setEulerAngles({0, 0, 200});
    EXPECT_NEAR(child->eulerAngles().z, 200.0f, 1e-4f);
    EXPECT_NEAR(child->localEulerAngles().z, 20.0f, 1e-4f);

    child->setLossyScale({1, 1, 1});
    expectNear(child->localScale(), {0.5f, 0.25f, 1});

    // A parent squashed to 0 on one axis cannot be solved on that axis: the local value stays.
    parent->setLocalScale({0, 1, 1});
    // A start value other than 5 lets the checks tell a kept axis from a solved one: x stays 3, y
    // becomes 5 / 1.
    child->setLocalScale({3, 3, 3});
    child->setLossyScale({5, 5, 5});
    EXPECT_FLOAT_EQ(child->localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(child->localScale().y, 5.0f);
}

TEST_F(TransformTest, LocalEulerAnglesReadBackAsSetAndWorldAnglesWrap) {
    Transform* t = make("t");
    // The local angle is kept as written, while the world angle is brought into one positive turn:
    // -90 + 360 = 270.
    t->setLocalEulerAngles({0, 0, -90});
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, -90.0f);
    EXPECT_FLOAT_EQ(t->eulerAngles().z, 270.0f);
    // -90 + 450 = 360, which the world angle reports as 0.
    t->Rotate({0, 0, 450});
    EXPECT_FLOAT_EQ(t->eulerAngles().z, 0.0f);
    // A full 3D turn goes through the quaternion path and still reads back.
    t->setLocalEulerAngles({0, 100, 0});
    EXPECT_NEAR(t->eulerAngles().y, 100.0f, 1e-3f);
    Transform* child = make("c", t);
    child->setLocalEulerAngles({0, 0, 30});
    // Compares a turned vector, since one rotation can be written as several sets of Euler angles.
    // The child's own turn applies first, then the parent's.
    expectNear(child->rotation() * Vector3::right(), t->rotation() * (Quaternion::Euler(0, 0, 30) * Vector3::right()));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    Transform* a = make("a");
    a->setLocalPosition({10, 0, 0});
    a->setLocalEulerAngles({0, 0, 90});
    a->setLocalScale({2, 2, 2});
    Transform* kept = make("kept");
    kept->setLocalPosition({1, 2, 3});
    kept->setLocalEulerAngles({0, 0, 10});
    Transform* local = make("local");
    local->setLocalPosition({1, 2, 3});

    // With world values kept, the local ones must absorb the parent: a world scale of 1 under a
    // scale of 2 needs a local scale of 0.5.
    kept->SetParent(a, true);
    expectNear(kept->position(), {1, 2, 3});
    EXPECT_NEAR(kept->eulerAngles().z, 10.0f, 1e-4f);
    expectNear(kept->lossyScale(), {1, 1, 1});

    // The local numbers stay and the world place changes: (1, 2, 3) doubled is (2, 4, 6), turned
    // by 90 degrees (-4, 2, 6), moved 10 along x (6, 2, 6).
    local->SetParent(a, false);
    expectNear(local->localPosition(), {1, 2, 3});
    expectNear(local->position(), {6, 2, 6});

    // Back to the root: world values stay, so local equals world again.
    kept->SetParent(nullptr);
    expectNear(kept->localPosition(), {1, 2, 3});
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(a->childCount(), 1);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    Transform* root = make("root");
    Transform* a = make("a", root);
    Transform* b = make("b", root);
    Transform* c = make("c", root);
    Transform* grandchild = make("leaf", b);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);

    // The order becomes c, a, b, which pushes a from index 0 to 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end means the last place, giving a, b, c again.
    c->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), c);

    // Find follows a path one level of children at a time, so a grandchild's bare name is not
    // found from root.
    EXPECT_EQ(root->Find("b/leaf"), grandchild);
    EXPECT_EQ(root->Find("b"), b);
    EXPECT_EQ(root->Find("leaf"), nullptr);
    EXPECT_EQ(root->Find("b/missing"), nullptr);
    EXPECT_EQ(grandchild->root(), root);
    EXPECT_TRUE(grandchild->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(grandchild));

    // Both moves would close a loop: root under its own descendant, then b under itself. Each
    // keeps the old parent and logs one error, and the failed lookups above log none.
    root->SetParent(grandchild);
    EXPECT_EQ(root->parent(), nullptr);
    b->SetParent(b);
    EXPECT_EQ(b->parent(), root);
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u);
}

TEST_F(TransformTest, TranslateUsesTheObjectsOwnAxesUnlessToldOtherwise) {
    Transform* t = make("t");
    t->setLocalEulerAngles({0, 0, 90});
    // After the quarter turn the object's own x axis points along world y.
    t->Translate({1, 0, 0});
    expectNear(t->position(), {0, 1, 0});
    t->Translate({1, 0, 0}, true);
    expectNear(t->position(), {1, 1, 0});
}
