/*
 * Runs a particle effect and records a quad for each living particle. LateUpdate passes the
 * frame's time to Step, which first ages and moves the living and then, while the system plays and
 * emits, adds new ones through EmitOne; Submit and bounds read the result. Play, Stop, Pause and
 * Clear go through ForEach, which applies the matching Do method here and, if asked, to the
 * systems below.
 */
#include "engine/scene2d/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MinMax::Draw() const { return min == max ? min : Random::Range(min, max); }

namespace {

// Calls fn on the system of every object below t (not t itself), depth first.
void Descend(Transform* t, void (*fn)(ParticleSystem&, void*), void* arg) {
    for (int32_t i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (auto* ps = child->gameObject()->GetComponent<ParticleSystem>()) fn(*ps, arg);
        Descend(child, fn, arg);
    }
}

Vector2 Direction(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

} // namespace

void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*fn)()) {
    (this->*fn)();
    if (!withChildren || !gameObject()) return;
    struct Arg {
        void (ParticleSystem::*fn)();
    } arg{fn};
    // A pointer to member does not fit in a void*, so it travels inside Arg; the lambda captures
    // nothing and so converts to Descend's plain function pointer.
    Descend(
        transform(), [](ParticleSystem& ps, void* a) { (ps.*(static_cast<Arg*>(a)->fn))(); }, &arg);
}

void ParticleSystem::Play(bool withChildren) { ForEach(withChildren, &ParticleSystem::DoPlay); }

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, behavior == StopBehavior::StopEmitting ? &ParticleSystem::DoStop : &ParticleSystem::DoStopClear);
}

void ParticleSystem::Pause(bool withChildren) { ForEach(withChildren, &ParticleSystem::DoPause); }

void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::DoClear); }

void ParticleSystem::DoPlay() {
    // Resuming keeps the time, the carry and the burst counts, so the cycle goes on where it
    // stopped.
    if (paused_) {
        paused_ = false;
        playing_ = true;
        return;
    }
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    delayLeft_ = std::max(main.startDelay.Draw(), 0.0f);
    // One counter per burst, all unfired. Step ignores bursts added after this until the next
    // fresh start.
    burstFired_.assign(emission.bursts.size(), 0);
    if (particles_.capacity() < static_cast<size_t>(std::max(main.maxParticles, 0)))
        particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
}

// Ends emission only: Step goes on ageing the particles alive until their lifetimes run out.
void ParticleSystem::DoStop() {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
}

void ParticleSystem::DoStopClear() {
    DoStop();
    particles_.clear();
}

void ParticleSystem::DoPause() {
    if (!playing_) return;
    paused_ = true;
    playing_ = false;
}

void ParticleSystem::DoClear() { particles_.clear(); }

void ParticleSystem::Awake() { particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0))); }

// An effect taken from the pool starts afresh.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) DoPlay();
}

void ParticleSystem::OnDisable() { DoStopClear(); }

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped; the older ones stay.
    if (static_cast<int32_t>(particles_.size()) >= main.maxParticles) return;
    Particle& p = particles_.emplace_back();
    Vector2 offset{};
    if (shape.radius > 0.0f) {
        // The square root spreads particles evenly over the area: with radius 2 a draw of 0.25
        // gives r = 1, so a quarter of them land in the inner quarter of the area.
        const float r = shape.radius * std::sqrt(Random::value());
        offset = Direction(Random::Range(0.0f, 360.0f)) * r;
    }
    const float spread = Mathf::Clamp(shape.angle, 0.0f, 180.0f);
    Vector2 dir = Direction(90.0f + (spread > 0.0f ? Random::Range(-spread, spread) : 0.0f));
    const float speed = main.startSpeed.Draw();
    p.size = main.startSize.Draw();
    p.rotation = main.startRotation.Draw();
    // Kept above zero because Submit divides by it.
    p.lifetime = std::max(main.startLifetime.Draw(), 1e-4f);
    p.age = 0.0f;
    p.color = main.startColor;
    if (main.simulationSpace == SimulationSpace::World && transform()) {
        // In world space the object's placement is baked in at birth, so particles do not follow
        // it later. Normalizing the direction keeps the object's scale out of the speed; the size
        // takes the mean of both scales: 2 and 4 give 3.
        const Affine2 m = WorldMatrix(*transform());
        p.position = m.apply(offset);
        dir = m.applyVector(dir).normalized();
        p.rotation += transform()->eulerAngles().z;
        const Vector3 s = transform()->lossyScale();
        p.size *= (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
    } else {
        p.position = offset;
    }
    p.velocity = dir * speed;
}

