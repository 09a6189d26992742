#pragma once

#include "engine/Color.h"
#include "engine/scene2d/Renderer2D.h"
#include "engine/scene2d/SpriteLibrary.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A value drawn between two ends for each particle (the same end twice for a constant).
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
    // The midpoint (a constant's value).
    constexpr float constant() const { return (min + max) * 0.5f; }
};

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int32_t count = 10;
    int32_t cycles = 1;     // how many times it fires (0: every interval for ever)
    float interval = 0.01f; // between two firings
};

struct ColorKey {
    float time = 0.0f; // 0..1 of the particle's life
    Color color;
};

// Particles emitted from a point or a disc, moving with a start speed in a cone around the object's up axis,
// pulled by gravity, fading through a colour curve, drawn as sprites. Their number never exceeds
// main.maxParticles, and their storage is made once: a running effect allocates nothing.
class ParticleSystem : public Renderer2D {
public:
    enum class SimulationSpace : uint8_t { Local, World };
    enum class StopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMax startDelay{0.0f};
        MinMax startLifetime{5.0f};
        MinMax startSpeed{5.0f};
        MinMax startSize{1.0f};
        // Degrees, counter-clockwise.
        MinMax startRotation{0.0f};
        Color startColor = Color::white();
        // Times the physics gravity.
        float gravityModifier = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int32_t maxParticles = 1000;
        bool playOnAwake = true;
        // Follows real time (plays while the game is paused).
        bool useUnscaledTime = false;
    } main;

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        std::vector<ParticleBurst> bursts;
    } emission;

    struct ShapeModule {
        float radius = 0.0f; // particles start anywhere in a disc of this radius
        float angle = 25.0f; // half-width of the cone of directions, degrees (180: every direction)
    } shape;

    struct ColorOverLifetimeModule {
        bool enabled = false;
        std::vector<ColorKey> keys; // by time; multiplies the start colour
    } colorOverLifetime;

    Sprite sprite = SpriteLibrary::Find(SpriteLibrary::kParticle);
    BlendMode blend = BlendMode::Alpha;

    struct Particle {
        Vector2 position; // in the simulation space
        Vector2 velocity;
        float rotation = 0.0f;
        float size = 1.0f;
        Color color;
        float lifetime = 1.0f;
        float age = 0.0f;
    };

    // Starts (or resumes) emitting; with children, the particle systems below it too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every particle alive.
    void Clear(bool withChildren = true);
    // Emits count particles at once (also when stopped).
    void Emit(int32_t count);
    // Advances by the seconds given, as a frame of that length would.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }

    Rect bounds() const override;
    void Submit(DrawList& list, Renderer* renderer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void EmitOne();
    void Step(float dt);
    Color ColorAt(float t) const;
    void ForEach(bool withChildren, void (ParticleSystem::*fn)());
    void DoPlay();
    void DoStop();
    void DoStopClear();
    void DoPause();
    void DoClear();

    std::vector<Particle> particles_;
    std::vector<int32_t> burstFired_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
};

} // namespace engine
