/*
 * Runs the localization components inside real graphs and checks what a language change does to
 * the scene. The fixture builds target objects and an id table, declares the tags, and offers
 * helpers that write a component, its target variable and a probe into a graph. After Join the
 * components are subscribed, so SetLanguage on the controller pushes resources through them at
 * once, without stepping the player. Results are read in three places: the targets, the probe
 * trace and the captured log. The last test stands apart and checks the stored records of the
 * sound and localization packs.
 */
#include "app/Core/Utils/SoundDefinition.h"
#include "components/BaseComponents/CommonDefinition/SoundAnimationDefinition.h"
#include "components/LocalizationPack/Engine/LanguageData.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "components/SoundPack/Engine/ChannelDefinition.h"
#include "components/SoundPack/Engine/SnapshotByChannel.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "components/SoundPack/Engine/SoundGroupDefinition.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "runtime/LogicComponent/IWrapperData.h"
#include "runtime/Utility/QuelObject.h"
#include "tests/components/ComponentFixture.h"
#include "tests/components/ObjectTable.h"

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Type = LocalizationResourceType;
using Lines = std::vector<std::string>;

// Notes the object of each reference it receives as "name.Object <object name or null>".
struct ObjectProbe : LogicComponent {
    INPUT_POINT<QuelObject> In;
    void Constructor() override {
        In.Handler = [this](const QuelObject& reference) {
            // The reference may hold no object, and the null case is written out so that an empty
            // push can be told from no push. Lines go into the same trace as those of Probe, which
            // keeps the order across both kinds of probe visible.
            Engine::Object* object = reference.Obj();
            Trace().push_back(GetName() + ".Object " +
                              (object != nullptr ? object->GetName() : "null"));
        };
    }
    static void Describe(Engine::TypeBuilder<ObjectProbe>& t) {
        t.Base<LogicComponent>();
        t.Field("In", &ObjectProbe::In);
    }
};

// One language's set of resources: sprites, textures, a font and a clip named after it.
struct Language {
    // Object names carry the language, for example "English logo", so a trace line tells which set
    // a resource came from. Both sprites are cut from the logo texture and differ by name and
    // rectangle.
    explicit Language(const std::string& name)
        : logo(name + " logo", 4, 4)
        , backdrop(name + " backdrop", 4, 4)
        , board(name + " board", 4, 4)
        , logoSprite(name + " logo", &logo, {0, 0, 4, 4})
        , badgeSprite(name + " badge", &logo, {0, 0, 2, 2})
        , font(name + " font")
        , voice(name + " voice", 1, 1000, std::vector<float>(500)) {}

    // The resources point at members of this object, so it must outlive their use by the
    // controller and the scene. No entry is made for the tag "thing", which the fixture declares,
    // so that tag has no resource in either language. Without a font, the title carries a text and
    // a null font.
    LanguageData Data(const std::string& name, bool withFont = true) {
        return LanguageData(
            name, {LocalizationResource("logo", {}, {}, &logoSprite),
                   LocalizationResource("badge", {}, {}, &badgeSprite),
                   LocalizationResource("backdrop", {}, {}, {}, &backdrop),
                   LocalizationResource("board", {}, {}, {}, &board),
                   LocalizationResource("title", name + " title", withFont ? &font : nullptr),
                   LocalizationResource("voice", {}, {}, {}, {}, &voice)});
    }

    // The textures must stay declared before the sprites, because members are initialised in this
    // order and the sprites are given the address of logo.
    Engine::Texture2D logo, backdrop, board;
    Engine::Sprite logoSprite, badgeSprite;
    Engine::Font font;
    Engine::AudioClip voice;
};

