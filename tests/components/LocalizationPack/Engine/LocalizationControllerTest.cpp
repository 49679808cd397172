/*
 * Drives the localization controller without stored graphs: tests declare tags, add resources or
 * set a language, and compare what subscribed handlers wrote into a shared trace. The fixture also
 * subscribes to the LanguageChanged event and notes it in the same trace, so handler calls and the
 * announcement can be checked as one sequence. Later tests cover the two definition records, which
 * subscribe on behalf of their owner. The last one reads a stored set from JSON with a registry of
 * its own.
 */
#include "components/LocalizationPack/Engine/LocalizationController.h"

#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "components/LocalizationPack/Engine/LocalizationTypes.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "components/LocalizationPack/Engine/LocalizedText.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Logic/Controller/LogicController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::Value;
using Type = LocalizationResourceType;
using Trace = std::vector<std::string>;

class LocalizationControllerTest : public ::testing::Test {
protected:
    LocalizationControllerTest() {
        // Runs after the members below are initialised, so the trace exists before an event can
        // reach it.
        GlobalEvent::Instance()->Subscribe<LocalizationController::LanguageChanged>(
            [this](const LocalizationController::LanguageChanged&) {
                trace.push_back("LanguageChanged");
            });
    }

    // A handler that writes "<name>: <text>" for texts, "<name>: null" for null.
    LocalizationController::Handler Writer(std::string name) {
        // The name is captured by value because the handler is called long after Writer has
        // returned. A value that is not null is read as LocalizedText, so this handler fits tags
        // declared as Text, or tags that deliver null.
        return [this, name](const Value& resource) {
            if (resource.IsNull()) {
                trace.push_back(name + ": null");
            } else {
                trace.push_back(name + ": " + resource.As<LocalizedText>().Text);
            }
        };
    }

    static LanguageData Texts(std::string language,
                              std::vector<std::pair<std::string, std::string>> texts) {
        LanguageData data(std::move(language));
        // Rows are added in the given order and repeats are kept, which the duplicate test relies
        // on: {"a", "first"}, {"a", "second"} gives two resources for one tag.
        for (auto& [tag, text] : texts) {
            data.Resources.emplace_back(tag, text);
        }
        return data;
    }

    Engine::LogCapture log;
    Engine::Player player;
    // Members initialise in this order, so the player exists before the scene object is created,
    // and the singleton is asked for only once a LogicController is there.
    LogicController& logic = Engine::SceneObject::Create("Logic").AddComponent<LogicController>();
    LocalizationController& controller = *LocalizationController::Instance();
    Trace trace;
};

TEST_F(LocalizationControllerTest, IsAHostedSingletonOnTheControllersObject) {
    EXPECT_EQ(&controller.GetSceneObject(), &logic.GetSceneObject());
    EXPECT_EQ(LocalizationController::Instance(), &controller);
    // The flag follows AddTags: it is false on a new controller and true after a single tag.
    EXPECT_FALSE(controller.TagsWasSet());
    controller.AddTags({LocalizationTagParameter("title", Type::Text)});
    EXPECT_TRUE(controller.TagsWasSet());
}

TEST_F(LocalizationControllerTest,
       SetLanguageUpdatesSubscribersInTagAndSubscriptionOrderBeforeAnnouncing) {
    controller.AddTags(
        {LocalizationTagParameter("a", Type::Text), LocalizationTagParameter("b", Type::Text)});
    controller.SubscribeTag("b", Writer("b1"));
    controller.SubscribeTag("a", Writer("a1"));
    controller.SubscribeTag("b", Writer("b2"));
    EXPECT_TRUE(trace.empty()); // subscribing calls nothing

    controller.SetLanguage(Texts("English", {{"a", "Apple"}, {"b", "Boat"}}));
    // Tags go in the order of their first subscription, not in the order they were declared. Here
    // b was subscribed first, so b1 and b2 run before a1, although a1 was subscribed between them
    // and a was declared before b. Within one tag the handlers keep their subscription order, and
    // the event comes last, when the handlers have already run.
    EXPECT_EQ(trace, (Trace{"b1: Boat", "b2: Boat", "a1: Apple", "LanguageChanged"}));

    trace.clear();
    controller.SetLanguage(Texts("Deutsch", {{"a", "Apfel"}, {"b", "Boot"}}));
    EXPECT_EQ(trace, (Trace{"b1: Boot", "b2: Boot", "a1: Apfel", "LanguageChanged"}));
    // A direct read returns the new language's text too, so the second set replaced the first.
    EXPECT_EQ(controller.GetResourceByTag("a").As<LocalizedText>().Text, "Apfel");
}

