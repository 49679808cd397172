/*
 * Checks the components that position, scale and size objects, choose a font for the saved
 * language, announce a camera object, and keep one instance per type. The layout tests set the
 * player's screen size, call ApplyAspectData and compare the transform with a marker that tells
 * which entry was taken. The font tests change the hub's language and switch the helper off and
 * on. The hosted tests put a logic controller in the scene first, and the text-fitting ones then
 * step the player frame by frame. Many components act as soon as they are added or enabled, so the
 * order of setup matters throughout.
 */
#include "app/Core/Helpers/AutoSizeTextContainer.h"
#include "app/Core/Helpers/FontByLanguageHelper.h"
#include "app/Core/Helpers/PositionSetupByResolution.h"
#include "app/Core/Helpers/ScaleSetupByResolution.h"
#include "app/Core/Helpers/ScreenSpaceCameraHelper.h"
#include "app/Core/Helpers/SingletonComponent.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshLabel.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "tests/app/Core/HubFixture.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Which entry a layout took: none, or the index of the entry in the list the case authored.
constexpr int NONE = -1;

// The result is an index and not a vector, so one table can serve both the position and the scale
// test.
struct AspectCase {
    int width;
    int height;
    int expected;
};

// The stock entries (16 x 9, 2436 x 1125 over 4 x 3), each marked by its own position.
const AspectCase STOCK_CASES[] = {
    {1024, 768, NONE},                   // exactly the default
    {2048, 1536, NONE}, {2000, 1000, 1}, // 2.0: nearer to 2.1653 than to 1.7778
    {1500, 1000, NONE},                  // 1.5: nearest to the default 1.3333
    {1920, 1080, 0},    {1600, 1000, 0}, // 1.6: 16 x 9 is 0.18 away, the default 0.27
    {2436, 1125, 1},    {3000, 1000, 1}, // wider than every entry
    {1000, 1000, NONE},                  // narrower than the default
    {1000, 0, NONE},                     // a screen without area applies nothing
    {0, 0, NONE},
};

// Adding 1 keeps entry 0 apart from the zero vector, which is what stock entries hold: index 0
// gives (1, 0, 0) and index 1 gives (2, 0, 0).
Vector3 Marker(int index) {
    return {static_cast<float>(index + 1), 0.0f, 0.0f};
}

class LayoutTest : public ::testing::Test {
public:
    void Screen(int width, int height) { player.SetScreenSize(width, height); }

    // Declared before the object, so the player exists when the scene object is created. The
    // starting size has the default 4 x 3 aspect.
    Engine::Player player{Engine::PlayerOptions{.screenWidth = 1024, .screenHeight = 768}};
    Engine::SceneObject& object = Engine::SceneObject::Create("laid out");
};

TEST_F(LayoutTest, PositionTakesTheEntryNearestToTheScreensAspect) {
    // Equals no marker, so an untouched transform cannot be mistaken for an applied entry.
    const Vector3 start{9.0f, 9.0f, 9.0f};
    auto& layout = object.AddComponent<PositionSetupByResolutionCustom>();
    // Only the positions are replaced. The aspects stay as the component supplies them, which is
    // what the table's indices rely on.
    for (std::size_t i = 0; i < layout.Aspects.size(); ++i) {
        layout.Aspects[i].Position = Marker(static_cast<int>(i));
    }
    for (const AspectCase& c : STOCK_CASES) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Reset for each case, or a case that applies nothing would still show the marker of the
        // case before it.
        object.GetTransform().SetLocalPosition(start);
        Screen(c.width, c.height);
        layout.ApplyAspectData();
        EXPECT_EQ(object.GetTransform().LocalPosition(),
                  c.expected == NONE ? start : Marker(c.expected));
    }
}

