/*
 * Checks that a component with a message handler hears a message while its graph runs and no
 * longer once the controller is disabled. Listener describes its handler through reflection, the
 * controller builds it from a stored graph, and the message is then sent without naming a
 * receiver. The count goes from 0 to 1 on the first call and must stay at 1 on the second.
 */
#include "runtime/Events/LogicComponentWithEventSubscribers.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

class Ping : public GlobalEvent::BaseEvent<Ping> {
public:
    static void Describe(Engine::TypeBuilder<Ping>& t) { t.Base<GlobalEvent::BaseEvent<Ping>>(); }
};

struct Listener : LogicComponentWithEventSubscribers {
    // Static because the graph creates the instance and the test holds no pointer to it. The test
    // sets it to 0 first, so repeated runs in one process start alike.
    inline static int pings = 0;
    static void Describe(Engine::TypeBuilder<Listener>& t) {
        t.Base<LogicComponentWithEventSubscribers>();
        t.Method("OnPing", &Listener::OnPing, Engine::MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
    }

private:
    void OnPing(const Ping&) { ++pings; }
};

struct RegistryReset {
    ~RegistryReset() {
        Engine::TypeRegistry::Global().Clear();
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }
};

TEST(LogicComponentWithEventSubscribers,
     ReceivesMessagesFromItsConstructionUntilItsGraphIsTornDown) {
    // Declared first so that it is destroyed last: the global registry is emptied only after the
    // graph and the player are gone.
    RegistryReset reset;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    RegisterRuntimeTypes(registry);
    RegisterMessage<Ping>(registry, "Test", "Test.Ping");
    registry.Register<Listener>("Test", "Test.Listener");
    AssemblyHelper::Reset(registry);
    Listener::pings = 0;

    Engine::Player player;
    LogicController& controller =
        Engine::SceneObject::Create("Logic").AddComponent<LogicController>();
    Core::LogicStorage graph;
    graph.Components.AddComponent("Test", "Test.Listener", {}, "{}");
    controller.RunLogicExternal(&graph); // the bus is made on the controller's object on demand

    Ping::Call();
    EXPECT_EQ(Listener::pings, 1);
    controller.SetEnabled(false); // disposes the joined graph's components
    Ping::Call();
    EXPECT_EQ(Listener::pings, 1);
}

} // namespace
} // namespace Quelmar