// The scene: an image "Logo", a raw image "Backdrop", a sprite renderer "Badge", a label "Title",
// a renderer "Board" with the shared material "Paint" (properties "_MainTex", "_Mask") and an
// audio source "Voice"; the scene object table names each by its lower-case name.
class LocalizationComponentsTest : public ComponentTest {
protected:
    LocalizationComponentsTest() {
        Engine::TypeRegistry::Global().Register<ObjectProbe>("Test", "Test.ObjectProbe");
        // The base constructor has already reset the helper, but ObjectProbe was not registered at
        // that point. A second reset is needed after adding the type.
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
        title.SetText("scene title");
        title.SetFont(&sceneFont);
        board.SetSharedMaterials({&paint});
        voice.SetClip(&sceneClip);
        // The ids are what the stored "_id" values refer to. "board" and "bare" stand for whole
        // scene objects, the others for a component, and "bare" has no renderer, which makes it a
        // target that cannot take a texture.
        SetObjectTable(*controller, {{"logo", &logo},
                                     {"backdrop", &backdrop},
                                     {"badge", &badge},
                                     {"title", &title},
                                     {"board", &board.GetSceneObject()},
                                     {"bare", &bare}});
        // Fetched in the body because the base constructor must first have added the
        // LogicController.
        localization = LocalizationController::Instance();
        localization->AddTags({LocalizationTagParameter("logo", Type::Image),
                               LocalizationTagParameter("badge", Type::Image),
                               LocalizationTagParameter("backdrop", Type::Texture),
                               LocalizationTagParameter("board", Type::Texture),
                               LocalizationTagParameter("title", Type::Text),
                               LocalizationTagParameter("voice", Type::Audio),
                               LocalizationTagParameter("thing", Type::Asset)});
    }

    // A localize component `type` named `name` on the object `id` (none: no link), whose
    // `Changed` goes to the probe `name`; `extra` adds parameters.
    std::string Localize(Graph& into, const std::string& type, const std::string& name,
                         const std::string& parameter, const std::string& id,
                         const std::string& extra = "") {
        // The id serves as the tag and as the object's id. With "_localizationParameter" and
        // "logo" this gives {"_localizationParameter": {"IsUsed": true, "Tag": "logo"}}. The extra
        // text goes in behind the inner brace, so it has to begin with a comma. The parameter's
        // key is passed in because the sprite component stores it without the leading underscore.
        std::string json =
            "{\"" + parameter + "\": {\"IsUsed\": true, \"Tag\": \"" + id + "\"}" + extra + "}";
        // The target is not part of the component's own JSON: a separate variable component holds
        // the reference and is linked to "EngineObject".
        std::string component = into.Component(type, name, json);
        std::string variable = into.Component("VariableQuelObject", name + " object",
                                              "{\"_value\": {\"_id\": \"" + id + "\"}}");
        into.VariableLink(component, "EngineObject", variable);
        // The probe shares the component's name, so a component called "image" shows up in the
        // trace as "image.In".
        into.Link(component, "Changed", into.Probe(name), "In");
        return component;
    }
    // All six kinds, each on the tag of its object's id.
    void AllSix(Graph& into) {
        // The order of these calls is the order in which the tests expect the changes to be noted.
        // Adding or moving a kind means adapting the expected lines.
        Localize(into, "LocalizeImageComponent", "image", "_localizationParameter", "logo");
        Localize(into, "LocalizeRawImageComponent", "raw", "_localizationParameter", "backdrop");
        Localize(into, "LocalizeSpriteComponent", "sprite", "LocalizationParameter", "badge");
        Localize(into, "LocalizeTextComponent", "text", "_localizationParameter", "title");
        Localize(into, "LocalizeTextureComponent", "texture", "_localizationParameter", "board",
                 R"(, "_textureShaderName": "_Mask", "_materialIndex": 0)");
        // Audio does not use Localize because it has no target variable: it finds its source by
        // the sound's name and channel.
        std::string audio = into.Component("LocalizeAudioComponent", "audio",
                                           R"({"_sound": {"Name": "Voice", "Channel": "Default"},
                "_localizationParameter": {"IsUsed": true, "Tag": "voice"}})");
        into.Link(audio, "Changed", into.Probe("audio"), "In");
    }
    Lines SetLanguage(Language& language, const std::string& name, bool withFont = true) {
        // Cleared first, so the result holds just the lines of this change.
        Trace().clear();
        localization->SetLanguage(language.Data(name, withFont));
        return Trace();
    }
    // Goes through the renderer and not through the paint member, because the texture is written
    // to the renderer's own material. An empty material list would throw here.
    Engine::Material* BoardMaterial() { return board.GetMaterials().at(0); }

    // These scene members are created after the base class has built the player and the
    // controller, and before the constructor body puts them into the object table.
    Engine::Image& logo = Engine::SceneObject::Create("Logo").AddComponent<Engine::Image>();
    Engine::RawImage& backdrop =
        Engine::SceneObject::Create("Backdrop").AddComponent<Engine::RawImage>();
    Engine::SpriteRenderer& badge =
        Engine::SceneObject::Create("Badge").AddComponent<Engine::SpriteRenderer>();
    Engine::Text& title = Engine::SceneObject::Create("Title").AddComponent<Engine::Text>();
    Engine::Renderer& board = Engine::SceneObject::Create("Board").AddComponent<Engine::Renderer>();
    Engine::AudioSource& voice =
        Engine::SceneObject::Create("Voice").AddComponent<Engine::AudioSource>();
    Engine::SceneObject& bare = Engine::SceneObject::Create("Bare");
    // Has just these two properties, so a name such as "_Gloss" is a valid test for a property
    // that does not exist.
    Engine::Material paint{"Paint", {"_MainTex", "_Mask"}};
    Engine::Font sceneFont{"scene font"};
    Engine::AudioClip sceneClip{"scene clip", 1, 1000, std::vector<float>(500)};
    LocalizationController* localization = nullptr;
    Language english{"English"};
    Language deutsch{"Deutsch"};
    Graph graph;
};

