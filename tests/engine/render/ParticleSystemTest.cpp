#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object =
            SceneObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.Stop();
        return system;
    }

    Player player;
};

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildSystemsUnlessToldNotTo) {
    ParticleSystem& root = Make("root");
    ParticleSystem& child = Make("child", &root.GetSceneObject());
    ParticleSystem& grandchild = Make("grandchild", &child.GetSceneObject());
    grandchild.GetSceneObject().SetActive(false);

    root.Play();
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());

    child.Stop(false);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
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
    for (int i = 0; i < 3; ++i) {
        player.Step(0.3f);
    }
    EXPECT_TRUE(once.IsPlaying());
    player.Step(0.3f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_LT(looping.GetTime(), 1.0f);
}

TEST_F(ParticleSystemTest, ASystemThatPlaysOnAwakePlaysWhenItsObjectIsActivated) {
    SceneObject& object = SceneObject::Create("effect");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
}

} // namespace
} // namespace Engine