TEST_F(LocalizationControllerTest,
       AHandlerSubscribedTwiceIsCalledTwiceAndOneUnsubscribeRemovesOne) {
    controller.AddTags({LocalizationTagParameter("a", Type::Text)});
    controller.AddResources({LocalizationResource("a", "Apple")});
    // Kept in a variable so that UnsubscribeTag is given the same handler that was subscribed.
    const LocalizationController::Handler handler = Writer("h");
    controller.SubscribeTag("a", handler);
    controller.SubscribeTag("a", handler);
    controller.UpdateLocalizeResources();
    // No "LanguageChanged" line here: UpdateLocalizeResources pushes the current resources to the
    // handlers but does not announce a change.
    EXPECT_EQ(trace, (Trace{"h: Apple", "h: Apple"}));

    trace.clear();
    controller.UnsubscribeTag("a", handler);
    // A tag without subscriptions is accepted quietly and leaves those of "a" alone, so one call
    // per push remains.
    controller.UnsubscribeTag("missing", handler);
    controller.UpdateLocalizeResources();
    EXPECT_EQ(trace, (Trace{"h: Apple"}));
}

TEST_F(LocalizationControllerTest, UndeclaredTagsReceiveNullAndClearDropsEverySubscription) {
    controller.AddTags({LocalizationTagParameter("a", Type::Text)});
    // "x" gets a resource but no declaration. Without a declared type the resource is not
    // delivered, and its subscriber receives null.
    controller.AddResources({LocalizationResource("a", "Apple"), LocalizationResource("x", "X")});
    controller.SubscribeTag("x", Writer("x"));
    controller.SubscribeTag("a", Writer("a"));
    controller.UpdateLocalizeResources();
    // The second push repeats the first exactly: null is sent again, and receiving it does not end
    // a subscription.
    controller.UpdateLocalizeResources();
    EXPECT_EQ(trace, (Trace{"x: null", "a: Apple", "x: null", "a: Apple"}));

    trace.clear();
    controller.Clear();
    EXPECT_FALSE(controller.TagsWasSet());
    EXPECT_TRUE(controller.GetResourceByTag("a").IsNull());
    // The trace stays empty instead of showing "a: null" and "x: null", which proves that the
    // subscriptions themselves are gone and not just the tags and resources.
    controller.UpdateLocalizeResources();
    EXPECT_TRUE(trace.empty());
}

