#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
// Force acts over the step (mass x acceleration); Impulse changes the velocity at once.
enum class ForceMode2D : uint8_t { Force, Impulse };

// A body of the physics world on its object: it takes part while it is enabled on an active object and
// simulated. Its colliders are those on its object and its children that have no body of their own nearer.
// Dynamic bodies move the object's transform after each step; moving the transform moves the body.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    // Must be positive; the colliders' shapes set the centre and the spread of the mass, not its amount.
    void setMass(float mass);
    // Linear and angular damping.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;

    // In world axes, at the centre of mass.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // In the body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

private:
    friend struct PhysicsAccess;
    b2Body* ready();
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    bool massDirty_ = true;
    Vector2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    bool synced_ = false;
};

} // namespace engine