TEST_F(LayoutTest, ScaleTakesTheEntryNearestToTheScreensAspect) {
    const Vector3 start{9.0f, 9.0f, 9.0f};
    object.SetActive(false); // authored before its creation hook runs
    auto& layout = object.AddComponent<ScaleSetupByResolution>();
    // Here the aspects are written along with the scales, in the same order as in the position
    // test, so the shared table's indices hold.
    for (std::size_t i = 0; i < layout.Aspects.size(); ++i) {
        layout.Aspects[i] = {{i == 0 ? 16.0f : 2436.0f, i == 0 ? 9.0f : 1125.0f},
                             Marker(static_cast<int>(i))};
    }
    for (const AspectCase& c : STOCK_CASES) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        object.GetTransform().SetLocalScale(start);
        Screen(c.width, c.height);
        // The object is still inactive, so the scale changes through this direct call and not
        // through a hook.
        layout.ApplyAspectData();
        EXPECT_EQ(object.GetTransform().LocalScale(),
                  c.expected == NONE ? start : Marker(c.expected));
    }
}

TEST_F(LayoutTest, TheExactDefaultWinsOverAnEqualEntryAndTheFirstOfEqualEntriesWins) {
    auto& layout = object.AddComponent<PositionSetupByResolutionCustom>();
    using Data = PositionSetupByResolution::AspectData;
    // The first two entries share the default's ratio, the last two each other's.
    layout.Aspects = {Data({8, 6}, Marker(0)), Data({4, 3}, Marker(1)), Data({16, 9}, Marker(2)),
                      Data({32, 18}, Marker(3))};
    // 801 x 600 is 1.335, about 0.0017 from 4 x 3, a ratio shared by the default and entries 0 and
    // 1. An entry beats the default in that tie, and the earlier entry beats the later. By the
    // same rule 1920 x 1080 takes entry 2, not entry 3.
    const AspectCase cases[] = {
        {800, 600, NONE}, // exactly the default: nothing, though entries have its ratio
        {801, 600, 0},    // as near to the default as to the first entry: the entry comes first
        {1920, 1080, 2},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        object.GetTransform().SetLocalPosition({});
        Screen(c.width, c.height);
        layout.ApplyAspectData();
        EXPECT_EQ(object.GetTransform().LocalPosition(),
                  c.expected == NONE ? Vector3() : Marker(c.expected));
    }
}

TEST_F(LayoutTest, AnEntryMarkedDefaultAppliesNothingAndEmptyListsNeither) {
    Screen(1920, 1080);
    auto& position = object.AddComponent<PositionSetupByResolutionCustom>();
    // The last flag marks the entry as the default. The screen matches its aspect exactly, so this
    // flag alone keeps the position from being written.
    position.Aspects = {{{16, 9}, Marker(0), true, true}};
    object.GetTransform().SetLocalPosition(Marker(5));
    position.ApplyAspectData();
    EXPECT_EQ(object.GetTransform().LocalPosition(), Marker(5));
    position.Aspects.clear();
    position.ApplyAspectData();
    EXPECT_EQ(object.GetTransform().LocalPosition(), Marker(5));
}

TEST_F(LayoutTest, TheCreationHookAppliesExceptInTheCustomLayout) {
    // Set before any component is added, because the creation hook runs inside AddComponent and
    // reads the screen at that moment.
    Screen(1920, 1080);
    Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    object.GetTransform().SetLocalPosition(Marker(5));
    object.GetTransform().SetLocalScale(Marker(5));
    object.AddComponent<PositionSetupByResolution>(); // stock entries: zero positions
    // The parent stands at x = 10, so a local zero shows that stock entries set the local
    // position. A world position of zero would have given a local x of -10.
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3());
    object.AddComponent<ScaleSetupByResolution>(); // stock entries: zero scales
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3());

    Engine::SceneObject& custom = Engine::SceneObject::Create("custom");
    custom.GetTransform().SetLocalPosition(Marker(5));
    // The screen matches a 16 x 9 entry here too, so the unchanged marker shows that this variant
    // waits for an explicit ApplyAspectData.
    auto& layout = custom.AddComponent<PositionSetupByResolutionCustom>();
    EXPECT_EQ(custom.GetTransform().LocalPosition(), Marker(5));

    // A world position: set in the scene's space, below a moved parent.
    custom.GetTransform().SetParent(&parent.GetTransform(), false);
    layout.Aspects = {{{16, 9}, Marker(0), false}};
    layout.ApplyAspectData();
    EXPECT_EQ(custom.GetTransform().Position(), Marker(0));
    // The world x of 1 less the parent's 10.
    EXPECT_EQ(custom.GetTransform().LocalPosition(), Vector3(-9.0f, 0.0f, 0.0f));
}

