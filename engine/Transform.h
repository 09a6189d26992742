#pragma once

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

// Position, rotation and scale of an object, and its place in the object tree. Every GameObject has exactly
// one, created with it. World values compose from the root down; scale composes per axis ("lossy" scale, as
// 2D engines do), which is exact unless a rotated parent is scaled unevenly.
class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values are kept.
    // Making an object a child of itself or of its own descendant is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void setParent(Transform* parent) { SetParent(parent, true); }
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    // Null outside [0, childCount).
    Transform* GetChild(int32_t index) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // A direct child by name, or a path of names separated by '/'; null when none.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    // In degrees, as set (not wrapped).
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(const Vector3& deg) { localEuler_ = deg; }
    Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
    void setLocalRotation(const Quaternion& q) { localEuler_ = q.normalized().eulerAngles(); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(const Vector3& world);
    Quaternion rotation() const;
    void setRotation(const Quaternion& world);
    // World euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& worldDeg);
    Vector3 lossyScale() const;
    // Sets the local scale so that the world scale becomes s; an axis whose parent scale is 0 is left alone.
    void setLossyScale(const Vector3& s);

    Vector3 TransformPoint(const Vector3& local) const;
    // An axis with world scale 0 maps to 0.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }
    // Moves by the amount, in the object's own axes unless relativeToWorld.
    void Translate(const Vector3& by, bool relativeToWorld = false);
    // Turns by euler angles in degrees, about the object's own axes unless relativeToWorld.
    void Rotate(const Vector3& eulers, bool relativeToWorld = false);
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

private:
    friend class GameObject;
    friend class detail::Runtime;
    Transform() = default;

    // True when this transform and every ancestor turn about z only, so angles can be added exactly.
    bool flatChain() const;
    float flatWorldZ() const;
    void world(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine
