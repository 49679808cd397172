/*
 * Checks that MessageWatch reports messages sent on the bus to its listeners as a class name and
 * JSON fields. The fixture registers two message classes and one ordinary class, adds a bus to a
 * scene object, and has a listener append each report to `seen`. Follow chooses a class by name,
 * Attach starts the reports and Detach ends them.
 */
#include "tools/vehicle-game/MessageWatch.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Quelmar::GlobalEvent;

class Honk : public GlobalEvent::BaseEvent<Honk> {
public:
    explicit Honk(int loudness)
        : Loudness(loudness) {}
    int Loudness;
    static void Describe(Engine::TypeBuilder<Honk>& t) {
        t.Base<GlobalEvent::BaseEvent<Honk>>();
        t.Constructor<int>();
        // Describing the field is what puts it in the report; Brake describes none and is reported
        // as {}.
        t.Field("Loudness", &Honk::Loudness);
    }
};

class Brake : public GlobalEvent::BaseEvent<Brake> {
public:
    static void Describe(Engine::TypeBuilder<Brake>& t) { t.Base<GlobalEvent::BaseEvent<Brake>>(); }
};

// A registered class that is not a message.
struct Wheel {
    static void Describe(Engine::TypeBuilder<Wheel>&) {}
};

struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

class MessageWatchTest : public ::testing::Test {
protected:
    MessageWatchTest() {
        // This body runs after the members are built, so `watch` already exists when the classes
        // are registered and has to look names up later, in Follow.
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        Quelmar::RegisterEventsTypes(registry);
        Quelmar::RegisterMessage<Honk>(registry, "Demo", "Demo.Tests.Honk");
        Quelmar::RegisterMessage<Brake>(registry, "Other", "Other.Brake");
        registry.Register<Wheel>("Demo", "Demo.Tests.Wheel");
        watch.AddListener([this](const std::string& type, const nlohmann::ordered_json& fields) {
            seen.push_back(type + " " + fields.dump());
        });
    }

    // Declared first and so destroyed last: the registry, shared by the whole process, is cleared
    // only after the watch and the player are gone.
    RegistryReset reset;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    GlobalEvent& bus = host.AddComponent<GlobalEvent>();
    Demo::MessageWatch watch{Engine::TypeRegistry::Global()};
    std::vector<std::string> seen;
};

TEST_F(MessageWatchTest, FollowsAnyRegisteredMessageClassByItsFullNameInAnyLibrary) {
    EXPECT_EQ(watch.Follow("Demo.Tests.Honk"), "Demo.Tests.Honk");
    watch.Attach();
    EXPECT_EQ(watch.Follow("Other.Brake"), "Other.Brake"); // after attaching: subscribed at once
    EXPECT_EQ(watch.Follow("Demo.Tests.Honk"), "Demo.Tests.Honk"); // twice is still one

    Honk::Call(3);
    Brake::Call();
    EXPECT_EQ(seen,
              (std::vector<std::string>{R"(Demo.Tests.Honk {"Loudness":3})", "Other.Brake {}"}));

    watch.Detach();
    Honk::Call(4);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MessageWatchTest, RefusesNamesOfNoRegisteredMessageClass) {
    // In turn: a registered class that is no message, an unknown name, an empty one, and the
    // generic base of Honk instead of Honk itself.
    for (const char* name : {"Demo.Tests.Wheel", "Nope.Message", "",
                             "Quelmar.GlobalEvent+BaseEvent`1[[Demo.Tests.Honk]]"}) {
        EXPECT_EQ(watch.Follow(name), "") << name;
    }
}

} // namespace
