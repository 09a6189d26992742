/*
 * Runs particle effects and animation clips inside a scene that advances by whole frames, and
 * checks the state they leave on the objects. A frame is 1/64 s, which is exact in binary, so
 * emission counts and key times can be worked out by hand. Both halves follow the same path: build
 * an object, configure its component, step with frames(), then read back particles, transforms,
 * colours or draw commands. Settings are often changed after the component has started playing, so
 * tests that need a known start stop and clear the effect first.
 */
#include "tests/support/AllocationCounter.h"
#include "SceneTestSupport.h"

#include "engine/Random.h"
#include "engine/scene2d/Animation.h"
#include "engine/scene2d/ParticleSystem.h"
#include "engine/scene2d/SpriteRenderer.h"

#include <memory>

using namespace engine;
using scenetest::SceneTest;

namespace {

class ParticleTest : public SceneTest {
protected:
    // The object is active when the component is added, so the effect is already playing when this
    // returns. Whatever a test sets afterwards applies to a running effect that has not yet seen a
    // frame.
    ParticleSystem* effect(const char* name = "fx") {
        auto* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        return ps;
    }
};

} // namespace

TEST_F(ParticleTest, EmitsAtItsRateAndRetiresParticlesAtTheEndOfTheirLife) {
    ParticleSystem* ps = effect();
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 64.0f; // one a frame
    EXPECT_TRUE(ps->isPlaying()); // plays when woken
    // 16 frames are 0.25 s, less than the lifetime of 0.5 s, so no particle has died yet.
    frames(16);
    EXPECT_EQ(ps->particleCount(), 16);
    // Now 64 particles have been born in all. Each lives 32 frames, so the older half is gone.
    frames(48);
    EXPECT_EQ(ps->particleCount(), 32); // half a second of particles alive at any time
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleTest, BurstsMaxParticlesAndTheEndOfANonLoopingEffect) {
    ParticleSystem* ps = effect();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 10.0f;
    ps->main.maxParticles = 25;
    ps->emission.rateOverTime = 0.0f;
    // The fields are time, count, cycles and interval. The first entry gives 10 at once; the
    // second gives 5 at 0.25 s and repeats twice, 0.05 s apart. So 8 frames (0.125 s) show 10, and
    // 16 frames (0.25 s) show 15.
    ps->emission.bursts = {{0.0f, 10, 1, 0.01f}, {0.25f, 5, 3, 0.05f}};
    // The effect began to play when it was added, before these settings. Stopping and clearing
    // makes Play() run from time zero, where the first burst is due.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->Play();
    frames(8);
    EXPECT_EQ(ps->particleCount(), 10);
    frames(8);
    EXPECT_EQ(ps->particleCount(), 15);
    frames(16);
    EXPECT_EQ(ps->particleCount(), 25); // the last 5 would pass the maximum
    // 32 frames are exactly the duration of 0.5 s. Without looping, emission ends there, while the
    // lifetime of 10 s keeps the particles.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isStopped());
    frames(4);
    EXPECT_EQ(ps->particleCount(), 25); // they live on after the effect stopped
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, StopLetsParticlesDieAndPlayOnAPooledCopyStartsAfresh) {
    ParticleSystem* ps = effect();
    ps->main.startLifetime = 0.25f;
    ps->emission.rateOverTime = 64.0f;
    // 10 frames are about 0.16 s, so even the first particle is younger than 0.25 s when the
    // effect stops.
    frames(10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int32_t left = ps->particleCount();
    EXPECT_GT(left, 0);
    // 20 frames are about 0.31 s, longer than a whole lifetime, so the youngest particle dies too.
    frames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    // Deactivating clears it; waking it again plays it from the start.
    ps->Play();
    frames(4);
    ps->gameObject()->SetActive(false);
    // Checked without a frame in between: the clearing happens during deactivation itself, not at
    // the next update.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleTest, PlayAndStopReachTheEffectsBelow) {
    ParticleSystem* root = effect("root");
    auto* childGo = GameObject::Create("sparks", root->transform());
    auto* child = childGo->AddComponent<ParticleSystem>();
    // The child woke up playing as well, so this shows that Stop() reaches it by default.
    // Play(false) below starts the root alone.
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    root->Pause();
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleTest, StartValuesGravityAndColourOverLife) {
    Physics2D::setGravity({0.0f, -10.0f});
    ParticleSystem* ps = effect();
    ps->main.playOnAwake = false;
    // Turning playOnAwake off comes too late for an effect that is already awake, so it is stopped
    // here. Emit() still works on a stopped effect, and the count of exactly 1 depends on nothing
    // else emitting.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 2.0f;
    ps->main.startSize = {0.5f, 0.5f};
    ps->main.startRotation = 30.0f;
    ps->main.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    ps->main.startLifetime = 1.0f;
    ps->main.gravityModifier = 1.0f;
    ps->shape.angle = 0.0f; // straight up the object's axis
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.keys = {{0.0f, Color::white()}, {1.0f, Color::clear()}};
    // The start values are taken at birth, so all of them have to be set before this call.
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_EQ(p.size, 0.5f);
    EXPECT_EQ(p.rotation, 30.0f);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 2.0f, 1e-5f);
    ps->Simulate(0.5f);
    // v = 2 - 10 t: after half a second it has turned back down.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -3.0f, 1e-3f);
    frames(1);
    auto cmds = backend->drawList().commands();
    ASSERT_EQ(cmds.size(), 1u);
    // The colour keys fade alpha from 1 to 0 over a life of 1 s, so alpha is 1 minus the age. The
    // age is read back, which keeps the check right whatever the last frame added to it.
    EXPECT_NEAR(cmds[0].tint.a, 1.0f - ps->particles()[0].age, 1e-3f);
    EXPECT_TRUE(cmds[0].texture); // the built-in soft dot
}

