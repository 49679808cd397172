/*
 * Checks which per-frame hooks a behaviour is registered for and in what order they are called.
 * The first test compares the masks computed from class types; the fixture tests run one real
 * frame and compare the calls it made. The test behaviours append "object.Hook" to one journal
 * shared by the whole process, which the fixture clears around each test and before each frame.
 */
#include "engine/object/FrameHooks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The function-local static lets hooks write without being handed a reference, but it outlives
// each test, so entries stay until someone clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Overrides nothing, so its mask must be 0 and it must leave no trace in a frame.
class Plain : public Behaviour {};

class Updater : public Behaviour {
public:
    void Update() override { Journal().push_back(GetSceneObject().GetName() + ".Update"); }
};

class LateUpdater : public Behaviour {
protected:
    // Declared protected: the mask cannot name it and so counts it as overridden.
    void LateUpdate() override { Journal().push_back(GetSceneObject().GetName() + ".LateUpdate"); }
};

// Takes Update from its base and adds LateUpdate, so its mask must combine both bits.
class BothUpdater : public Updater {
public:
    void LateUpdate() override { Journal().push_back(GetSceneObject().GetName() + ".LateUpdate"); }
};

class EveryHook : public Behaviour {
public:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnGUI() override {}
};

// Disables `other` in its Update: `other` must miss the rest of that frame.
class Disabler : public Behaviour {
public:
    void Update() override {
        Journal().push_back(GetSceneObject().GetName() + ".Update");
        other->SetEnabled(false);
    }
    // Must be set before the first frame, since Update uses it unchecked.
    Behaviour* other = nullptr;
};

TEST(FrameHooks, AClassGetsTheHooksItOrABaseOverrides) {
    struct Case {
        const char* name;
        FrameHookMask mask;
        FrameHookMask expected;
    };
    const Case cases[] = {
        {"none", FrameHooksOf<Plain>(), 0},
        {"own Update", FrameHooksOf<Updater>(), FrameHookBit(FrameHook::Update)},
        {"protected LateUpdate", FrameHooksOf<LateUpdater>(), FrameHookBit(FrameHook::LateUpdate)},
        {"a base's Update and its own LateUpdate", FrameHooksOf<BothUpdater>(),
         static_cast<FrameHookMask>(FrameHookBit(FrameHook::Update) |
                                    FrameHookBit(FrameHook::LateUpdate))},
        {"every hook", FrameHooksOf<EveryHook>(), ALL_FRAME_HOOKS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mask, c.expected);
    }
}

class FrameHooksTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps entries of one test out of the next.
    FrameHooksTest() { Journal().clear(); }
    ~FrameHooksTest() override { Journal().clear(); }
    template <class T>
    T& Add(const char* name) {
        return SceneObject::Create(name).AddComponent<T>();
    }
    // Returns a copy holding the calls of exactly one frame, because the journal is emptied just
    // before the step.
    std::vector<std::string> Frame() {
        Journal().clear();
        player.Step();
        return Journal();
    }
    Player player;
};

TEST_F(FrameHooksTest, EachPassReachesItsOverridersInTheOrderTheyJoined) {
    Add<Updater>("a");
    Add<Plain>("plain");
    Add<LateUpdater>("b");
    Add<BothUpdater>("c");
    Add<Updater>("d");
    // The plain behaviour counts as active although no pass calls it.
    EXPECT_EQ(player.GetWorld().ActiveBehaviourCount(), 5);
    // The Update pass finishes for every object before LateUpdate starts, so "c" appears once in
    // each, and within a pass the order of adding holds: a, c, d, then b, c.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "b.LateUpdate",
                                                 "c.LateUpdate"}));
}

TEST_F(FrameHooksTest, ABehaviourDisabledDuringAPassMissesTheLaterPassesOfThatFrame) {
    // Added first so that its Update runs before the other's; in the reverse order "both" would
    // already have run its Update.
    Disabler& disabler = Add<Disabler>("disabler");
    disabler.other = &Add<BothUpdater>("both");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"disabler.Update"}));
    disabler.other->SetEnabled(true);
    // Without this, the disabler would switch "both" off again at the start of the pass.
    disabler.SetEnabled(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"both.Update", "both.LateUpdate"}));
}

TEST_F(FrameHooksTest, BehavioursMadeByTheRegistryOrHandedInGetTheirHooks) {
    TypeRegistry registry;
    registry.Register<Updater>("Test", "Test.Updater", nullptr);
    // The registry hands back a plain Object, so ownership is released and taken up again as a
    // Component before it can be added.
    std::unique_ptr<Object> made = registry.Find<Updater>()->CreateObject();
    SceneObject::Create("made").AddComponent(
        std::unique_ptr<Component>(dynamic_cast<Component*>(made.release())));
    // Made without a mask: every hook is offered to it, so its override is not missed.
    SceneObject::Create("handed").AddComponent(std::make_unique<BothUpdater>());
    EXPECT_EQ(Frame(),
              (std::vector<std::string>{"made.Update", "handed.Update", "handed.LateUpdate"}));
}

} // namespace
} // namespace Engine
