/*
 * Raises the catalogue's messages and checks which constructor was chosen and what it set. A
 * message is raised through its static Call, either from loose arguments, whose number and types
 * select the constructor at run time, or from a message already built in C++. The fixture
 * registers the types in the global registry and puts an event bus on a scene object; Delivered
 * subscribes to one message type, raises it and hands back a copy. The larger tests are tables
 * whose rows hide the message type behind a std::function, so that one loop can run them all.
 */
#include "app/Core/Messages/AnalyticsMessages.h"
#include "app/Core/Messages/AppMessages.h"
#include "app/Core/Messages/GameMessages.h"
#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Settings/SettingsTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/MessageConstructorError.h"
#include "runtime/Utility/LibraryNames.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace GameApp::Messages {
namespace {

using Engine::Value;

// Clears the registry from a destructor, so that it happens after the members declared later in
// the fixture are gone.
struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

// Each test gets its own player, host and bus, while the type registry is shared by the whole
// process and has to be emptied between tests.
class MessagesTest : public ::testing::Test {
public:
    MessagesTest() {
        Quelmar::RegisterEventsTypes(Engine::TypeRegistry::Global());
        RegisterMessagesTypes(Engine::TypeRegistry::Global());
    }

    // Raises `M` with `raise` and returns a copy of what the bus delivered (nothing when the
    // raise threw or reached no one).
    template <class M>
    std::optional<M> Delivered(const std::function<void()>& raise) {
        std::optional<M> delivered;
        // The handler copies the message, because the reference it gets is not kept beyond the
        // call. If one raise delivered several messages, the last would remain.
        Engine::Delegate<void(const M&)> handler(
            [&delivered](const M& message) { delivered.emplace(message); });
        bus.Subscribe<M>(handler);
        try {
            raise();
        } catch (...) {
            // The handler writes to a local of this method, so it must leave the bus on the
            // throwing path too before the exception goes on to the test.
            bus.Unsubscribe<M>(handler);
            throw;
        }
        bus.Unsubscribe<M>(handler);
        // Still empty when the raise reached no one, which callers test with has_value before
        // reading.
        return delivered;
    }