TEST_F(ParticleTest, WorldSimulationLeavesParticlesBehindAMovingEmitter) {
    ParticleSystem* local = effect("local");
    ParticleSystem* world = effect("world");
    world->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->main.playOnAwake = false;
        ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        // With no speed of their own, the two particles can differ in x only through their
        // simulation space.
        ps->main.startSpeed = 0.0f;
        ps->transform()->setPosition({1.0f, 0.0f, 0.0f});
        ps->Emit(1);
        // The move comes before any frame, so the world particle must have fixed its position
        // during Emit().
        ps->transform()->setPosition({5.0f, 0.0f, 0.0f});
    }
    frames(1);
    const Rect lb = local->bounds(), wb = world->bounds();
    EXPECT_NEAR(lb.center().x, 5.0f, 1e-4f); // follows its object
    EXPECT_NEAR(wb.center().x, 1.0f, 1e-4f); // stays where it was born
}

TEST_F(ParticleTest, ARunningEffectAllocatesNothing) {
    std::vector<ParticleSystem*> all;
    for (int i = 0; i < 5; ++i) {
        ParticleSystem* ps = effect();
        ps->main.maxParticles = 200;
        ps->main.startLifetime = {0.5f, 1.0f};
        // At 300 a second and 0.75 s of average life, about 225 particles would be alive. That
        // passes the limit of 200, so running at the cap is covered too.
        ps->emission.rateOverTime = 300.0f;
        ps->emission.bursts = {{0.1f, 20, 0, 0.2f}};
        ps->main.simulationSpace = i % 2 ? ParticleSystem::SimulationSpace::World : ParticleSystem::SimulationSpace::Local;
        all.push_back(ps);
    }
    // 80 frames are 1.25 s, longer than the longest life of 1 s. Births and deaths are both under
    // way before counting starts, and the buffers have had time to grow.
    frames(80);
    AllocationCounter counter;
    frames(120);
    EXPECT_EQ(counter.count(), 0u);
    for (ParticleSystem* ps : all) EXPECT_LE(ps->particleCount(), 200);
}

// ---------------------------------------------------------------------------------------------------------

namespace {

class AnimationTest : public SceneTest {
protected:
    // Two tracks of one second: the object itself turns to 90 degrees and back, while its child
    // "hand" moves from x = 0 to 4. Halfway, the turn is 90 and the hand is at 2.
    std::shared_ptr<AnimationClip> swing(WrapMode mode) {
        auto clip = std::make_shared<AnimationClip>("swing", mode);
        clip->Vector(AnimatedProperty::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 90}}, {1.0f, {0, 0, 0}}})
            .Vector(AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}}, "hand");
        return clip;
    }
};

} // namespace