// Needs the keys in rising time order. Before the first key or after the last its colour holds;
// between keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
Color ParticleSystem::ColorAt(float t) const {
    const auto& keys = colorOverLifetime.keys;
    if (!colorOverLifetime.enabled || keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0.0f)) return;
    // Age, move and retire the living.
    Vector2 g = Physics2D::gravity() * main.gravityModifier;
    // Gravity is a world vector; the inverse matrix takes it into local space so that a turned
    // object's particles still fall the same way in the world.
    if (main.simulationSpace == SimulationSpace::Local && transform() && g != Vector2{})
        g = WorldMatrix(*transform()).inverse().applyVector(g);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its own update.
            // Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_ || !emitting_) return;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // What is left after the delay counts as emission time: 0.01 of delay in a step of 0.05
        // leaves 0.04.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    const float duration = std::max(main.duration, 0.01f);
    while (dt > 0.0f && emitting_) {
        // A slice ends at the cycle's end at the latest: with duration 5 and time 4.9, a step of
        // 0.3 runs 0.1, then 0.2 of the next cycle.
        const float slice = std::min(dt, duration - time_);
        dt -= slice;
        time_ += slice;
        if (emission.enabled) {
            // The fraction is carried over: rate 10 over 0.25 s makes 2.5, so two are emitted and
            // 0.5 waits.
            emitCarry_ += std::max(emission.rateOverTime, 0.0f) * slice;
            const int32_t n = static_cast<int32_t>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
            for (size_t b = 0; b < emission.bursts.size() && b < burstFired_.size(); ++b) {
                const ParticleBurst& burst = emission.bursts[b];
                const float interval = std::max(burst.interval, 0.0001f);
                // Fires what has come due by now: time 1, interval 0.5 and three cycles fire at 1,
                // 1.5 and 2. A long slice can fire several at once.
                while ((burst.cycles <= 0 || burstFired_[b] < burst.cycles) &&
                       burst.time + static_cast<float>(burstFired_[b]) * interval <= time_) {
                    Emit(burst.count);
                    ++burstFired_[b];
                }
            }
        }
        if (time_ >= duration) {
            if (main.loop) {
                time_ = 0.0f;
                std::fill(burstFired_.begin(), burstFired_.end(), 0);
            } else {
                emitting_ = false;
                playing_ = false;
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    while (seconds > 0.0f) {
        const float step = std::min(seconds, 0.05f);
        Step(step);
        seconds -= step;
    }
}

void ParticleSystem::LateUpdate() {
    if (paused_) return;
    Step(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    const bool local = main.simulationSpace == SimulationSpace::Local && transform();
    const Affine2 m = local ? WorldMatrix(*transform()) : Affine2::Identity();
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Particle& p : particles_) {
        const Vector2 c = m.apply(p.position);
        // 0.7072 is just over half the diagonal of a unit square, so the box holds the quad at any
        // rotation.
        const float r = p.size * (local ? Geometry::Scale(m) : 1.0f) * 0.7072f;
        lo = Vector2::Min(lo, c - Vector2{r, r});
        hi = Vector2::Max(hi, c + Vector2{r, r});
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void ParticleSystem::Submit(DrawList& list, Renderer* renderer) {
    if (particles_.empty()) return;
    QuadDesc q;
    if (renderer) q.texture = SpriteLibrary::Texture(sprite, *renderer);
    q.blend = blend;
    q.size = {1.0f, 1.0f};
    const bool local = main.simulationSpace == SimulationSpace::Local && transform();
    const Affine2 m = local ? WorldMatrix(*transform()) : Affine2::Identity();
    const DrawOrder order = drawOrder();
    for (const Particle& p : particles_) {
        const Affine2 own = Affine2::TRS(p.position, p.rotation, {p.size, p.size});
        q.transform = local ? m * own : own;
        q.tint = p.color * ColorAt(p.age / p.lifetime);
        list.quad(q, order);
    }
}

} // namespace engine
