/*
 * Steps a Player through frames of fixed length and checks what ParticleSystem emits, moves, fades
 * and removes. The fixture's Make and Emitter build systems that stand still until a test calls
 * Play, and Run advances the clock in quarter seconds, so expected counts follow from rate times
 * time. The last test works without the fixture: it writes scene files into a temporary folder,
 * loads them through the registry and scene loader, and compares the settings that arrive with the
 * clamped values expected.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Gives a system that is not playing, so a test decides when its run starts. A null parent
    // puts the object at the top of the scene.
    ParticleSystem& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object =
            SceneObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        // The component may have started on being added, before playOnAwake could be set to false;
        // Stop undoes that.
        system.Stop();
        return system;
    }

    // A system emitting for a long run with particles that outlive the test.
    ParticleSystem& Emitter(const char* name, float rate, int maxParticles = 100) {
        // With a duration and a lifetime of 100 seconds, neither the end of the run nor the death
        // of particles disturbs the counts; rate and maximum alone decide them.
        ParticleSystem& system = Make(name);
        system.duration = 100.0f;
        system.emissionRate = rate;
        system.startLifetime = 100.0f;
        system.maxParticles = maxParticles;
        return system;
    }

    // Frames of a quarter second (exact in binary, so the owed particles add up exactly).
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            player.Step(0.25f);
        }
    }

    // Copies the positions out, so a test can hold them against the system's state after further
    // frames.
    static std::vector<Vector3> Positions(const ParticleSystem& system) {
        std::vector<Vector3> positions;
        for (const Particle& particle : system.Particles()) {
            positions.push_back(particle.position);
        }
        return positions;
    }

    Player player;
};

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildSystemsUnlessToldNotTo) {
    ParticleSystem& root = Make("root");
    ParticleSystem& child = Make("child", &root.GetSceneObject());
    ParticleSystem& grandchild = Make("grandchild", &child.GetSceneObject());
    // An inactive object's system is still reached by the Play of an ancestor, as the checks below
    // expect.
    grandchild.GetSceneObject().SetActive(false);

    root.Play();
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());

    // Passing false limits the call to this one system, so the grandchild plays on.
    child.Stop(false);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    // The child has already stopped, yet the call must pass through it to the grandchild.
    root.Stop();
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_FALSE(grandchild.IsPlaying());

    root.Play(false);
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, ARunEndsAfterItsDurationUnlessItLoops) {
    ParticleSystem& once = Make("once");
    once.duration = 1.0f;
    once.loop = false;
    ParticleSystem& looping = Make("looping");
    looping.duration = 1.0f;
    once.Play();
    looping.Play();
    // Three steps of 0.3 make 0.9 seconds, just short of the duration; the fourth brings the time
    // to 1.2 and ends the run that doesn't loop.
    for (int i = 0; i < 3; ++i) {
        player.Step(0.3f);
    }
    EXPECT_TRUE(once.IsPlaying());
    player.Step(0.3f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    // After 1.2 seconds in total, the time of a looping system has wrapped back below its
    // duration.
    EXPECT_LT(looping.GetTime(), 1.0f);
}

TEST_F(ParticleSystemTest, ASystemThatPlaysOnAwakePlaysWhenItsObjectIsActivated) {
    SceneObject& object = SceneObject::Create("effect");
    // The object is made inactive before the component is added, which puts off its awakening
    // until SetActive(true). playOnAwake keeps its default here.
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, APlayingSystemEmitsAtItsRateUpToItsMaximum) {
    struct Case {
        float rate;
        int maxParticles;
        int frames;
        std::size_t expected;
    };
    // Expected counts are rate times frames times 0.25, cut at the maximum: 10 per second over 8
    // frames makes 20, or 15 where the maximum is 15.
    const Case cases[] = {
        {10.0f, 100, 4, 10},                    // 10 per second for a second
        {10.0f, 100, 8, 20}, {3.0f, 100, 4, 3}, // 0.75 a frame: the owed parts add up
        {10.0f, 15, 8, 15},  {0.0f, 100, 4, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = Emitter("emitter", c.rate, c.maxParticles);
        system.Play();
        Run(c.frames);
        EXPECT_EQ(system.Particles().size(), c.expected)
            << c.rate << " per second, at most " << c.maxParticles << ", " << c.frames << " frames";
        // Destroyed at once, so that emitters of earlier cases are not stepped along with the
        // later ones.
        Object::DestroyImmediate(&system.GetSceneObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesFadeOverTheirLifetimeAndOutliveTheRunThatEmittedThem) {
    ParticleSystem& system = Make("sparkles");
    system.emissionRate = 4.0f; // one a frame
    system.startLifetime = 1.0f;
    system.duration = 2.0f;
    system.loop = false;
    system.Play();
    // A particle has age 0 at the end of the frame that emits it. After six frames those of frames
    // 1 and 2 are 1.25 and 1 second old and gone, and that of frame 3 is 0.75 old with an alpha of
    // 0.25.
    Run(6);
    // Emitted on frames 3 to 6: a second old is dead, the others fade by their age.
    ASSERT_EQ(system.Particles().size(), 4u);
    const float alphas[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(system.Particles()[i].color.a, alphas[i]) << i;
    }
    // The oldest moved three frames at one unit per second, upwards within the cone.
    const Vector3 oldest = system.Particles()[0].position;
    // Age 0.75 times the default speed of 1 gives the distance, whatever direction was drawn.
    EXPECT_NEAR(oldest.Magnitude(), 0.75f, 1e-5f);
    // A direction at the very edge of the cone rises least, by the cosine of the cone's angle,
    // which sets the lower bound for y.
    EXPECT_GE(oldest.y, 0.75f * std::cos(ParticleSystem::CONE_ANGLE * Mathf::Deg2Rad) - 1e-5f);

    Run(2); // the run ends after two seconds: no more are emitted, the live ones go on
    EXPECT_FALSE(system.IsPlaying());
    // Frame 8 completes the two seconds and still emits. The particles of frames 5 to 8 are alive,
    // so the count stays at four although two have died.
    EXPECT_EQ(system.Particles().size(), 4u);
    // At frame 11 the particle of frame 7 reaches one second and dies; that of frame 8 is 0.75 old
    // and the last one left.
    Run(3);
    EXPECT_EQ(system.Particles().size(), 1u);
    Run(1);
    EXPECT_TRUE(system.Particles().empty());
}

TEST_F(ParticleSystemTest, StopRemovesTheParticlesAndAPausedGameHoldsThem) {
    ParticleSystem& system = Emitter("emitter", 8.0f);
    // Shorter than the pause below: if the eight held frames counted, two seconds would pass and
    // the first particles would be dead.
    system.startLifetime = 1.0f;
    system.Play();
    Run(2);
    const std::vector<Vector3> before = Positions(system);
    ASSERT_EQ(before.size(), 4u);
    const Color oldest = system.Particles()[0].color;

    // With a time scale of 0 the frames are still stepped but no game time passes, so nothing
    // moves, fades or is emitted.
    player.GetClock().SetTimeScale(0.0f);
    Run(8);
    EXPECT_EQ(Positions(system), before);
    EXPECT_EQ(system.Particles()[0].color, oldest);
    player.GetClock().SetTimeScale(1.0f);
    Run(1);
    // Two particles a frame over three counted frames make six; the paused frames add none owed.
    EXPECT_EQ(system.Particles().size(), 6u);

    system.Stop();
    EXPECT_TRUE(system.Particles().empty());
    // A further frame shows that a stopped system emits nothing new, beyond having dropped what it
    // held.
    Run(1);
    EXPECT_TRUE(system.Particles().empty());
}

TEST_F(ParticleSystemTest, TheSameSeedLaysTheSameParticlesEveryRun) {
    ParticleSystem& first = Emitter("first", 8.0f);
    ParticleSystem& second = Emitter("second", 8.0f);
    ParticleSystem& other = Emitter("other", 8.0f);
    // The seed is set before Play because a run takes its random sequence from it at the start.
    first.randomSeed = 7;
    second.randomSeed = 7;
    other.randomSeed = 8;
    first.Play();
    second.Play();
    other.Play();
    Run(3);
    const std::vector<Vector3> positions = Positions(first);
    ASSERT_EQ(positions.size(), 6u);
    EXPECT_EQ(Positions(second), positions);
    // Guards against a seed that is ignored: without this check, directions that are the same for
    // every system would pass.
    EXPECT_NE(Positions(other), positions);

    // Stop clears the six particles, so the next three frames lay a complete new set to compare
    // with the first.
    first.Stop();
    first.Play();
    Run(3);
    EXPECT_EQ(Positions(first), positions) << "a new run starts the seed over";
}

TEST_F(ParticleSystemTest, ParticlesLeaveWithinTheConeAroundTheObjectsUpAxis) {
    ParticleSystem& system = Emitter("emitter", 40.0f);
    system.startSpeed = 2.0f;
    Transform& transform = system.GetSceneObject().GetTransform();
    transform.SetPosition({1.0f, 2.0f, 3.0f});
    transform.SetEulerAngles({0.0f, 0.0f, 90.0f}); // up turns to -x
    system.Play();
    // One frame at 40 per second emits ten particles, which have not moved yet and so still lie at
    // the object's position.
    Run(1);
    ASSERT_EQ(system.Particles().size(), 10u);
    const float widest = std::cos(ParticleSystem::CONE_ANGLE * Mathf::Deg2Rad);
    bool spread = false;
    for (const Particle& particle : system.Particles()) {
        EXPECT_EQ(particle.position, (Vector3{1.0f, 2.0f, 3.0f})) << "emitted this frame";
        EXPECT_NEAR(particle.velocity.Magnitude(), 2.0f, 1e-5f);
        // The dot product of two unit vectors is the cosine of the angle between them, so a
        // direction inside the cone gives at least the cosine of the cone's angle.
        const float along = Vector3::Dot(particle.velocity.Normalized(), transform.Up());
        EXPECT_GE(along, widest - 1e-5f);
        // 0.999 is the cosine of about 2.6 degrees. At least one particle must lean further than
        // that, or a system shooting straight along the axis would pass the cone check.
        spread = spread || along < 0.999f;
    }
    EXPECT_NEAR(transform.Up().x, -1.0f, 1e-5f);
    EXPECT_TRUE(spread) << "the directions spread within the cone";
}

TEST(ParticleSystemFile, StoredSettingsOutOfRangeAreClampedAsTheyAreRead) {
    TestSupport::TempFolder folder;
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Player player;
    // The callback holds the loader by reference, so the loader is declared before the player and
    // outlives it.
    player.GetWorld().Scenes().SetLoader(
        [&loader](std::string_view name, Scene& scene) { return loader.Load(name, scene); });

    // The JSON for the component's fields, then the values expected after reading. Colour and seed
    // have defaults here for the cases that don't store them.
    struct Case {
        const char* fields;
        float rate;
        float lifetime;
        float speed;
        float size;
        int maxParticles;
        Color color = Color::White;
        int seed = 0;
    };
    // Empty fields show the defaults. Negative amounts come out as 0, and values that are too
    // large as the MAX of their kind; a field that is left out, such as the lifetime in the last
    // case, keeps its default.
    const Case cases[] = {
        {R"({})", 10.0f, 1.0f, 1.0f, 0.2f, 100},
        {R"({"emissionRate": 25, "startLifetime": 2.5, "startSpeed": 3, "startSize": 0.5,
             "maxParticles": 40, "startColor": {"r": 1, "g": 0.5, "b": 0, "a": 0.75},
             "randomSeed": 42})",
         25.0f, 2.5f, 3.0f, 0.5f, 40, Color(1.0f, 0.5f, 0.0f, 0.75f), 42},
        {R"({"emissionRate": -5, "startLifetime": -1, "startSpeed": -2, "startSize": -0.5,
             "maxParticles": -3})",
         0.0f, 0.0f, 0.0f, 0.0f, 0},
        {R"({"emissionRate": 1e30, "startSpeed": 1e9, "maxParticles": 2000000})",
         ParticleAmount::MAX, 1.0f, ParticleAmount::MAX, 0.2f, ParticleCap::MAX},
    };
    // Opening an ofstream does not create folders, so the one for scenes must exist first.
    std::filesystem::create_directories(folder.Path() / "scenes");
    for (const Case& c : cases) {
        LogCapture log;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the scene is loaded from it.
        std::ofstream(folder.Path() / "scenes" / "Test.scene.json")
            << std::string(R"({"objects": [{"name": "Sparkles", "components": [
                   {"library": "Engine", "type": "Engine.ParticleSystem", "fields": )") +
                   c.fields + "}]}]}";
        ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Test")) << c.fields;
        // Clamping is silent: a value out of range is not reported as an error.
        EXPECT_TRUE(log.Texts(LogType::Error).empty()) << c.fields;
        SceneObject* object = player.GetWorld().Scenes().GetActiveScene().FindByPath("Sparkles");
        ASSERT_NE(object, nullptr) << c.fields;
        const ParticleSystem* system = object->GetComponent<ParticleSystem>();
        ASSERT_NE(system, nullptr) << c.fields;
        EXPECT_EQ(static_cast<float>(system->emissionRate), c.rate) << c.fields;
        EXPECT_EQ(static_cast<float>(system->startLifetime), c.lifetime) << c.fields;
        EXPECT_EQ(static_cast<float>(system->startSpeed), c.speed) << c.fields;
        EXPECT_EQ(static_cast<float>(system->startSize), c.size) << c.fields;
        EXPECT_EQ(static_cast<int>(system->maxParticles), c.maxParticles) << c.fields;
        EXPECT_EQ(system->startColor, c.color) << c.fields;
        EXPECT_EQ(system->randomSeed, c.seed) << c.fields;
    }
}

} // namespace
} // namespace Engine
