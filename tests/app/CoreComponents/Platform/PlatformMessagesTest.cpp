/*
 * Checks that the platform messages can be raised from loosely typed argument lists and reach a
 * subscriber with the right fields. The one test passes boxed values to Raised, which listens on
 * the fixture's bus, lets the message type build and send itself through its static Call, and
 * hands back what arrived. An empty optional therefore means that nothing was delivered. The type
 * registry is process-wide, so the fixture fills it for its test and empties it afterwards.
 */
#include "app/CoreComponents/Platform/PlatformMessages.h"

#include "app/AppTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/GlobalEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace PlatformBase {
namespace {

using Engine::Value;
using M = Platform::Messages;

class PlatformMessagesTest : public ::testing::Test {
protected:
    // Clearing first drops registrations left by earlier tests in the same process, so the app
    // stack types start from an empty registry.
    PlatformMessagesTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        registry.Clear();
        Game::RegisterAppStackTypes(registry);
    }
    ~PlatformMessagesTest() override { Engine::TypeRegistry::Global().Clear(); }

    // What the bus delivers when `T` is raised from `arguments`, as a graph or a screen raises it.
    template <class T>
    std::optional<T> Raised(std::vector<Value> arguments) {
        // Stays empty if nothing is delivered; if the message came more than once, emplace would
        // keep the last.
        std::optional<T> delivered;
        Engine::Delegate<void(const T&)> handler(
            [&delivered](const T& message) { delivered.emplace(message); });
        bus.Subscribe<T>(handler);
        T::Call(std::span<const Value>(arguments));
        // The handler writes to a local through a reference, so it has to leave the bus before
        // that local goes out of scope.
        bus.Unsubscribe<T>(handler);
        return delivered;
    }

    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
};

TEST_F(PlatformMessagesTest, EveryMessageIsRaisedFromItsArgumentArraysWithTheFieldsItWasGiven) {
    EXPECT_TRUE(Raised<M::Update>({}).has_value());
    EXPECT_TRUE(Raised<M::DownloadComplete>({}).has_value());
    EXPECT_TRUE(Raised<M::ClearAllDownloading>({}).has_value());
    EXPECT_TRUE(Raised<M::ClearAllExtension>({}).has_value());
    EXPECT_TRUE(Raised<M::ClearAllPosition>({}).has_value());

    // With the tag left out the message still arrives, and its tag is the empty string.
    auto progress = Raised<M::UpdateProgress>({Value::From(0.25f)});
    ASSERT_TRUE(progress);
    EXPECT_FLOAT_EQ(progress->Progress, 0.25f);
    EXPECT_EQ(progress->InfoTag, "");
    auto tagged = Raised<M::UpdateProgress>({Value::From(0.5f), Value::From(std::string("Tag"))});
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->InfoTag, "Tag");

    auto complete = Raised<M::UpdateComplete>({});
    ASSERT_TRUE(complete);
    EXPECT_FALSE(complete->WasUpdatedEarly);
    auto early = Raised<M::UpdateComplete>({Value::From(true)});
    ASSERT_TRUE(early);
    EXPECT_TRUE(early->WasUpdatedEarly);

    bool cached = false;
    M::CallbackOf<bool> answer([&cached](bool state) { cached = state; });
    // Two shapes are accepted: an id with a callback fills Id and leaves Any false, a callback
    // alone sets Any.
    auto one = Raised<M::PositionIsChached>({Value::From(std::int32_t{3}), Value::From(answer)});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Id, 3);
    EXPECT_FALSE(one->Any);
    // Calling the delivered callback sets the local flag, which proves that it survived boxing and
    // delivery.
    one->Result(true);
    EXPECT_TRUE(cached);
    auto any = Raised<M::PositionIsChached>({Value::From(answer)});
    ASSERT_TRUE(any);
    EXPECT_TRUE(any->Any);

    auto state =
        Raised<M::UpdatePositionCacheState>({Value::From(std::int32_t{4}), Value::From(true)});
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Id, 4);
    EXPECT_TRUE(state->State);

    M::Callback start([] {});
    M::CallbackOf<float> loading([](float) {});
    M::CallbackOf<M::Wrapper> loaded([](M::Wrapper) {});
    // Both bundle requests take their arguments in this order, so one list serves the two; Raised
    // takes it by value and leaves it intact for the second call.
    const std::vector<Value> fetch{Value::From(std::string("trucks")), Value::From(true),
                                   Value::From(start), Value::From(loading), Value::From(loaded)};
    auto position = Raised<M::GetPositionBundle>(fetch);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->BundleName, "trucks");
    EXPECT_TRUE(position->IsInternal);
    EXPECT_TRUE(position->Complete == loaded);
    auto extension = Raised<M::GetExtensionBundle>(fetch);
    ASSERT_TRUE(extension);
    EXPECT_EQ(extension->ExtensionBundleName, "trucks");

    auto names = std::make_shared<std::vector<std::pair<std::string, bool>>>(
        std::vector<std::pair<std::string, bool>>{{"trucks", false}, {"trucks_de", true}});
    M::CallbackOf<M::WrapperList> packed([](M::WrapperList) {});
    auto pack =
        Raised<M::DownloadBundlePack>({Value::From(M::BundleNameList(names)), Value::From(start),
                                       Value::From(loading), Value::From(packed)});
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->BundleNames, names);
    EXPECT_TRUE(pack->Start == start);
}

} // namespace
} // namespace PlatformBase