TEST_F(LocalizationComponentsTest, EachTargetKindTakesTheNewLanguagesResourceOnEveryChange) {
    AllSix(graph);
    Join(graph);
    // Nothing is pushed at subscription: the scene's own values stay.
    EXPECT_EQ(title.GetText(), "scene title");
    // The clip set in the fixture's constructor is still there, so joining the graph did not touch
    // the audio source either.
    EXPECT_EQ(voice.GetClip(), &sceneClip);

    const Lines changed{"image.In", "raw.In", "sprite.In", "text.In", "texture.In", "audio.In"};
    // The second pass matters as much as the first: it shows that the components stay subscribed
    // and replace values they set themselves.
    for (Language* language : {&english, &deutsch}) {
        const std::string name = language == &english ? "English" : "Deutsch";
        SCOPED_TRACE(name);
        EXPECT_EQ(SetLanguage(*language, name), changed);
        EXPECT_EQ(logo.GetSprite(), &language->logoSprite);
        EXPECT_EQ(backdrop.GetTexture(), &language->backdrop);
        EXPECT_EQ(badge.GetSprite(), &language->badgeSprite);
        EXPECT_EQ(title.GetText(), name + " title");
        EXPECT_EQ(title.GetFont(), &language->font);
        EXPECT_EQ(BoardMaterial()->GetTexture("_Mask"), &language->board);
        EXPECT_EQ(voice.GetClip(), &language->voice);
    }
    // The texture went into the renderer's own copy, not into the shared material.
    EXPECT_EQ(paint.GetTexture("_Mask"), nullptr);
    // Only the property named by "_textureShaderName" is written, and the other one stays empty.
    EXPECT_EQ(BoardMaterial()->GetTexture("_MainTex"), nullptr);
    EXPECT_THAT(log.Texts(Engine::LogType::Warning), IsEmpty());
}