TEST_F(LayoutTest, TheScreenIsThePlayersScreenSettings) {
    EXPECT_EQ(Engine::Canvas::ScreenSize(), Vector2(1024.0f, 768.0f));
    // The canvas and the player share one screen size: the value is read through the canvas above,
    // then written through it and seen by the player.
    Engine::Canvas::SetScreenSize({1280.0f, 720.0f});
    EXPECT_EQ(player.ScreenWidth(), 1280);
    EXPECT_EQ(player.ScreenHeight(), 720);
}

// The font helper reads the saved language of the hub's common settings.
class FontByLanguageTest : public HubTests::HubTest {
public:
    Engine::Player player;
    // The fonts are declared before the list that stores their addresses, and they live as long as
    // the fixture.
    Engine::Font fallback{"fallback"};
    Engine::Font first{"first"};
    Engine::Font second{"second"};
    Engine::Font third{"third"};
    // Language 3 is listed twice on purpose: the first match must win, so the third font is never
    // expected.
    std::vector<FontByLanguageHelper::Data> data{{1, &first}, {3, &second}, {3, &third}};
};

TEST_F(FontByLanguageTest, EachEnableGivesTheLabelTheFontOfTheSavedLanguage) {
    struct Case {
        int language;
        const Engine::Font* expected;
    };
    // Language 7 has no entry, and -1 is the value before any language is saved. Both must end in
    // the fallback font.
    const Case cases[] = {{1, &first}, {3, &second}, {7, &fallback}, {-1, &fallback}};
    Engine::SceneObject& object = Engine::SceneObject::Create("label");
    auto& label = object.AddComponent<Engine::TextMeshLabel>();
    auto& helper = object.AddComponent<FontByLanguageHelper>(&fallback, data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Hub().CommonSetting().LanguageId = c.language;
        // The helper is already enabled, so it has to be switched off first for the next line to
        // count as a new enable.
        helper.SetEnabled(false);
        helper.SetEnabled(true);
        EXPECT_EQ(label.GetFont(), c.expected);
    }
}

TEST_F(FontByLanguageTest, WithoutALabelNothingHappens) {
    Hub().CommonSetting().LanguageId = 1;
    Engine::SceneObject& object = Engine::SceneObject::Create("no label");
    // The helper is enabled at once on an object without a label and has to get through that
    // without failing.
    auto& helper = object.AddComponent<FontByLanguageHelper>(&fallback, data);
    // A label added later is found at the next enable.
    auto& label = object.AddComponent<Engine::TextMeshLabel>();
    // Still null, so adding a label does not by itself make the helper act, although language 1
    // has a font.
    EXPECT_EQ(label.GetFont(), nullptr);
    helper.SetEnabled(false);
    helper.SetEnabled(true);
    EXPECT_EQ(label.GetFont(), &first);
}

// A scene with a logic controller, which hosts the tasks of the task manager.
class HostedTest : public ::testing::Test {
public:
    Engine::Player player;
    // Initialised after the player, and before any helper is added, so the wait for text has a
    // host from the start.
    LogicController& controller =
        Engine::SceneObject::Create("Logic").AddComponent<LogicController>();
};

TEST_F(HostedTest, AutoSizeWaitsFrameByFrameForTextThenFitsTheRectToIt) {
    Engine::SceneObject& object = Engine::SceneObject::Create("label");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    auto& label = object.AddComponent<Engine::TextMeshLabel>();
    label.fontSize = 10.0f;
    object.AddComponent<AutoSizeTextContainer>();
    // With no text to measure, the wait has to go on for many frames and leave the rect at its
    // initial 100 x 100.
    for (int frame = 0; frame < 30; ++frame) {
        player.Step();
    }
    EXPECT_EQ(rect.Size(), Vector2(100.0f, 100.0f)); // still waiting

    label.SetText("abcd\nab");
    player.Step();
    // With a font size of 10, the width matches four characters of the longest line at 5 each, and
    // the height matches two lines at 10 each.
    EXPECT_EQ(rect.Size(), Vector2(20.0f, 20.0f));
    // This text would need a wider rect. The unchanged size shows that the wait ended with the
    // first fit.
    label.SetText("a much longer text");
    player.Step();
    EXPECT_EQ(rect.Size(), Vector2(20.0f, 20.0f)); // fitted once
}

