#pragma once

#include "engine/Component.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>
#include <vector>

// Pulls a set of physics bodies toward its object, with a force that falls off as 1 / distance, every 0.1 s of
// fixed steps.
class GravityObject : public engine::Component {
public:
    static constexpr float updateFrequencyInit = 0.1f;

    int32_t strength = 10;
    std::vector<engine::Handle<engine::Rigidbody2D>> listOfTransforms; // a set: each body once
    float updateFrequencyTime = updateFrequencyInit;

    void addObjectToAttraction(engine::Rigidbody2D* body);
    void removeObjectFromAttraction(engine::Rigidbody2D* body);

protected:
    void Start() override;
    void FixedUpdate() override;
};