TEST_F(LocalizationControllerTest, ResourcesAreReadByTheDeclaredTypeOfTheirTag) {
    Engine::SceneObject& font = Engine::SceneObject::Create("Font");
    Engine::SceneObject& sprite = Engine::SceneObject::Create("Sprite");
    Engine::SceneObject& asset = Engine::SceneObject::Create("Asset");
    Engine::Texture2D texture("Texture", 1, 1);
    Engine::AudioClip clip("Clip", 1, 8000, {0.0f});
    // Every resource carries every field: only the declared type's counts.
    const auto full = [&](std::string tag) {
        return LocalizationResource(std::move(tag), "text", &font, &sprite, &texture, &clip,
                                    &asset);
    };
    // "noText" and "noImage" are declared but get no resource below, while "undeclared" gets a
    // resource but no declaration, so both kinds of mismatch are covered.
    controller.AddTags({LocalizationTagParameter("text", Type::Text),
                        LocalizationTagParameter("plain", Type::Text),
                        LocalizationTagParameter("image", Type::Image),
                        LocalizationTagParameter("texture", Type::Texture),
                        LocalizationTagParameter("audio", Type::Audio),
                        LocalizationTagParameter("asset", Type::Asset),
                        LocalizationTagParameter("noText", Type::Text),
                        LocalizationTagParameter("noImage", Type::Image)});
    controller.AddResources({full("text"), LocalizationResource("plain", "no font"), full("image"),
                             full("texture"), full("audio"), full("asset"), full("undeclared")});

    struct Case {
        const char* tag;
        Value expected;
    };
    // A missing resource reads differently by type: a Text tag yields an empty LocalizedText, so a
    // reader can still take it as text, while an Image tag yields a null value. "plain" shows that
    // a text without a font is still a valid pair.
    const Case cases[] = {
        {"text", Value::From(LocalizedText{"text", &font})},
        {"plain", Value::From(LocalizedText{"no font", {}})},
        {"image", Value::From(&sprite)},
        {"texture", Value::From(&texture)},
        {"audio", Value::From(&clip)},
        {"asset", Value::From(&asset)},
        {"undeclared", Value()},
        {"noText", Value::From(LocalizedText{})},
        {"noImage", Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(controller.GetResourceByTag(c.tag), c.expected);
    }
}

TEST_F(LocalizationControllerTest, DuplicatesAreLoggedAndSkippedAndTheLanguageStillApplies) {
    controller.AddTags({LocalizationTagParameter("a", Type::Text),
                        LocalizationTagParameter("a", Type::Image),
                        LocalizationTagParameter("b", Type::Text)});
    controller.SubscribeTag("a", Writer("a"));
    controller.SubscribeTag("b", Writer("b"));
    // The first entry wins both times: "a" stays a Text tag despite the later Image declaration,
    // and "first" is kept over "second". The duplicate does not stop the rest, so "b" still gets
    // its text and the event still follows.
    controller.SetLanguage(Texts("English", {{"a", "first"}, {"a", "second"}, {"b", "Boat"}}));

    EXPECT_EQ(trace, (Trace{"a: first", "b: Boat", "LanguageChanged"}));
    // The tag error comes from AddTags and the resource error from SetLanguage, hence this order.
    EXPECT_EQ(log.Texts(Engine::LogType::Error),
              (Trace{"[LocalizationController]: duplicate tag [a]",
                     "[LocalizationController]: duplicate resource for tag [a]"}));
}

TEST_F(LocalizationControllerTest, TagDefinitionSubscribesItsKeptHandlerAndLabelsItself) {
    controller.AddTags({LocalizationTagParameter("title", Type::Text)});
    LocalizationTagDefinition definition;
    definition.Tag = "title";
    // Differs on purpose from the controller's declaration of "title". The label shows the
    // definition's own type, while delivery follows the type declared in the controller, so the
    // handler below still receives a text.
    definition.ResourceType = Type::Audio;
    EXPECT_EQ(definition.GetInfo(),
              (std::pair<std::string, std::string>{"Resource", "[Audio] title"}));

    definition.Subscribe(Writer("definition"));
    controller.SetLanguage(Texts("English", {{"title", "Hello"}}));
    // Takes no handler: the definition has to remember the one it subscribed. The second language
    // then leaves only the event in the trace.
    definition.Unsubscribe();
    controller.SetLanguage(Texts("English", {{"title", "Again"}}));
    EXPECT_EQ(trace, (Trace{"definition: Hello", "LanguageChanged", "LanguageChanged"}));
}

TEST_F(LocalizationControllerTest, ResourceDefinitionSubscribesOnlyWhenUsed) {
    controller.AddTags({LocalizationTagParameter("title", Type::Text)});
    controller.AddResources({LocalizationResource("title", "Hello")});
    // IsUsed is left at its default here, and that default has to keep the record from
    // subscribing.
    LocalizedResourceDefinition unused(Type::Image);
    unused.Tag = "title";
    EXPECT_EQ(unused.ResourceType(), Type::Image);
    EXPECT_EQ(unused.GetInfo(), (std::pair<std::string, std::string>{"Tag", "title"}));
    unused.Subsribe(Writer("unused"));
    // Unsubscribing without a subscription has to be harmless, since an owner may call it whether
    // or not the record is used.
    unused.Unsubscribe();

    LocalizedResourceDefinition used(Type::Text);
    used.Tag = "title";
    used.IsUsed = true;
    used.Subsribe(Writer("used"));
    controller.UpdateLocalizeResources();
    used.Unsubscribe();
    controller.UpdateLocalizeResources();
    // One line proves two things: "unused" was never called, and the push after Unsubscribe no
    // longer reached "used".
    EXPECT_EQ(trace, (Trace{"used: Hello"}));
}

TEST(LocalizationDataTest, AssetsReadTheirStoredFields) {
    Engine::TypeRegistry registry;
    RegisterLocalizationTypes(registry);
    LocalizationData data("Menu");
    // Returns the list of problems met while filling the object, so an empty list means that the
    // stored fields were accepted. The underscored keys are the stored names of values that the
    // code reads through accessors such as Name() and Tag().
    const auto problems = Engine::JsonApplyText(
        R"({"Languages": [{"_name": "English", "Resources": [{"_tag": "play", "_stringData": "Play"}]},
                          {"_name": "Deutsch", "Resources": [{"_tag": "play", "_stringData": "Spielen"}]}],
            "Tags": [{"_name": "play", "_resourceType": 0}, {"_name": "logo", "_resourceType": 1}]})",
        &data, *registry.Find<LocalizationData>());
    EXPECT_TRUE(problems.empty()) << Engine::JsonProblemsText(problems);
    ASSERT_EQ(data.Languages.size(), 2u);
    EXPECT_EQ(data.Languages[1].Name(), "Deutsch");
    ASSERT_EQ(data.Languages[1].Resources.size(), 1u);
    EXPECT_EQ(data.Languages[1].Resources[0].Tag(), "play");
    EXPECT_EQ(data.Languages[1].Resources[0].StringData(), "Spielen");
    ASSERT_EQ(data.Tags.size(), 2u);
    EXPECT_EQ(data.Tags[1].Name(), "logo");
    // The type is stored as a number: 1 reads back as Image.
    EXPECT_EQ(data.Tags[1].ResourceType(), Type::Image);
    // The nested event type is registered too, under its owner's name and a plus sign.
    EXPECT_NE(registry.Find("Game", "Quelmar.LocalizationController+LanguageChanged"), nullptr);
}

} // namespace
} // namespace Quelmar