// Covers three ways for the wait to lose its target: no label at all, the helper destroyed while
// waiting, and later the whole object destroyed.
TEST_F(HostedTest, AutoSizeWithoutLabelOrAfterItsDestructionDoesNothing) {
    Engine::SceneObject& bare = Engine::SceneObject::Create("bare");
    auto& bareRect = bare.AddComponent<Engine::RectTransform>();
    bare.AddComponent<AutoSizeTextContainer>();
    player.Step();

    Engine::SceneObject& object = Engine::SceneObject::Create("label");
    object.AddComponent<Engine::RectTransform>();
    auto& label = object.AddComponent<Engine::TextMeshLabel>();
    auto& helper = object.AddComponent<AutoSizeTextContainer>();
    player.Step();
    // The helper is still waiting for text at this point. The text set afterwards must not bring
    // the pending task back to a destroyed component.
    Engine::Object::Destroy(&helper);
    player.Step();
    label.SetText("text");
    player.Step();
    Engine::Object::Destroy(&object);
    player.Step();
    player.Step();
    // This object is never destroyed, so its rect can still be read. Without a label it keeps its
    // initial size.
    EXPECT_EQ(bareRect.Size(), Vector2(100.0f, 100.0f));
}

TEST_F(HostedTest, TheCameraHelperAnnouncesItsObjectOnEveryEnable) {
    // Clears the global registry on every way out of the test, including a failed ASSERT or an
    // exception, so the types registered here do not leak into other tests.
    struct Reset {
        ~Reset() { Engine::TypeRegistry::Global().Clear(); }
    } reset;
    RegisterEventsTypes(Engine::TypeRegistry::Global());
    ::GameApp::Messages::RegisterMessagesTypes(Engine::TypeRegistry::Global());
    GlobalEvent& bus = controller.GetSceneObject().AddComponent<GlobalEvent>();
    std::vector<Engine::SceneObject*> heard;
    using Message = ::GameApp::Messages::GUI::SetScreenSpaceCamera;
    bus.Subscribe<Message>(Engine::Delegate<void(const Message&)>(
        [&heard](const Message& message) { heard.push_back(message.Value.Get()); }));
    // Created after the subscription, because adding the helper already enables it and sends the
    // first message.
    Engine::SceneObject& camera = Engine::SceneObject::Create("camera");
    auto& helper = camera.AddComponent<ScreenSpaceCameraHelper>();
    helper.SetEnabled(false);
    helper.SetEnabled(true);
    // One message comes from adding the helper and one from switching it on again. Switching it
    // off sends none.
    EXPECT_EQ(heard, (std::vector<Engine::SceneObject*>{&camera, &camera}));
}

class Lonely : public SingletonComponent<Lonely> {};
// Shares its base, and so the stored instance, with Lonely, but cannot be cast to Lonely.
class Other : public SingletonComponent<Lonely> {};

TEST(SingletonComponent, ConstructionSetsTheInstanceAndDisposalClearsIt) {
    EXPECT_EQ(Lonely::Instance(), nullptr);
    Lonely first;
    // The creation hook is called by hand, since these objects stand on the stack and no scene
    // object adds them.
    first.Constructor();
    EXPECT_EQ(Lonely::Instance(), &first);
    {
        // Takes the place over from the first while that one is still alive. The end of this block
        // destroys it and empties the place, and the first does not come back by itself.
        Lonely second;
        second.Constructor();
        EXPECT_EQ(Lonely::Instance(), &second);
    }
    EXPECT_EQ(Lonely::Instance(), nullptr); // the later one is gone
    // Stored again so that the next step has an instance to overwrite.
    first.Constructor();
    Other other; // of the same type argument but not a Lonely
    // Replaces the stored instance with null, not with itself and not leaving the first in place,
    // because it is no Lonely.
    other.Constructor();
    EXPECT_EQ(Lonely::Instance(), nullptr);
    first.Constructor();
    // An explicit disposal of the stored object clears the place just as its destruction does.
    first.Dispose();
    EXPECT_EQ(Lonely::Instance(), nullptr);
}

} // namespace
} // namespace Quelmar