TEST_F(LocalizationComponentsTest, ResourceComponentPassesTextsAndObjectsOnButNoAssets) {
    struct Case {
        const char* tag;
        int type;
        const char* pin;
        const char* probePin;
    };
    // The numbers are stored resource types and match the declared tags: 0 for text, 1 for image,
    // 2 for texture, 3 for audio and 4 for asset. The two "thing" rows use a tag for which the
    // language has no resource, so they have to stay silent on either pin.
    const Case cases[] = {
        {"title", 0, "ResourceValue", "Text"},      {"title", 0, "StringValueChanged", "Text"},
        {"logo", 1, "ResourceValue", "In"},         {"backdrop", 2, "QuelObjectValueChanged", "In"},
        {"voice", 3, "ResourceValue", "In"},        {"thing", 4, "QuelObjectValueChanged", "In"},
        {"thing", 4, "StringValueChanged", "Text"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "r" + std::to_string(index++);
        std::string component =
            graph.Component("LocalizationResourceComponent", name,
                            "{\"_localizationTag\": {\"Tag\": \"" + std::string(c.tag) +
                                "\", \"ResourceType\": " + std::to_string(c.type) + "}}");
        // Texts go to the ordinary probe. The other pins need ObjectProbe, whose input takes an
        // object reference and can report the object's name.
        std::string probe =
            std::string(c.probePin) == "Text" ? graph.Probe(name) : graph.Add("ObjectProbe", name);
        graph.Link(component, c.pin, probe, c.probePin);
    }
    Join(graph);
    // Checked before the language is set, so that a link refused while joining shows up here and
    // not as a missing trace line.
    EXPECT_THAT(log.Texts(Engine::LogType::Error), IsEmpty());
    // The lines follow the case order, since each tag was first subscribed in that order. r0 and
    // r1 show that "ResourceValue" and "StringValueChanged" deliver the same text. r5 and r6 are
    // absent.
    EXPECT_THAT(SetLanguage(english, "English"),
                ElementsAre("r0.Text English title", "r1.Text English title",
                            "r2.Object English logo", "r3.Object English backdrop",
                            "r4.Object English voice"));
}

TEST_F(LocalizationComponentsTest, TextsKeepWhatAPushDoesNotCarry) {
    Localize(graph, "LocalizeTextComponent", "text", "_localizationParameter", "title");
    // A second component aims at the same tag and the same label but has IsUsed set to false. Its
    // probe would add "idle.In" if it reacted.
    Graph unused;
    std::string idle =
        unused.Component("LocalizeTextComponent", "idle",
                         R"({"_localizationParameter": {"IsUsed": false, "Tag": "title"}})");
    std::string other =
        unused.Component("VariableQuelObject", "idle object", R"({"_value": {"_id": "title"}})");
    unused.VariableLink(idle, "EngineObject", other);
    unused.Link(idle, "Changed", unused.Probe("idle"), "In");
    Join(graph);
    controller->RunLogicExternal(&unused.Storage);

    // A pair without a font changes the text and keeps the font; the unused one never acts.
    EXPECT_THAT(SetLanguage(english, "English", false), ElementsAre("text.In"));
    EXPECT_EQ(title.GetText(), "English title");
    // The null font in the pushed pair counts as "not given" and does not clear the label's font.
    EXPECT_EQ(title.GetFont(), &sceneFont);

    // A tag the controller does not declare pushes nothing the label could show.
    localization->Clear();
    // Clear has dropped the tags and the earlier subscriptions, so the first text component is out
    // of play. The new one has to join after Clear, or its subscription would be lost as well.
    Graph stray;
    Localize(stray, "LocalizeTextComponent", "stray", "_localizationParameter", "title");
    controller->RunLogicExternal(&stray.Storage);
    Trace().clear();
    // The stray component is called with null, as its tag is undeclared. It must neither empty the
    // label nor fire "Changed".
    localization->UpdateLocalizeResources();
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_EQ(title.GetText(), "English title");
}

TEST_F(LocalizationComponentsTest, MissingTargetsWarnAndExecuteNothing) {
    struct Case {
        const char* type;
        const char* parameter;
        const char* tag;
        const char* objectId;
        const char* extra;
        const char* warning;
    };
    // Each row breaks a different link in the chain. c0 names an id that is not in the table, and
    // c1 points a raw image component at an Image. c2 aims at an object without a renderer, c3
    // asks for material 1 where index 0 is the only one, and c4 names a property the material does
    // not have. Rows without "_materialIndex" report material 0, the default.
    const Case cases[] = {
        {"LocalizeImageComponent", "_localizationParameter", "logo", "nowhere", "",
         "[Quelmar]: engineObject [Image] is null or was destroyed. [LogicComponent: c0]"},
        {"LocalizeRawImageComponent", "_localizationParameter", "backdrop", "logo", "",
         "[Quelmar]: engineObject [RawImage] is null or was destroyed. [LogicComponent: c1]"},
        {"LocalizeTextureComponent", "_localizationParameter", "board", "bare",
         R"(, "_textureShaderName": "_Mask")",
         "[Quelmar]: LocalizeTexture [c2] cannot set [_Mask] of material 0 on [Bare]"},
        {"LocalizeTextureComponent", "_localizationParameter", "board", "board",
         R"(, "_textureShaderName": "_Mask", "_materialIndex": 1)",
         "[Quelmar]: LocalizeTexture [c3] cannot set [_Mask] of material 1 on [Board]"},
        {"LocalizeTextureComponent", "_localizationParameter", "board", "board",
         R"(, "_textureShaderName": "_Gloss")",
         "[Quelmar]: LocalizeTexture [c4] cannot set [_Gloss] of material 0 on [Board]"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The running number ends up in the component's name, and the expected warnings quote it,
        // so inserting a row shifts the names in the rows after it.
        const std::string name = "c" + std::to_string(index++);
        std::string json = std::string("{\"") + c.parameter + "\": {\"IsUsed\": true, \"Tag\": \"" +
                           c.tag + "\"}" + c.extra + "}";
        std::string component = graph.Component(c.type, name, json);
        std::string variable =
            graph.Component("VariableQuelObject", name + " object",
                            std::string("{\"_value\": {\"_id\": \"") + c.objectId + "\"}}");
        graph.VariableLink(component, "EngineObject", variable);
        graph.Link(component, "Changed", graph.Probe(name), "In");
    }
    std::string audio = graph.Component("LocalizeAudioComponent", "audio",
                                        R"({"_sound": {"Name": "Nobody", "Channel": "Default"},
                            "_localizationParameter": {"IsUsed": true, "Tag": "voice"}})");
    graph.Link(audio, "Changed", graph.Probe("audio"), "In");
    Join(graph);
    // Drops what joining may have logged, so the checks below see only messages caused by the
    // language change.
    log.Clear();

    // An empty trace means that no component fired "Changed" after failing to reach its target.
    EXPECT_THAT(SetLanguage(english, "English"), IsEmpty());
    Lines warnings;
    for (const Case& c : cases) {
        warnings.push_back(c.warning);
    }
    // The order matches because rows with the same tag stand together: logo, backdrop, then the
    // three for board. Separating the board rows would change the order of the warnings, as a push
    // serves one tag completely before the next.
    EXPECT_EQ(log.Texts(Engine::LogType::Warning), warnings);
    // An unknown sound is reported by the sound engine as an error, not as a component warning, so
    // it is checked apart from the table.
    EXPECT_THAT(log.Texts(Engine::LogType::Error),
                ElementsAre("[SoundEngine]: sound [Nobody] not found in channel [Default]"));
    // c3 and c4 aim at the real board, so this also shows that a failed attempt leaves its
    // material as it was.
    EXPECT_EQ(BoardMaterial()->GetTexture("_Mask"), nullptr);
}

TEST_F(LocalizationComponentsTest, DisposedComponentsAreNotCalledOnALanguageChange) {
    // A stopped logic instance: disposed now, destroyed at the end of the frame.
    Graph instance;
    Localize(instance, "LocalizeTextComponent", "instance", "_localizationParameter", "title");
    std::string id = controller->RunLogicInstance(&instance.Storage);
    // The player is not stepped between this call and the language change. The instance must
    // therefore have given up its subscription when it was stopped, not when it is destroyed.
    controller->StopLogicInstance(id);
    EXPECT_THAT(SetLanguage(english, "English"), IsEmpty());
    EXPECT_EQ(title.GetText(), "scene title");

    // The scene's graphs when the controller is disabled: disposed, still alive.
    AllSix(graph);
    Graph resource;
    // Gives no "ResourceType", and the text still arrives: the count below depends on its line.
    std::string passer = resource.Component("LocalizationResourceComponent", "passer",
                                            R"({"_localizationTag": {"Tag": "title"}})");
    resource.Link(passer, "StringValueChanged", resource.Probe("passer"), "Text");
    Join(graph);
    controller->RunLogicExternal(&resource.Storage);
    // Six lines come from the localize components and one from the passer. This proves that they
    // were subscribed, without which the silence after disabling would mean nothing.
    EXPECT_EQ(SetLanguage(english, "English").size(), 7u);
    controller->SetEnabled(false);
    EXPECT_THAT(SetLanguage(deutsch, "Deutsch"), IsEmpty());
    // Disabling stops further updates but does not undo earlier ones, so the targets keep their
    // English values.
    EXPECT_EQ(title.GetText(), "English title");
    EXPECT_EQ(logo.GetSprite(), &english.logoSprite);
}

TEST(SoundAndLocalizationRecordsTest, EditorRecordsImplementIWrapperDataAndReadTheirStoredFields) {
    // A local registry is enough because no graph is run. The runtime types are needed as well,
    // since the interface is looked up here next to the component records.
    Engine::TypeRegistry registry;
    RegisterRuntimeTypes(registry);
    RegisterComponentsTypes(registry);
    const Engine::TypeInfo& wrapper = *registry.Find<IWrapperData>();
    for (const Engine::TypeInfo* type :
         {registry.Find<SoundDefinition>(), registry.Find<ChannelDefinition>(),
          registry.Find<SoundGroupDefinition>(), registry.Find<SnapshotByChannel>(),
          registry.Find<LocalizationTagDefinition>(),
          registry.Find<LocalizedResourceDefinition>()}) {
        // Stops the test on a type that is not registered, before the pointer is used in the next
        // check.
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(wrapper.IsAssignableFrom(*type)) << type->Name();
    }
    SnapshotByChannel pairing;
    // Nested braces stand for nested JSON objects: the pairing's "_channel" holds a record whose
    // "Channel" is "Voice". An empty result means that no field was refused.
    ASSERT_TRUE(Engine::JsonApply({{"_channel", {{"Channel", "Voice"}}}}, &pairing,
                                  *registry.Find<SnapshotByChannel>())
                    .empty());
    // Called through the interface, so it is the override that answers, with the channel's name as
    // the second part.
    const IWrapperData& data = pairing;
    EXPECT_EQ(data.GetInfo(), (std::pair<std::string, std::string>{"Sound", "Voice"}));

    // A stored resource type overrides the preset of the record's owner.
    LocalizedResourceDefinition definition(Type::Image);
    // The constructor preset is Image and the stored 2 means Texture, so the check below can only
    // pass if the stored value was applied.
    ASSERT_TRUE(Engine::JsonApply({{"_resourceType", 2}}, &definition,
                                  *registry.Find<LocalizedResourceDefinition>())
                    .empty());
    EXPECT_EQ(definition.ResourceType(), Type::Texture);

    // Each field gets a value of its own, so two swapped fields would be noticed. The channel mode
    // is stored as a number, and 3 reads back as InterruptAnySound.
    SoundAnimationDefinition frameSound;
    ASSERT_TRUE(Engine::JsonApply({{"_clipIndex", 2},
                                   {"_frame", 14},
                                   {"_sound", {{"Name", "Step"}, {"Channel", "Feet"}}},
                                   {"_channelMode", 3},
                                   {"_delay", 0.5}},
                                  &frameSound, *registry.Find<SoundAnimationDefinition>())
                    .empty());
    EXPECT_EQ(frameSound.ClipIndex(), 2);
    EXPECT_EQ(frameSound.Frame(), 14);
    EXPECT_EQ(frameSound.Sound().Name, "Step");
    EXPECT_EQ(frameSound.Sound().Channel, "Feet");
    EXPECT_EQ(frameSound.SoundChannelMode(), SoundChannelMode::InterruptAnySound);
    EXPECT_FLOAT_EQ(frameSound.SoundDelay(), 0.5f);
}

} // namespace
} // namespace Quelmar::Components::Testing
