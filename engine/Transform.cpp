/*
 * Keeps the object tree and works out world values on demand from the local ones by walking the
 * parent links; nothing is cached, so a change to a parent shows at once in its children. The
 * world setters run the other way, taking the parent's world values out before storing a local
 * one. Rotation is stored as euler degrees, and when the chain turns about z only, angles are
 * added and subtracted directly instead of passing through quaternions. Parent links must not form
 * a loop, since the walks up end at a null parent.
 */
#include "engine/Transform.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/detail/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float safeDivide(float value, float by, float fallback) { return by != 0.0f ? value / by : fallback; }
} // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Can't make '" + newParent->gameObject()->name + "' the parent of '" + gameObject()->name +
                        "': it is that object or one of its children");
        return;
    }
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    Vector3 worldEuler;
    bool flat = false;
    // World values are read before the links change, because afterwards the same local values
    // would give different ones.
    if (worldPositionStays) {
        world(worldPos, worldRot, worldScale);
        flat = flatChain();
        if (flat) worldEuler = {0.0f, 0.0f, flatWorldZ()};
    }
    bool wasPersistent = gameObject()->isPersistent();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // A detached object stays where it was: kept across loads if its old root was.
    if (!parent_) gameObject()->persistent_ = wasPersistent;
    if (worldPositionStays) {
        setPosition(worldPos);
        // Needs both the old and the new chain flat: a world z of 400 under a parent at 30 is
        // stored as 370, where the quaternion path would wrap it to 10.
        if (flat && (!parent_ || parent_->flatChain()))
            setEulerAngles(worldEuler);
        else
            setRotation(worldRot);
        setLossyScale(worldScale);
    }
    // Told last, once links and local values are final.
    detail::Runtime::Get().HierarchyChanged(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int32_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Taken out first, so index counts positions among the others: moving A to 1 in A, B, C gives
    // B, A, C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    int32_t clamped = std::clamp(index, 0, static_cast<int32_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

// Walks down one name at a time, taking the first match in sibling order and not going back: with
// two children named arm, only the first is searched for arm/hand. Empty parts are skipped, so
// a//b equals a/b.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    // A path with no names in it, such as / alone, has not left this object.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::flatChain() const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->localEuler_.x != 0.0f || t->localEuler_.y != 0.0f) return false;
    return true;
}

// Turns about one axis simply add up; the sum is not wrapped, so 90 under 300 gives 390.
float Transform::flatWorldZ() const {
    float z = 0.0f;
    for (const Transform* t = this; t; t = t->parent_) z += t->localEuler_.z;
    return z;
}

void Transform::world(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation();
        scale = localScale_;
        return;
    }
    Vector3 pp, ps;
    Quaternion pr;
    parent_->world(pp, pr, ps);
    // Scale, then turn, then move: local (1, 0, 0) under a parent at (10, 0, 0) with scale 2 and a
    // 90 degree z turn lands at (10, 2, 0).
    position = pp + pr * Vector3::Scale(ps, localPosition_);
    rotation = pr * localRotation();
    scale = Vector3::Scale(ps, localScale_);
}

Vector3 Transform::position() const {
    Vector3 p, s;
    Quaternion r;
    world(p, r, s);
    return p;
}

void Transform::setPosition(const Vector3& worldPos) {
    if (!parent_) {
        localPosition_ = worldPos;
        return;
    }
    Vector3 pp, ps;
    Quaternion pr;
    parent_->world(pp, pr, ps);
    Vector3 v = pr.inverse() * (worldPos - pp);
    // An axis the parent flattens to scale 0 cannot be solved, so its local coordinate stays as it
    // was.
    localPosition_ = {safeDivide(v.x, ps.x, localPosition_.x), safeDivide(v.y, ps.y, localPosition_.y),
                      safeDivide(v.z, ps.z, localPosition_.z)};
}

Quaternion Transform::rotation() const {
    Quaternion r = localRotation();
    // Each ancestor multiplies on the left, so its turn applies after those below it.
    for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation() * r;
    return r;
}

void Transform::setRotation(const Quaternion& worldRot) {
    if (!parent_) {
        setLocalRotation(worldRot);
        return;
    }
    // The world rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent_->rotation().inverse() * worldRot);
}

Vector3 Transform::eulerAngles() const {
    if (flatChain()) {
        float z = std::fmod(flatWorldZ(), 360.0f);
        if (z < 0.0f) z += 360.0f;
        return {0.0f, 0.0f, z >= 360.0f ? 0.0f : z};
    }
    return rotation().eulerAngles();
}

void Transform::setEulerAngles(const Vector3& worldDeg) {
    if (worldDeg.x == 0.0f && worldDeg.y == 0.0f && (!parent_ || parent_->flatChain())) {
        // Exact for 2D: no trip through a quaternion.
        localEuler_ = {0.0f, 0.0f, worldDeg.z - (parent_ ? parent_->flatWorldZ() : 0.0f)};
        return;
    }
    setRotation(Quaternion::Euler(worldDeg));
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
    return s;
}

void Transform::setLossyScale(const Vector3& s) {
    if (!parent_) {
        localScale_ = s;
        return;
    }
    Vector3 ps = parent_->lossyScale();
    localScale_ = {safeDivide(s.x, ps.x, localScale_.x), safeDivide(s.y, ps.y, localScale_.y),
                   safeDivide(s.z, ps.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p, s;
    Quaternion r;
    world(p, r, s);
    return p + r * Vector3::Scale(s, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    Vector3 p, s;
    Quaternion r;
    world(p, r, s);
    Vector3 v = r.inverse() * (worldPoint - p);
    return {safeDivide(v.x, s.x, 0.0f), safeDivide(v.y, s.y, 0.0f), safeDivide(v.z, s.z, 0.0f)};
}

void Transform::Translate(const Vector3& by, bool relativeToWorld) {
    // TransformDirection turns but does not scale, so a step of 1 covers 1 world unit even on an
    // object scaled by 3.
    setPosition(position() + (relativeToWorld ? by : TransformDirection(by)));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToWorld) {
    if (eulers.x == 0.0f && eulers.y == 0.0f && flatChain()) {
        localEuler_.z += eulers.z; // about z, local and world turns are the same
        return;
    }
    Quaternion by = Quaternion::Euler(eulers);
    // A factor on the left turns about the world axes, one on the right about the object's own.
    if (relativeToWorld)
        setRotation(by * rotation());
    else
        setLocalRotation(localRotation() * by);
}

} // namespace engine