TEST_F(AnimationTest, WrapModesOverTime) {
    // The clip lasts 1 s, so at 1.25 s Loop has wrapped to 0.25 (x = 1) and PingPong has come back
    // to 0.75 (x = 3). Once and ClampForever both hold the last pose at 4; only isPlaying() tells
    // them apart.
    struct Case {
        WrapMode mode;
        float atOnePointTwoFive; // the hand's x after 1.25 s
        bool playing;
    } cases[] = {
        {WrapMode::Once, 4.0f, false},
        {WrapMode::Loop, 1.0f, true},
        {WrapMode::PingPong, 3.0f, true},
        {WrapMode::ClampForever, 4.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* go = GameObject::Create("arm");
        auto* hand = GameObject::Create("hand", go->transform());
        auto* anim = go->AddComponent<Animation>();
        anim->AddClip(swing(c.mode));
        anim->Play("swing");
        frames(32);
        EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3f);
        EXPECT_NEAR(hand->transform()->localPosition().x, 2.0f, 1e-4f);
        frames(48);
        EXPECT_NEAR(hand->transform()->localPosition().x, c.atOnePointTwoFive, 1e-4f);
        EXPECT_EQ(anim->isPlaying(), c.playing);
        Object::Destroy(go);
    }
}

TEST_F(AnimationTest, SpeedColourSpritesAndNamedClips) {
    // The names must be registered before the renderer and the clip look them up.
    SpriteLibrary::Register("frame/a", "a.svg", {10, 10});
    SpriteLibrary::Register("frame/b", "b.svg", {10, 10});
    auto* go = GameObject::Create("bird");
    auto* sr = go->AddComponent<SpriteRenderer>("frame/a");
    auto* anim = go->AddComponent<Animation>();
    auto flap = std::make_shared<AnimationClip>("flap", WrapMode::Loop);
    // The last key is at 0.5 s, and a clip's length follows its last key. Setting it to 1 s gives
    // the second sprite its own half of the loop.
    flap->Sprites({{0.0f, SpriteLibrary::Find("frame/a")}, {0.5f, SpriteLibrary::Find("frame/b")}}).setLength(1.0f);
    auto blink = std::make_shared<AnimationClip>("blink");
    blink->Colors({{0.0f, Color::white()}, {1.0f, Color::red()}});
    anim->AddClip(flap);
    anim->AddClip(blink);
    EXPECT_EQ(anim->clipCount(), 2);
    EXPECT_TRUE(anim->Play("flap"));
    anim->speed = 2.0f; // a second of clip in half a second
    frames(16);
    EXPECT_EQ(sr->sprite, SpriteLibrary::Find("frame/b"));
    // 32 frames at double speed make 1 s of clip time, so the loop has wrapped to the first
    // sprite.
    frames(16);
    EXPECT_EQ(sr->sprite, SpriteLibrary::Find("frame/a"));
    anim->speed = 1.0f;
    EXPECT_TRUE(anim->Play("blink"));
    EXPECT_TRUE(anim->IsPlaying("blink"));
    EXPECT_FALSE(anim->IsPlaying("flap"));
    frames(32);
    // From white to red, green falls from 1 to 0; half a second is halfway.
    EXPECT_NEAR(sr->color.g, 0.5f, 1e-3f);
    EXPECT_FALSE(anim->Play("nothing"));
    EXPECT_TRUE(log.contains("Animation on \"bird\": no clip named \"nothing\""));
    // A backward speed plays from the end.
    anim->speed = -1.0f;
    // The speed must be negative before this call, because Play() picks the starting end from it.
    // It also applies the pose at once: the colour is red before any frame runs.
    anim->Play("blink");
    EXPECT_EQ(sr->color, Color::red());
    frames(64);
    EXPECT_EQ(sr->color, Color::white());
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlaysTheFirstClipWhenEnabledAndReportsMissingObjects) {
    auto* go = GameObject::Create("tool");
    // Inactive while it is set up, so that the clip is already there when the component is first
    // enabled.
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(swing(WrapMode::Loop)); // its "hand" child does not exist here
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("swing"));
    EXPECT_TRUE(log.contains("Animation \"swing\" on \"tool\": no object at \"hand\""));
    frames(16);
    // The track without a target is skipped and the other still runs: 0.25 s is halfway to the 90
    // degree key.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    // Keys out of order are sorted, and the length is the last key's time.
    AnimationClip clip("bad");
    clip.Vector(AnimatedProperty::LocalScale, {{1.0f, {2, 2, 2}}, {0.0f, {1, 1, 1}}});
    EXPECT_EQ(clip.length(), 1.0f);
    EXPECT_EQ(clip.tracks[0].vectorKeys[0].time, 0.0f);
}
