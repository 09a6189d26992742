#pragma once

#include "engine/Mathf.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// What a ray or point query found.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f; // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

// The 2D physics world (Box2D): bodies and colliders follow their objects' transforms, the world steps once per
// fixed step (after every FixedUpdate), then trigger callbacks run. Queries see the transforms as they are now.
class Physics2D {
public:
    static Vector2 gravity();
    static void setGravity(Vector2 g);
    // Off: the world steps only when Simulate is called.
    static inline bool autoSimulation = true;
    // Queries report trigger colliders too.
    static inline bool queriesHitTriggers = true;
    // A ray that starts inside a collider hits it at its start.
    static inline bool queriesStartInColliders = true;
    static inline int32_t velocityIterations = 8;
    static inline int32_t positionIterations = 3;
    // Rays are cut to this length.
    static constexpr float kMaxRayDistance = 100000.0f;

    // The collider at a world point; of several, the one nearest the camera (lowest z). Null when none.
    static Collider2D* OverlapPoint(Vector2 point);
    // Replaces the content of out with every collider at the point; returns how many.
    static int32_t OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out);
    // The first collider along the ray; a zero direction tests the origin as a point.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity);
    // Every collider along the ray, nearest first, into out (replaced); returns how many.
    static int32_t RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& out);

    // One step of the world (the fixed step calls it), then the trigger callbacks.
    static void Simulate(float step);
    // Moves bodies and shapes to where their objects are now (queries and steps do it first).
    static void SyncTransforms();
};

} // namespace engine
