/*
 * Keeps a set of body handles and, in the fixed step, pulls each live body toward this object's
 * position. Adding and removing only edit the set; FixedUpdate drops dead handles, then counts the
 * timer down before applying forces.
 */
#include "foundation/GravityObject.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

void GravityObject::addObjectToAttraction(engine::Rigidbody2D* body) {
    if (!body) return;
    if (std::any_of(listOfTransforms.begin(), listOfTransforms.end(), [body](const auto& h) { return h.get() == body; }))
        return;
    listOfTransforms.emplace_back(body);
}

void GravityObject::removeObjectFromAttraction(engine::Rigidbody2D* body) {
    std::erase_if(listOfTransforms, [body](const auto& h) { return h.get() == body; });
}

void GravityObject::Start() { updateFrequencyTime = updateFrequencyInit; }

void GravityObject::FixedUpdate() {
    // Bodies destroyed meanwhile leave the set.
    std::erase_if(listOfTransforms, [](const auto& h) { return !h.get(); });
    if (listOfTransforms.empty()) return;
    // The step that brings the timer to zero still returns, so the pull comes one step later. An
    // empty set pauses the countdown.
    if (updateFrequencyTime > 0.0f) {
        updateFrequencyTime -= engine::Time::fixedDeltaTime();
        return;
    }
    const engine::Vector2 centre = transform()->position().xy();
    for (const auto& h : listOfTransforms) {
        engine::Rigidbody2D* body = h.get();
        const engine::Vector2 toward = centre - body->transform()->position().xy();
        const float d = toward.magnitude();
        if (d < 0.00001f) continue;
        // Mass cancels out in the acceleration: strength 10 at distance 4 gives 2.5 per unit of
        // mass.
        body->AddForce(toward / d * static_cast<float>(strength) / d * body->mass());
    }
    updateFrequencyTime = updateFrequencyInit;
}
