/*
 * Checks that each setter changes the named components of a position or scale and leaves the
 * others alone. The child hangs under a parent that is moved and scaled by 2, so mixing up world
 * and local values would give wrong numbers.
 */
#include "foundation/TransformExtension.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using TE = TransformExtension;

namespace {

// Compares with a tolerance, since the world setters go through the parent's scale and offset in
// floats.
void expectNear(const Vector3& got, const Vector3& want) {
    EXPECT_TRUE(Vector3::Approximately(got, want, 1e-4f))
        << "got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x << ", " << want.y << ", "
        << want.z << ")";
}

// A scaled, moved parent, so that world and local values differ.
class TransformSetters : public ::testing::Test {
protected:
    GameObject* parentObject = GameObject::Create("parent");
    GameObject* childObject = GameObject::Create("child", parentObject->transform());
    Transform& parent = *parentObject->transform();
    Transform& child = *childObject->transform();

    void SetUp() override {
        parent.setLocalPosition({10, 20, 30});
        parent.setLocalScale({2, 2, 2});
        // In world terms this is 10 + 2 x 1 = 12, 20 + 2 x 2 = 24 and 30 + 2 x 3 = 36.
        child.setLocalPosition({1, 2, 3});
        child.setLocalScale({4, 5, 6});
    }
    void TearDown() override { engine::Object::DestroyImmediate(parentObject); }
};

} // namespace

TEST_F(TransformSetters, WorldPositionComponents) {
    TE::setXPosition(child, 0);
    expectNear(child.position(), {0, 24, 36});
    TE::setYPosition(child, -1);
    expectNear(child.position(), {0, -1, 36});
    TE::setZPosition(child, 5);
    expectNear(child.position(), {0, -1, 5});
    TE::setXYPositions(child, 12, 22);
    expectNear(child.position(), {12, 22, 5});
    // Going back to local values: (12 - 10) / 2 = 1, (22 - 20) / 2 = 1 and (5 - 30) / 2 = -12.5.
    expectNear(child.localPosition(), {1, 1, -12.5f});
}

TEST_F(TransformSetters, LocalPositionComponents) {
    TE::setXLocalPosition(child, 7);
    expectNear(child.localPosition(), {7, 2, 3});
    TE::setYLocalPosition(child, 8);
    TE::setZLocalPosition(child, 9);
    expectNear(child.localPosition(), {7, 8, 9});
    TE::setXYLocalPositions(child, -1, -2);
    expectNear(child.localPosition(), {-1, -2, 9});
}

TEST_F(TransformSetters, LocalScaleComponents) {
    TE::setYScale(child, 0.5f);
    expectNear(child.localScale(), {4, 0.5f, 6});
    TE::setXYScale(child, 1, 3);
    expectNear(child.localScale(), {1, 3, 6});
}
