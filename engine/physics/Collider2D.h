#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/render/RenderMath.h"

#include <span>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;

// Trigger callbacks: a component on a trigger's object (or on the object of the body it belongs to) that
// implements this hears when another collider starts, keeps and stops touching it. Enter comes in the step
// the touch begins, Stay in each later step, Exit in the step it ends (not for a collider that was destroyed).
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// A shape on an object for the physics world: with the body of its object or of the nearest parent that has
// one, or on its own (static) when none. It follows its transform, scale included, while it is enabled on an
// active object.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    Rigidbody2D* attachedRigidbody() const;
    // True when the world point lies inside the shape as it stands now.
    bool OverlapPoint(Vector2 point) const;
    // World rectangle of the shape as it stands now; empty when it has none.
    Rect bounds() const;

    // One convex piece of a shape: a circle (centre and radius) or a polygon of up to eight points.
    struct Piece {
        static constexpr int kMaxPoints = 8;
        bool circle = false;
        Vector2 center;
        float radius = 0.0f;
        int32_t count = 0;
        Vector2 points[kMaxPoints];
    };

protected:
    Collider2D();
    // The shape changed: it is rebuilt before the next step or query.
    void shapeChanged() { shapeDirty_ = true; }
    // Appends the convex pieces of the shape in the collider's local space (offset included).
    virtual void pieces(std::vector<Piece>& out) const = 0;

private:
    friend struct PhysicsAccess;
    bool isTrigger_ = false;
    Vector2 offset_;
    bool shapeDirty_ = true;
    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;      // the body the fixtures are on
    b2Body* ownBody_ = nullptr;   // a static body of its own, when no rigidbody carries it
    Rigidbody2D* attached_ = nullptr;
    Handle<Rigidbody2D> attachedHandle_;
    uint64_t attachEpoch_ = 0;
    Affine2 builtMatrix_{0, 0, 0, 0, 0, 0};
    Vector2 ownPosition_;
    float ownRotation_ = 0.0f;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void pieces(std::vector<Piece>& out) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

protected:
    void pieces(std::vector<Piece>& out) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

// Any simple polygon (convex or not), cut into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    std::span<const Vector2> points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);

protected:
    void pieces(std::vector<Piece>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