    // Declared first and so destroyed last: the bus, the host and the player go before the
    // registry is cleared.
    RegistryReset reset;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    // Added to `host`, so it must stay declared after it.
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
};

// One window message: its stored name, the arguments of one of its short forms, and the same
// form built in C++ with (opened, closed) appended.
struct WindowCase {
    const char* name;
    // The function is given the stored name again as an argument, so the same text serves for the
    // registry lookup and for the trace of a failure.
    std::function<void(MessagesTest&, const char*)> check;
};

// `M` is named by the caller and `Make` is deduced from the lambda. `makeLong` receives the two
// window callbacks and returns a shared message with them in its last two places.
template <class M, class Make>
WindowCase Window(const char* name, std::vector<Value> arguments, Make makeLong) {
    // Both are captured by value, because the check runs long after this function's parameters are
    // gone.
    return {name, [arguments, makeLong](MessagesTest& test, const char* stored) {
                // Shows that the type can be found under its stored name, apart from whether it
                // can be raised.
                EXPECT_NE(Engine::TypeRegistry::Global().Find(Quelmar::GAME_LIBRARY_STR, stored),
                          nullptr);
                int opened = 0;
                int closed = 0;
                Callback onOpened([&opened] { ++opened; });
                Callback onClosed([&closed] { ++closed; });

                // The first form leaves the window callbacks out, and both must then be empty
                // instead of holding some default.
                auto shortForm = test.Delivered<M>([&] { M::Call(arguments); });
                // A failed assertion leaves only this lambda, so the loop goes on to the next
                // window.
                ASSERT_TRUE(shortForm.has_value()) << "short argument array";
                EXPECT_TRUE(shortForm->Opened.IsEmpty());
                EXPECT_TRUE(shortForm->Closed.IsEmpty());

                std::vector<Value> withWindow = arguments;
                // The two callbacks go at the end, opened before closed. For ShowAlert the array
                // grows from {text} to {text, opened, closed}, which has to select a longer
                // constructor.
                withWindow.push_back(Value::From(onOpened));
                withWindow.push_back(Value::From(onClosed));
                auto longForm = test.Delivered<M>([&] { M::Call(withWindow); });
                ASSERT_TRUE(longForm.has_value()) << "argument array with opened and closed";
                // Called on the delivered copy, so the counters also show that copying a message
                // keeps its callbacks working.
                longForm->Opened();
                longForm->Closed();
                EXPECT_EQ(opened, 1);
                EXPECT_EQ(closed, 1);

                // This form passes a finished message, so no constructor has to be chosen from an
                // array.
                auto typed = test.Delivered<M>([&] { M::Call(makeLong(onOpened, onClosed)); });
                ASSERT_TRUE(typed.has_value()) << "typed message";
                // Comparing the callbacks themselves shows that each one arrived in its own place
                // and that the two were not swapped.
                EXPECT_TRUE(typed->Opened == onOpened);
                EXPECT_TRUE(typed->Closed == onClosed);
            }};
}

TEST_F(MessagesTest, EveryWindowMessageIsRaisedFromArraysWithAndWithoutItsWindowCallbacks) {
    // Empty bodies will do, since these callbacks only fill a parameter of the right type and the
    // checks do not look at their calls.
    const CallbackOf<bool> result([](bool) {});
    const CallbackOf<bool, bool> answer([](bool, bool) {});
    const Value text = Value::From(std::string("tag"));
    namespace G = GUI;
    // Within a row, the array and the C++ message need not carry the same values, because only the
    // window callbacks are compared. The dialog row, for example, passes "tag" with a kind in its
    // array but "q" without a kind in C++.
    const WindowCase cases[] = {
        Window<G::ShowAlert>(
            "GameApp.Messages.GUI.ShowAlert", {text},
            [](Callback o, Callback c) { return std::make_shared<G::ShowAlert>("tag", o, c); }),
        Window<G::ShowRate>("GameApp.Messages.GUI.ShowRate", {Value(true), Value::From(result)},
                            [result](Callback o, Callback c) {
                                // `result` is captured by value, as the lambda is stored in the
                                // row and called later.
                                return std::make_shared<G::ShowRate>(true, result, o, c);
                            }),
        Window<G::ShowAnotherGames>(
            "GameApp.Messages.GUI.ShowAnotherGames", {},
            [](Callback o, Callback c) { return std::make_shared<G::ShowAnotherGames>(o, c); }),
        Window<G::ShowDialog>(
            "GameApp.Messages.GUI.ShowDialog",
            {Value::From(DialogTypeEnum::Yes), text, Value(false), Value::From(answer)},
            [answer](Callback o, Callback c) {
                // Leaves out the dialog kind, so this is a different constructor from the array's,
                // which starts with DialogTypeEnum::Yes.
                return std::make_shared<G::ShowDialog>("q", false, answer, o, c);
            }),
        Window<G::ShowNativeShareWindow>("GameApp.Messages.GUI.ShowNativeShareWindow", {},
                                         [](Callback o, Callback c) {
                                             return std::make_shared<G::ShowNativeShareWindow>(o,
                                                                                               c);
                                         }),
        Window<ParentalControl::Pass>(
            "GameApp.Messages.ParentalControl.Pass",
            {Value::From(ParentalControl::LocationEnum::OtherGames), Value::From(result)},
            [result](Callback o, Callback c) {
                // The location differs from the one in the array above, which has no effect on the
                // check.
                return std::make_shared<ParentalControl::Pass>(
                    ParentalControl::LocationEnum::Settings, result, o, c);
            }),
        Window<G::ShowCarsScreen>(
            "GameApp.Messages.GUI.ShowCarsScreen", {Value(4)},
            [](Callback o, Callback c) { return std::make_shared<G::ShowCarsScreen>(4, o, c); }),
        Window<G::ShowTracksWindow>(
            "GameApp.Messages.GUI.ShowTracksWindow", {Value(2)},
            [](Callback o, Callback c) { return std::make_shared<G::ShowTracksWindow>(2, o, c); }),
        Window<G::ShowPuzzlesScreen>("GameApp.Messages.GUI.ShowPuzzlesScreen",
                                     {Value::From(G::CallScreenSourceEnum::FromGamePlay)},
                                     [](Callback o, Callback c) {
                                         return std::make_shared<G::ShowPuzzlesScreen>(
                                             G::CallScreenSourceEnum::FromGamePlay, o, c);
                                     }),
        Window<G::ShowSettingsScreen>(
            "GameApp.Messages.GUI.ShowSettingsScreen", {},
            [](Callback o, Callback c) { return std::make_shared<G::ShowSettingsScreen>(o, c); }),
        Window<G::ShowRewardCompleteWindow>(
            "GameApp.Messages.GUI.ShowRewardCompleteWindow", {Value::From(result)},
            [result](Callback o, Callback c) {
                return std::make_shared<G::ShowRewardCompleteWindow>(result, o, c);
            }),
        Window<G::ShowLanguagesWindow>(
            "GameApp.Messages.GUI.ShowLanguagesWindow", {},
            [](Callback o, Callback c) { return std::make_shared<G::ShowLanguagesWindow>(o, c); }),
        Window<G::ShowAutorsWindow>(
            "GameApp.Messages.GUI.ShowAutorsWindow", {},
            [](Callback o, Callback c) { return std::make_shared<G::ShowAutorsWindow>(o, c); }),
        Window<G::ShowHelpWindow>(
            "GameApp.Messages.GUI.ShowHelpWindow", {},
            [](Callback o, Callback c) { return std::make_shared<G::ShowHelpWindow>(o, c); }),
        Window<G::ShowAgeWindow>(
            "GameApp.Messages.GUI.ShowAgeWindow", {},
            [](Callback o, Callback c) { return std::make_shared<G::ShowAgeWindow>(o, c); }),
        Window<GamePlay::GUI::RewardWindow>("GameApp.Messages.GamePlay.GUI.RewardWindow",
                                            {Value(), Value(), Value(true), Value(1), Value(3)},
                                            [](Callback o, Callback c) {
                                                // The two null pointers match the two empty values
                                                // that open the array. The remaining true, 1 and 3
                                                // are typed in both forms.
                                                return std::make_shared<
                                                    GamePlay::GUI::RewardWindow>(nullptr, nullptr,
                                                                                 true, 1, 3, o, c);
                                            }),
    };
    for (const WindowCase& window : cases) {
        // Puts the message name on failures reported from inside the shared lambda, which would
        // otherwise look the same for every row.
        SCOPED_TRACE(window.name);
        window.check(*this, window.name);
    }
}

// Built means that exactly one constructor could be chosen, Ambiguous that several fit equally,
// and Missing that none fits.
enum class Outcome { Built, Ambiguous, Missing };

struct OverloadCase {
    const char* name;
    // Raises directly and not through Delivered, so no handler is subscribed. The errors are
    // expected all the same, which means the constructor is chosen even when no one listens.
    std::function<void()> raise;
    Outcome outcome;
};

// Null fits every parameter, so the overloads of one length are told apart only by typed
// arguments; these are the catalogue's overloads where that matters.
TEST_F(MessagesTest, NullArgumentsAreAmbiguousExactlyWhereOverloadsShareALength) {
    // A default value is the null argument; passed alone to ShowCarsScreen it could be the
    // position or the call source.
    const Value none;
    // Typed, but both CheckMobile forms take it, so it cannot settle the choice when the
    // permission beside it is null.
    const Value callback = Value::From(CallbackOf<bool>([](bool) {}));
    // The rows mostly come in pairs, a null call that cannot be decided and the same message with
    // a typed argument that can. Call(none) on the cars screen is ambiguous, while Call(3) can
    // only be a position. ShowMainScreen accepts a null because it has a single form of that
    // length. The last two rows fail for the opposite reason: an int does not turn into an
    // enumeration, and Check has no form without arguments.
    const OverloadCase cases[] = {
        {"cars screen: position or call source", [&] { GUI::ShowCarsScreen::Call(none); },
         Outcome::Ambiguous},
        {"cars screen: (position, source) or (opened, closed)",
         [&] { GUI::ShowCarsScreen::Call(none, none); }, Outcome::Ambiguous},
        {"cars screen: typed position", [] { GUI::ShowCarsScreen::Call(3); }, Outcome::Built},
        {"loading: done or progress", [&] { ExternalResources::Loading::Call(none); },
         Outcome::Ambiguous},
        {"loading: typed progress", [] { ExternalResources::Loading::Call(0.5f); }, Outcome::Built},
        {"check mobile: either platform's permission",
         [&] { Permission::CheckMobile::Call(none, callback); }, Outcome::Ambiguous},
        {"check mobile: typed android permission",
         [&] {
             // The enumeration's own type separates this form from the one that takes a media
             // kind.
             Permission::CheckMobile::Call(Value::From(AndroidPermission::RECORD_AUDIO), callback);
         },
         Outcome::Built},
        {"ads result: (result, type) or (amount, name)", [&] { Ads::Result::Call(none, none); },
         Outcome::Ambiguous},
        {"ads result: typed reward", [] { Ads::Result::Call(2.0, std::string("coins")); },
         Outcome::Built},
        {"main screen: one one-argument form", [&] { GUI::ShowMainScreen::Call(none); },
         Outcome::Built},
        {"an int is no call source", [] { GUI::ShowPuzzlesScreen::Call(Value(1)); },
         Outcome::Missing},
        {"no parameterless form", [] { Network::Check::Call(); }, Outcome::Missing},
    };
    for (const OverloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no default branch, so an outcome added to the enumeration needs its own case
        // here or its rows would check nothing.
        switch (c.outcome) {
        case Outcome::Built:
            EXPECT_NO_THROW(c.raise());
            break;
        // The exact error type matters: a row that fails as Missing where Ambiguous is expected
        // does not pass.
        case Outcome::Ambiguous:
            EXPECT_THROW(c.raise(), Quelmar::AmbiguousConstructorError);
            break;
        case Outcome::Missing:
            EXPECT_THROW(c.raise(), Quelmar::MissingConstructorError);
            break;
        }
    }
}

struct BehaviourCase {
    const char* name;
    // Takes the fixture as an argument because raising needs its bus, and gives false when the
    // message is absent or its fields are wrong.
    std::function<bool(MessagesTest&)> holds;
};

template <class M>
std::function<bool(MessagesTest&)> Built(std::vector<Value> arguments,
                                         std::function<bool(const M&)> holds) {
    // Arguments and predicate are copied into the returned function, since it runs only after the
    // table has been built.
    return [arguments, holds](MessagesTest& test) {
        auto message = test.Delivered<M>([&] { M::Call(arguments); });
        // The order protects the dereference: an undelivered message gives false before `holds` is
        // asked.
        return message.has_value() && holds(*message);
    };
}

// The rows look mainly at fields that the arguments do not mention, which is where a constructor's
// defaults show.
TEST_F(MessagesTest, ConstructorsSetTheirDefaultsAndFixedFields) {
    using Source = GUI::CallScreenSourceEnum;
    // Deliberately a different value from the cars screen's default, FromMainScreen, so a
    // constructor that ignored the argument would be noticed.
    const Value source = Value::From(Source::FromOtherScreen);
    const Value text = Value::From(std::string("x"));
    const BehaviourCase cases[] =
        {
            {"cars screen without arguments",
             Built<GUI::ShowCarsScreen>({},
                                        [](const auto& m) {
                                            // With no arguments both fields are defaults: -1 for
                                            // no position, and the main screen as the source.
                                            return m.PositionId == -1 &&
                                                   m.CallSource == Source::FromMainScreen;
                                        })},
            {"cars screen with a call source keeps position -1",
             Built<GUI::ShowCarsScreen>({source},
                                        [](const auto& m) {
                                            // A single enumeration argument selects the source
                                            // form, so the position stays at -1.
                                            return m.PositionId == -1 &&
                                                   m.CallSource == Source::FromOtherScreen;
                                        })},
            {"cars screen with a position keeps the main-screen source",
             Built<GUI::ShowCarsScreen>({Value(7)},
                                        [](const auto& m) {
                                            // A single int selects the position form instead, so 7
                                            // lands in PositionId and the source keeps its
                                            // default.
                                            return m.PositionId == 7 &&
                                                   m.CallSource == Source::FromMainScreen;
                                        })},
            {"main screen without arguments comes from start",
             Built<GUI::ShowMainScreen>(
                 {}, [](const auto& m) { return m.CallSource == Source::FromStart; })},
            {"tracks window defaults to the main screen",
             Built<GUI::ShowTracksWindow>({Value(5)},
                                          [](const auto& m) {
                                              // The 5 is the selected car, and the source comes
                                              // from the constructor, as no argument names one.
                                              return m.SelectedCar == 5 &&
                                                     m.CallSource == Source::FromMainScreen;
                                          })},
            {"start with a vehicle only has no track",
             Built<GamePlay::Start>({Value(3)},
                                    [](const auto& m) { return m.CarId == 3 && m.TrackId == -1; })},
            {"building complete without a stopwatch",
             Built<GamePlay::Building::Complete>(
                 {}, [](const auto& m) { return m.MeasuringTime == nullptr; })},
            {"dialog without a kind asks yes or no",
             Built<GUI::ShowDialog>({text, Value(true), Value()},
                                    [](const auto& m) {
                                        // The arguments are the question, the flag and a null
                                        // callback. No kind is among them, so YesNo is the
                                        // constructor's choice, while the true flag shows up as
                                        // DontAskEnable.
                                        return m.Dialog == DialogTypeEnum::YesNo &&
                                               m.Question == "x" && m.DontAskEnable;
                                    })},
            {"a reward result", Built<Ads::Result>({Value(2.5), text},
                                                   [](const auto& m) {
                                                       // A number with a text selects the amount and name
                                                       // form. That form sets both enumerations itself, so
                                                       // 2.5 and "x" are the only values that come from the
                                                       // caller.
                                                       return m.ResultType ==
                                                                  AdsResultEnum::RewardResult &&
                                                              m.AdsType == AdsTypeEnum::REWARDED &&
                                                              m.Amount == 2.5 && m.Name == "x";
                                                   })},
            {"an opening result from metadata",
             Built<Ads::Result>({Value::From(std::make_shared<Engine::ValueList>())},
                                [](const auto& m) {
                                    // The list's type alone selects the metadata form, which fixes
                                    // the result as Opening and the kind as INTERSTITIAL. An empty
                                    // list counts as metadata, because only a null pointer would
                                    // mean none.
                                    return m.ResultType == AdsResultEnum::Opening &&
                                           m.AdsType == AdsTypeEnum::INTERSTITIAL &&
                                           m.MetaData != nullptr;
                                })},
            {"loading started", Built<ExternalResources::Loading>(
                                    {}, [](const auto& m) { return m.IsStart && !m.IsDone; })},
            {"loading done",
             Built<ExternalResources::Loading>(
                 {Value(true)}, [](const auto& m) { return !m.IsStart && m.IsDone; })},
            {"loading progress is neither start nor done",
             Built<ExternalResources::Loading>(
                 {Value(0.25f)},
                 [](const auto& m) { return !m.IsStart && !m.IsDone && m.Progress == 0.25f; })},
            {"localization uses the common language id by default",
             Built<Localization::SetLocalization>(
                 {Value()}, [](const auto& m) { return m.UseCommomLanguageId; })},
            {"check mobile with a media kind is the other platform's form",
             Built<Permission::CheckMobile>(
                 {Value::From(Engine::MediaAuthorizationKind::Microphone), Value()},
                 [](const auto& m) {
                     // The media kind fills the Apple side and the Google side gets INTERNET, so a
                     // receiver always finds a value in both fields and cannot tell from
                     // GooglePermission alone which form was used.
                     return m.ApplePermission == Engine::MediaAuthorizationKind::Microphone &&
                            m.GooglePermission == AndroidPermission::INTERNET;
                 })},
            {"network lost without a callback",
             Built<Network::Lost>({}, [](const auto& m) { return m.Callback.IsEmpty(); })},
            {"position loaded without a reason",
             Built<Analytics::PositionLoaded>(
                 {Value(4), Value(true)},
                 [](const auto& m) { return m.Id == 4 && m.IsCar && m.FailedReason.empty(); })},
            {"promo tool without data",
             Built<Analytics::PromoToolUsed>({Value::From(PromotionalToolEnum::OTG)},
                                             [](const auto& m) {
                                                 // Data left out arrives as an empty container, so a
                                                 // receiver can go through it without a special case.
                                                 return m.Tool == PromotionalToolEnum::OTG &&
                                                        m.Data.empty();
                                             })},
            {"meta unlocked short form is incomplete",
             Built<Analytics::MetaUnlocked>({Value(1), Value(false)},
                                            [](const auto& m) { return !m.Complete; })},
            {"intro finished short form is no first launch",
             Built<Analytics::IntroFinished>(
                 {Value(true)}, [](const auto& m) { return m.Skipped && !m.FirstLaunch; })},
            {"share button location is its own enumeration",
             Built<Analytics::ShareButtonClicked>(
                 {Value::From(Analytics::ShareButtonClicked::LocationEnum::Rating)},
                 [](const auto& m) {
                     // This LocationEnum is nested in the message and is a different type from
                     // ParentalControl::LocationEnum, so one cannot be passed for the other.
                     return m.Location == Analytics::ShareButtonClicked::LocationEnum::Rating;
                 })},
            {"car selected carries the availability",
             Built<Analytics::CarSelected>(
                 {Value(9), Value::From(PlatformBase::AvailabilityEnum::Reward), Value(true)},
                 [](const auto& m) {
                     // All three fields come straight from the arguments, so this row checks their
                     // order and conversion and not a default.
                     return m.CarId == 9 &&
                            m.Awailability == PlatformBase::AvailabilityEnum::Reward && m.Loaded;
                 })},
            {"speed change kind",
             Built<GamePlay::Interactive::Car::ChangeSpeed>(
                 {Value::From(GamePlay::Interactive::Car::ChangeSpeedTypeEnum::RestoreToMax)},
                 [](const auto& m) {
                     // The enumeration belongs to the Car namespace and not to the message, and
                     // its value must come through the array unchanged.
                     return m.ChangeType ==
                            GamePlay::Interactive::Car::ChangeSpeedTypeEnum::RestoreToMax;
                 })},
            {"a stopwatch travels to the receiver",
             Built<Analytics::LevelFinished>(
                 {Value::From(std::make_shared<Engine::Stopwatch>()), Value(2.0f)},
                 [](const auto& m) { return m.MeasuringTime != nullptr && m.Score == 2.0f; })},
        };
    for (const BehaviourCase& c : cases) {
        // A wrong field only marks its row as failed and the loop goes on, but an exception from
        // choosing a constructor passes through Delivered and ends the test.
        EXPECT_TRUE(c.holds(*this)) << c.name;
    }
}

TEST_F(MessagesTest, AMessageWithoutSubscribersIsDroppedSilently) {
    // Created after the fixture, so it holds only what is logged from here on.
    Engine::LogCapture log;
    bool called = false;
    // The bus exists here but has no handler for this message. The request must then vanish
    // without its callback being answered, so a sender cannot count on getting a reply.
    UseMobileRequest::Call(Value::From(CallbackOf<bool>([&called](bool) { called = true; })));
    Setting::RemoteSettingUpdated::Call(std::string("Speed"));
    EXPECT_FALSE(called);
    // Covers both calls, and every kind of entry, not only errors.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MessagesTest, EnumerationsAreRegisteredUnderTheirStoredNames) {
    // The fixture's constructor has already filled this registry, so the test only looks names up.
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    for (const char* name :
         {"GameApp.Messages.GUI.CallScreenSourceEnum",
          "GameApp.Messages.ParentalControl.LocationEnum",
          "GameApp.Messages.GamePlay.GasStation.TutorialPhase",
          "GameApp.Messages.GamePlay.Interactive.Car.ChangeSpeedTypeEnum",
          "GameApp.Messages.Analytics.ShareButtonClicked+LocationEnum", "GameApp.AndroidPermission",
          "AdsTypeEnum", "AdsResultEnum", "PromotionalToolEnum", "DialogTypeEnum", "FadeTypeEnum",
          "InteractiveTypeEnum", "InterludeTypeEnum", "PlatformBase.AvailabilityEnum"}) {
        // The names follow no single pattern: some carry a namespace, some are bare, and the
        // enumeration nested in a message is joined with a plus sign instead of a dot. They must
        // be matched letter for letter.
        EXPECT_NE(registry.Find(Quelmar::GAME_LIBRARY_STR, name), nullptr) << name;
    }
    // Registering the catalogue again after another folder took a shared enumeration is fine.
    Engine::TypeRegistry other;
    // Uses a registry of its own, so the global one is left as the fixture filled it. The
    // enumeration is taken first, with an empty description, to create the clash.
    other.Register<AdsTypeEnum>("Game", "AdsTypeEnum", [](Engine::TypeBuilder<AdsTypeEnum>&) {});
    Quelmar::RegisterEventsTypes(other);
    // Registering the catalogue must step over the enumeration that is already there instead of
    // throwing, so the folders that share it do not depend on which comes first.
    EXPECT_NO_THROW(RegisterMessagesTypes(other));
}

} // namespace
} // namespace GameApp::Messages
