/*
 * Drives a loading screen's model, presenter and view inside a simulated player and checks what
 * its widgets, messages and log show. The fixture fills the type registry, builds the widget tree
 * and puts it in a table by name; Join then runs a logic graph whose stored fields name those
 * widgets and whose links tie the triple together. From there the tests act mostly from outside,
 * by raising global messages or setting a language, step the player frame by frame and read the
 * widgets back. Join has to come before a language is set or a message is raised. The type
 * registry and the probe pointer are process-wide, so the fixture resets them for each test.
 */
#include "app/AppTypes.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/PermissionMessages.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/CoreComponents/Platform/PlatformMessages.h"
#include "components/LocalizationPack/Engine/LanguageData.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationTagParameter.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/DrawTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenModel.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenPresenter.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenView.h"
#include "game/GameTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "tests/components/ObjectTable.h"
#include "tests/support/GoldenImage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace GameApp::GUI {
namespace {

using Platform = PlatformBase::Platform;
using Quelmar::LocalizationResource;
using Quelmar::LocalizationResourceType;

// A plain picture of one colour.
std::unique_ptr<Engine::Texture2D> Plain(const char* name, Engine::Color32 colour, int width,
                                         int height) {
    // The caller owns the texture. Sprites are handed a bare pointer to it, so the owner is kept
    // in scope next to the sprites that use it.
    auto texture = std::make_unique<Engine::Texture2D>(name, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, colour);
        }
    }
    return texture;
}

// Linked to the triple's outputs like the editor links them, it hands the test the three
// components that the graph made.
struct Probe : Quelmar::LogicComponent {
    // The graph creates the probe itself, so the test has no other handle on it than this static
    // slot, which Constructor fills.
    static Probe*& Last() {
        static Probe* probe = nullptr;
        return probe;
    }
    // The names given to these points in Describe are the ones Join uses as link targets. A
    // renamed field needs the same change in both places.
    Quelmar::INPUT_POINT<MVPModelComponent*> SetModel;
    Quelmar::INPUT_POINT<MVPPresenterComponent*> SetPresenter;
    Quelmar::INPUT_POINT<MVPViewComponent*> SetView;
    // These stay null until the graph delivers a value over the links. Join relies on that: a
    // dynamic_cast of null gives null, so a missing link ends in a failed assertion there.
    MVPModelComponent* model = nullptr;
    MVPPresenterComponent* presenter = nullptr;
    MVPViewComponent* view = nullptr;

    // The handlers capture this and merely store the pointer they receive. They own nothing, so
    // the pointers are good for as long as the graph's components live.
    void Constructor() override {
        Last() = this;
        SetModel.Handler = [this](MVPModelComponent* value) { model = value; };
        SetPresenter.Handler = [this](MVPPresenterComponent* value) { presenter = value; };
        SetView.Handler = [this](MVPViewComponent* value) { view = value; };
    }
    // Must equal the type string that Join passes to AddComponent for the probe.
    static constexpr Engine::StoredName<Probe> STORED_NAME{"Test.Probe"};
    static void Describe(Engine::TypeBuilder<Probe>& t) {
        t.Base<Quelmar::LogicComponent>();
        t.Field("SetModel", &Probe::SetModel);
        t.Field("SetPresenter", &Probe::SetPresenter);
        t.Field("SetView", &Probe::SetView);
    }
};

// One frame of the screen: the window's alpha and interactivity, the three stages' alphas and
// whether the laugh plays.
struct Look {
    float window;
    bool interactable;
    float zt;
    float rubo;
    float loading;
    bool laughing;
    // Comparing floats exactly works because the expected alphas are 0, 0.5 and 1, which binary
    // floats hold without rounding: one 0.125 s frame is exactly half of a 0.25 s fade.
    bool operator==(const Look&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints whole frames with it, so a failed
// comparison of two Look vectors shows readable values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{window " << look.window << (look.interactable ? " interactable" : "") << ", zt "
               << look.zt << ", rubo " << look.rubo << ", loading " << look.loading
               << (look.laughing ? ", laughing" : "") << "}";
}

// The loading screen as the main scene holds it, on a 192 x 108 canvas, frames of an eighth
// of a second and fades of a quarter (two frames):
//
//   Canvas / Window (the view's container: hidden, alpha 0)
//     ZtStage (alpha 1) / ZtLogo          RuboStage (alpha 0)
//     LoadingStage (alpha 0) / GameLogo, Status, Progress (inactive) / Bar (filled), Label
//
// The language declares the prepare text, the two info tags, the progress label
// "Loading {0} %" and the two logos; the sound "Laugh" (4 s) plays on the channel "Voice".
class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest()
        : player(Options()) {
        // A pointer left by an earlier test would let Join take a dead probe for a new one. With
        // null here, a graph that makes no probe fails Join's first assertion.
        Probe::Last() = nullptr;
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        // The registry is global, so it is emptied before the types go in. Registration and the
        // helper's reset come before the controller is created and well before Join asks for types
        // by name.
        registry.Clear();
        Game::RegisterAppStackTypes(registry);
        Game::RegisterGameTypes(registry);
        registry.Register<Probe>("Test");
        Quelmar::AssemblyHelper::Reset(registry);

        controller = &Engine::SceneObject::Create("Logic").AddComponent<Quelmar::LogicController>();
        BuildWidgets();
        mixer = std::make_unique<Engine::AudioMixer>("Mixer");
        Engine::AudioMixerGroup& voice = mixer->AddGroup("Voice", mixer->GetMaster());
        laugh = &Engine::SceneObject::Create("Laugh").AddComponent<Engine::AudioSource>();
        // The source must not start by itself: LookNow reports whether it plays, and the opening
        // test expects silence until the sequence reaches the laugh.
        laugh->SetPlayOnAwake(false);
        laugh->SetClip(&laughClip);
        // The object name "Laugh" and the group name "Voice" are the Name and Channel in the
        // presenter's stored _ruboLaughSound.
        laugh->SetOutputAudioMixerGroup(&voice);
        player.Step(); // the clock has a frame step from here on
    }
    // Takes the registered types out of the global registry again. A destructor's body runs before
    // the members are destroyed, so the player still exists at this point.
    ~LoadingScreenTest() override {
        Engine::TypeRegistry::Global().Clear();
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    // Static because it is called from the constructor's initializer list, before the fixture's
    // members exist.
    static Engine::PlayerOptions Options() {
        Engine::PlayerOptions options;
        // An eighth is a power of two, so sums of frame times carry no rounding error: 14 frames
        // are exactly 1.75 s. A value such as 0.1 could shift a stage boundary by a frame.
        options.frameSeconds = 0.125f;
        options.screenWidth = 192;
        options.screenHeight = 108;
        return options;
    }

    // Creates a child object with a rectangle and a component of type T, and enters the object in
    // the table under its name. Where a stored field needs the component and not the object, the
    // caller overwrites the entry afterwards.
    template <class T>
    T& Widget(const char* name, Engine::Rect rect, Engine::SceneObject& parent) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent.GetTransform());
        auto& rt = object.AddComponent<Engine::RectTransform>();
        // With both anchors and the pivot on the same corner, anchoredPosition is the offset from
        // the parent's corner and sizeDelta is the size itself, so the Rect can be read as plain
        // pixels.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = rect.Position();
        rt.sizeDelta = rect.Size();
        table[name] = &object;
        return object.AddComponent<T>();
    }
    Engine::CanvasGroup& Stage(const char* name, float alpha, Engine::SceneObject& parent) {
        auto& group = Widget<Engine::CanvasGroup>(name, {0, 0, 192, 108}, parent);
        group.alpha = alpha;
        // Replaces the scene object that Widget entered by the group, because the view's stage
        // fields are canvas groups.
        table[name] = &group;
        return group;
    }

    // Builds the tree from the top down, since Widget needs the parent object. The table goes to
    // the controller last, when it is filled, and still before Join runs the graph whose "_id"
    // values are its keys.
    void BuildWidgets() {
        Engine::SceneObject& canvas = Engine::SceneObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        window = &Widget<Engine::CanvasGroup>("Window", {0, 0, 192, 108}, canvas);
        window->alpha = 0.0f;
        window->interactable = false;
        window->blocksRaycasts = false;
        table["Window"] = window;
        window->GetSceneObject().AddComponent<Engine::Image>().color =
            Engine::Color(0.1f, 0.1f, 0.3f, 1.0f);

        zt = &Stage("ZtStage", 1.0f, window->GetSceneObject());
        ztLogo = &Widget<Engine::Image>("ZtLogo", {80, 38, 32, 32}, zt->GetSceneObject());
        table["ZtLogo"] = ztLogo;
        rubo = &Stage("RuboStage", 0.0f, window->GetSceneObject());
        loading = &Stage("LoadingStage", 0.0f, window->GetSceneObject());
        Engine::SceneObject& stage = loading->GetSceneObject();
        gameLogo = &Widget<Engine::Image>("GameLogo", {64, 56, 64, 40}, stage);
        table["GameLogo"] = gameLogo;
        status = &Widget<Engine::Text>("Status", {8, 30, 176, 20}, stage);
        status->fontSize = 12;
        status->alignment = Engine::TextAnchor::MiddleCenter;
        table["Status"] = status;
        // The indicator object is named by the view; the bar and the label are found below it.
        progress = &Engine::SceneObject::Create("Progress", &stage.GetTransform());
        auto& progressRect = progress->AddComponent<Engine::RectTransform>();
        progressRect.anchorMin = progressRect.anchorMax = progressRect.pivot = {0.0f, 0.0f};
        progressRect.anchoredPosition = {16, 4};
        progressRect.sizeDelta = {160, 24};
        // This entry stays a scene object, unlike those of the logos and the status text, because
        // the view switches the indicator on and off as a whole.
        table["Progress"] = progress;
        bar = &Widget<Engine::Image>("Bar", {0, 14, 160, 8}, *progress);
        bar->type = Engine::Image::Type::Filled;
        bar->fillMethod = Engine::Image::FillMethod::Horizontal;
        bar->SetSprite(&barSprite);
        // Starting full makes the zero expected after the first update a real change. A bar that
        // nobody touched would still read 1.
        bar->SetFillAmount(1.0f);
        label = &Widget<Engine::Text>("Label", {0, 0, 160, 14}, *progress);
        label->fontSize = 10;
        label->alignment = Engine::TextAnchor::MiddleCenter;
        progress->SetActive(false);
        window->GetSceneObject().SetActive(false);
        Quelmar::Components::Testing::SetObjectTable(*controller, table);
    }

    // The triple, linked as the editor links it, with `viewJson` added to the view's stored
    // fields; then the graph is run (construction and start hooks).
    void Join(const std::string& viewExtra = "") {
        // Adds one component of the "Game" assembly with its stored fields as JSON and returns the
        // id that the links below use as an end point.
        auto add = [this](const char* type, const char* name, const std::string& json) {
            auto& data = graph.Components.AddComponent("Game", type, {}, json);
            data.InstanceName = name;
            return data.Id();
        };
        // The object is left open after its last field so that viewExtra can be put in before the
        // closing brace. Extra fields must therefore begin with a comma, as in `, "openViewTime":
        // 0.5`.
        const std::string v = add("GameApp.GUI.LoadingScreenView", "View", R"({
            "viewContainer": {"_id": "Window"},
            "_dowloadingProgress": {"_id": "Progress"},
            "_currentProcessInfoText": {"_id": "Status"},
            "_ztLogoImage": {"_id": "ZtLogo"}, "_gameLogoImage": {"_id": "GameLogo"},
            "_ztStateCanvasGroup": {"_id": "ZtStage"},
            "_ruboStateCanvasGroup": {"_id": "RuboStage"},
            "_loadingStateCanvasGroup": {"_id": "LoadingStage"})" + viewExtra + "}");
        // The Tag strings are keys into the language that Language() builds. ResourceType 0 goes
        // with the texts and 1 with the two logos.
        const std::string p = add("GameApp.GUI.LoadingScreenPresenter", "Presenter", R"({
            "_coreSystemPrepareInfoTag": {"Tag": "PREPARE", "ResourceType": 0},
            "_progressTag": {"Tag": "PROGRESS", "ResourceType": 0},
            "_ztLogoTag": {"Tag": "ZT_LOGO", "ResourceType": 1},
            "_gameLogoTag": {"Tag": "GAME_LOGO", "ResourceType": 1},
            "_requiredPermissionDenied": {"Tag": "PERMISSION_DENIED", "ResourceType": 0},
            "_ruboLaughSound": {"Name": "Laugh", "Channel": "Voice"}})");
        const std::string m = add("GameApp.GUI.LoadingScreenModel", "Model", "{}");
        auto& probeData = graph.Components.AddComponent("Test", "Test.Probe", {}, "{}");
        const std::string probe = probeData.Id();
        // The probe gets one link from each of the three. Between themselves, model and presenter
        // are linked both ways, as are presenter and view, while model and view have no direct
        // link.
        graph.Links.AddLink(m, probe, "Model", "SetModel");
        graph.Links.AddLink(p, probe, "Presenter", "SetPresenter");
        graph.Links.AddLink(v, probe, "View", "SetView");
        graph.Links.AddLink(m, p, "Model", "SetModel");
        graph.Links.AddLink(p, m, "Presenter", "SetPresenter");
        graph.Links.AddLink(p, v, "Presenter", "SetPresenter");
        graph.Links.AddLink(v, p, "View", "SetView");
        controller->RunLogicExternal(&graph);

        // The ASSERT macros return from the function they stand in and so need a void function.
        // That is why Join leaves its results in members instead of returning them.
        ASSERT_NE(Probe::Last(), nullptr);
        view = dynamic_cast<LoadingScreenView*>(Probe::Last()->view);
        presenter = dynamic_cast<LoadingScreenPresenter*>(Probe::Last()->presenter);
        model = dynamic_cast<LoadingScreenModel*>(Probe::Last()->model);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(model, nullptr);
        // The triple knows itself.
        ASSERT_EQ(view->presenter(), presenter);
        ASSERT_EQ(presenter->view(), view);
        ASSERT_EQ(model->presenter(), presenter);
        // CATALOGUE and DOWNLOAD are in none of the stored fields; they arrive as the tags of
        // progress reports, so they are declared here along with the presenter's own.
        // PERMISSION_DENIED is left out because its test checks the tag alone, not a text.
        std::vector<Quelmar::LocalizationTagParameter> tags;
        for (const char* tag : {"PREPARE", "PROGRESS", "CATALOGUE", "DOWNLOAD"}) {
            tags.emplace_back(tag, LocalizationResourceType::Text);
        }
        for (const char* tag : {"ZT_LOGO", "GAME_LOGO"}) {
            tags.emplace_back(tag, LocalizationResourceType::Image);
        }
        Localization().AddTags(tags);
    }

    // The instance is dereferenced without a check. The tests reach for it after Join has run the
    // graph.
    static Quelmar::LocalizationController& Localization() {
        return *Quelmar::LocalizationController::Instance();
    }
    // The language: texts with `font`, logos `ztSprite` and `gameSprite`.
    Quelmar::LanguageData Language(Engine::Sprite* ztSprite, Engine::Sprite* gameSprite,
                                   Engine::Font* font) {
        // One font reference is shared by three of the texts, while DOWNLOAD carries none. Tests
        // pass null for the pictures or fonts they do not look at.
        Engine::Ref<Engine::Object> f(font);
        return Quelmar::LanguageData(
            "en",
            {LocalizationResource("PREPARE", "Preparing", f),
             LocalizationResource("PROGRESS", "Loading {0} %", f),
             LocalizationResource("CATALOGUE", "Updating", f),
             LocalizationResource("DOWNLOAD", "Downloading"),
             LocalizationResource("ZT_LOGO", "", {}, Engine::Ref<Engine::Object>(ztSprite)),
             LocalizationResource("GAME_LOGO", "", {}, Engine::Ref<Engine::Object>(gameSprite))});
    }

    // Sends the global message instead of calling the view, so the way from the message to the
    // view is tested too. The delegate may be empty, as ShowFully passes it.
    static void Show(Engine::Delegate<void()> complete) {
        Messages::GUI::ShowLoadingScreen::Call(
            std::make_shared<Messages::GUI::ShowLoadingScreen>(std::move(complete)));
    }
    static void RaiseUpdate() {
        Platform::Messages::Update::Call(std::make_shared<Platform::Messages::Update>());
    }
    // The progress is passed on unchanged, out-of-range values and NaN included, and the tag may
    // be empty. Limiting the value is left to the code under test.
    static void RaiseProgress(float progress, const std::string& tag) {
        Platform::Messages::UpdateProgress::Call(
            std::make_shared<Platform::Messages::UpdateProgress>(progress, tag));
    }
    static void RaiseComplete() {
        Platform::Messages::UpdateComplete::Call(
            std::make_shared<Platform::Messages::UpdateComplete>());
    }

    Look LookNow() const {
        // The values are matched to the fields of Look by position, so the order here must follow
        // the struct.
        return {window->alpha, window->interactable, zt->alpha,
                rubo->alpha,   loading->alpha,       laugh->IsPlaying()};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step();
        }
    }
    // Shows the screen and runs the frames until its sequence has ended.
    void ShowFully() {
        Show({});
        // Seven steps of a 0.25 s fade in frames of 0.125 s: 7 x 0.25 / 0.125 = 14. A test that
        // authors another openViewTime cannot use this count.
        Frames(14);
    }

    // Declared before the player, so it is built first and destroyed last and can also catch what
    // the player logs at either end.
    Engine::LogCapture log;
    Engine::Player player;
    Quelmar::LogicController* controller = nullptr;
    // Join passes the address of this graph to the controller, so it lives as long as the fixture
    // and not just for that call.
    Quelmar::Core::LogicStorage graph;
    std::map<std::string, Engine::Object*> table;
    Engine::CanvasGroup* window = nullptr;
    Engine::CanvasGroup* zt = nullptr;
    Engine::CanvasGroup* rubo = nullptr;
    Engine::CanvasGroup* loading = nullptr;
    Engine::Image* ztLogo = nullptr;
    Engine::Image* gameLogo = nullptr;
    Engine::Text* status = nullptr;
    Engine::SceneObject* progress = nullptr;
    Engine::Image* bar = nullptr;
    Engine::Text* label = nullptr;
    // Must stay above barSprite: members are initialized in the order of their declaration, and
    // the sprite takes this texture's pointer.
    std::unique_ptr<Engine::Texture2D> barTexture =
        Plain("BarPicture", Engine::Color32(255, 200, 0, 255), 8, 8);
    Engine::Sprite barSprite{"Bar", barTexture.get(), Engine::Rect{0, 0, 8, 8}};
    std::unique_ptr<Engine::AudioMixer> mixer;
    // 4000 samples at 1000 per second on one channel make 4 s. That outlasts the frames the tests
    // run after the laugh starts, so the clip does not stop by reaching its end.
    Engine::AudioClip laughClip{"LaughClip", 1, 1000, std::vector<float>(4000)};
    Engine::AudioSource* laugh = nullptr;
    LoadingScreenView* view = nullptr;
    LoadingScreenPresenter* presenter = nullptr;
    LoadingScreenModel* model = nullptr;
};

TEST_F(LoadingScreenTest, TheOpeningPlaysItsStagesAndCompletesSevenFadeTimesAfterTheMessage) {
    Join();
    std::vector<int> completedAt;
    int frame = 0;
    // Captures the frame counter by reference, so the callback notes the frame being stepped when
    // it fires. A vector is used so that a second call would show as a second entry.
    Show([&completedAt, &frame] { completedAt.push_back(frame); });
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(window->GetSceneObject().ActiveSelf());

    // This look is taken before a single step and already expects alpha 0.5: a fade applies its
    // first frame when it starts. Each phase then covers two looks: the window fade looks 0 and 1,
    // the logo's hold 2 and 3, its fade 4 and 5, up to the end at look 14.
    std::vector<Look> looks{LookNow()};
    // Runs two frames past the end to show that the final look holds and that the completion does
    // not come again.
    for (frame = 1; frame <= 16; ++frame) {
        player.Step();
        looks.push_back(LookNow());
    }
    const std::vector<Look> expected = {
        {0.5f, false, 1.0f, 0.0f, 0.0f, false}, // the window fades in
        {1.0f, false, 1.0f, 0.0f, 0.0f, false},
        {1.0f, true, 1.0f, 0.0f, 0.0f, false}, // open: the maker's logo holds for a quarter
        {1.0f, true, 1.0f, 0.0f, 0.0f, false},
        {1.0f, true, 0.5f, 0.0f, 0.0f, false}, // the logo fades out
        {1.0f, true, 0.0f, 0.0f, 0.0f, false},
        {1.0f, true, 0.0f, 0.5f, 0.0f, false}, // the hero fades in
        {1.0f, true, 0.0f, 1.0f, 0.0f, false},
        {1.0f, true, 0.0f, 1.0f, 0.0f, true}, // faded in: he laughs, and holds a quarter
        {1.0f, true, 0.0f, 1.0f, 0.0f, true},
        {1.0f, true, 0.0f, 0.5f, 0.0f, true}, // the hero fades out
        {1.0f, true, 0.0f, 0.0f, 0.0f, true},
        {1.0f, true, 0.0f, 0.0f, 0.5f, true}, // the loading stage fades in
        {1.0f, true, 0.0f, 0.0f, 1.0f, true},
        {1.0f, true, 0.0f, 0.0f, 1.0f, true}, // the end: 14 frames, 1.75 s
        {1.0f, true, 0.0f, 0.0f, 1.0f, true},
        {1.0f, true, 0.0f, 0.0f, 1.0f, true},
    };
    EXPECT_EQ(looks, expected);
    EXPECT_EQ(completedAt, (std::vector<int>{14})) << "once, 7 x openViewTime after the message";
    // One play: the clip runs on from its start without going back.
    EXPECT_NEAR(laugh->GetTime(), 8 * 0.125f, 1e-4f);
    EXPECT_EQ(log.Texts(Engine::LogType::Error), std::vector<std::string>{});
}

TEST_F(LoadingScreenTest, TheSequenceFollowsTheAuthoredFadeTime) {
    Join(R"(, "openViewTime": 0.5)");
    // Minus one marks a completion that never came. The loop goes on for two frames after the
    // expected 28, and a repeated call there would overwrite the value with 29 or 30.
    int completedAt = -1;
    int frame = 0;
    Show([&completedAt, &frame] { completedAt = frame; });
    for (frame = 1; frame <= 30; ++frame) {
        player.Step();
    }
    EXPECT_EQ(completedAt, 28) << "7 x 0.5 s in frames of 0.125 s";
}

TEST_F(LoadingScreenTest, TheFirstLanguageFillsTheLogosAndThePrepareTextOnce) {
    Join();
    auto picture = Plain("Logos", Engine::Color32(255, 255, 255, 255), 4, 4);
    Engine::Sprite ztA("ZtA", picture.get(), {0, 0, 4, 4});
    Engine::Sprite gameA("GameA", picture.get(), {0, 0, 4, 4});
    Engine::Sprite ztB("ZtB", picture.get(), {0, 0, 4, 4});
    Engine::Sprite gameB("GameB", picture.get(), {0, 0, 4, 4});
    Engine::Font fontA("FontA");
    Engine::Font fontB("FontB");

    // The second language has its own sprites and font, so pointer comparison tells which of the
    // two languages a widget took its content from.
    Localization().SetLanguage(Language(&ztA, &gameA, &fontA));
    EXPECT_EQ(ztLogo->GetSprite(), &ztA);
    EXPECT_EQ(gameLogo->GetSprite(), &gameA);
    EXPECT_EQ(status->GetText(), "Preparing");
    EXPECT_EQ(status->GetFont(), &fontA);
    EXPECT_EQ(label->GetFont(), &fontA) << "the progress label takes its tag's font";
    EXPECT_EQ(presenter->CurrentState(), MVPPresenterComponent::DEACTIVE_STATE)
        << "the view is asked directly, not through UpdatePresent";

    // Both languages hold the same prepare text, so a rewrite would go unnoticed without this
    // marker: the line would read "Preparing" again.
    status->SetText("changed");
    Localization().SetLanguage(Language(&ztB, &gameB, &fontB));
    EXPECT_EQ(ztLogo->GetSprite(), &ztA) << "the handler was released after the first";
    EXPECT_EQ(gameLogo->GetSprite(), &gameA);
    EXPECT_EQ(status->GetText(), "changed");
    EXPECT_EQ(label->GetFont(), &fontB) << "the label follows every language";
}

TEST_F(LoadingScreenTest, ALogoResourceThatIsNoPictureClearsTheLogo) {
    Join();
    Engine::Font notAPicture("NotAPicture");
    auto picture = Plain("Logos", Engine::Color32(255, 255, 255, 255), 4, 4);
    Engine::Sprite before("Before", picture.get(), {0, 0, 4, 4});
    // The logo starts with a picture, so the null expected below shows that it was cleared and not
    // just left empty.
    ztLogo->SetSprite(&before);
    Localization().SetLanguage(Quelmar::LanguageData(
        "en", {LocalizationResource("ZT_LOGO", "", {}, Engine::Ref<Engine::Object>(&notAPicture)),
               LocalizationResource("PREPARE", "Preparing")}));
    EXPECT_EQ(ztLogo->GetSprite(), nullptr);
    EXPECT_EQ(presenter->GetZTLogoPresent(), nullptr);
    EXPECT_EQ(status->GetText(), "Preparing");
    EXPECT_EQ(status->GetFont(), nullptr) << "no font given: the label keeps none";
}

// One report and its outcome: the raw value sent, the value the model and the bar hold after
// limiting it to 0..1, and the label's text.
struct ProgressCase {
    float progress;
    float kept;
    const char* label;
};

class LoadingProgressTest : public LoadingScreenTest,
                            public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LoadingProgressTest, AProgressReportFillsTheBarAndShowsTheEvenRoundedPercentage) {
    const ProgressCase& c = GetParam();
    Join();
    Localization().SetLanguage(Language(nullptr, nullptr, nullptr));
    RaiseProgress(c.progress, "CATALOGUE");
    // Exact equality is right here, because a value inside the range must come through unchanged.
    EXPECT_EQ(model->CurrentProgress(), c.kept);
    EXPECT_EQ(bar->FillAmount(), c.kept);
    EXPECT_EQ(label->GetText(), c.label);
    EXPECT_EQ(status->GetText(), "Updating");
    EXPECT_TRUE(progress->ActiveSelf());
}

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves. Together they single out
// rounding to even (12 and 38): rounding halves up would give 13 and 38, rounding them down 12 and
// 37. NaN is expected to count as 0 and infinity as 1.
INSTANTIATE_TEST_SUITE_P(
    Progress, LoadingProgressTest,
    ::testing::Values(
        ProgressCase{0.125f, 0.125f, "Loading 12 %"}, // half: down to even
        ProgressCase{0.375f, 0.375f, "Loading 38 %"}, // half: up to even
        ProgressCase{0.5f, 0.5f, "Loading 50 %"}, ProgressCase{0.0f, 0.0f, "Loading 0 %"},
        ProgressCase{0.994f, 0.994f, "Loading 99 %"}, ProgressCase{1.0f, 1.0f, "Loading 100 %"},
        ProgressCase{-0.25f, 0.0f, "Loading 0 %"}, ProgressCase{1.5f, 1.0f, "Loading 100 %"},
        ProgressCase{std::numeric_limits<float>::quiet_NaN(), 0.0f, "Loading 0 %"},
        ProgressCase{std::numeric_limits<float>::infinity(), 1.0f, "Loading 100 %"}));

// The label gets a single argument, the percentage, at index 0. "{1}" asks for a second one, so
// formatting fails and the raw text is shown.
TEST_F(LoadingScreenTest, AProgressLabelThatDoesNotFormatIsLoggedAndShownAsItIs) {
    Join();
    Localization().SetLanguage(
        Quelmar::LanguageData("en", {LocalizationResource("PROGRESS", "Loading {1} %")}));
    RaiseProgress(0.5f, "CATALOGUE");
    EXPECT_EQ(label->GetText(), "Loading {1} %");
    // The count is asserted first because the next check reads element 0. Searching with rfind
    // from position 0 can match at the very start alone, which makes it a prefix test.
    ASSERT_EQ(log.Texts(Engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Texts(Engine::LogType::Error)[0].rfind("[LocalizedFormat]: text does not format "
                                                         "[Loading {1} %]",
                                                         0),
              0u);
}

TEST_F(LoadingScreenTest, AnUpdateBeforeAnyProgressEmptiesTheStatusLineAndShowsTheBarAtZero) {
    Join();
    Localization().SetLanguage(Language(nullptr, nullptr, nullptr));
    // These two preconditions make sure that the emptied line and the visible bar below are the
    // work of the update.
    ASSERT_EQ(status->GetText(), "Preparing");
    ASSERT_FALSE(progress->ActiveSelf());

    RaiseUpdate();
    EXPECT_EQ(status->GetText(), "");
    EXPECT_TRUE(progress->ActiveSelf());
    EXPECT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_EQ(label->GetText(), "Loading 0 %");
    EXPECT_EQ(presenter->CurrentState(), MVPPresenterComponent::ACTIVE_STATE);

    // Later updates show the last report.
    RaiseProgress(0.25f, "DOWNLOAD");
    // This update carries no values of its own, so what appears must come from the report the
    // model has kept.
    RaiseUpdate();
    EXPECT_EQ(status->GetText(), "Downloading");
    EXPECT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(label->GetText(), "Loading 25 %");
    // A report without a tag empties the status line again.
    RaiseProgress(0.5f, "");
    EXPECT_EQ(status->GetText(), "");
}

TEST_F(LoadingScreenTest, TheFirstCompletionClosesTheScreenAndASecondOneIsIgnored) {
    Join();
    Localization().SetLanguage(Language(nullptr, nullptr, nullptr));
    ShowFully();
    RaiseProgress(0.5f, "DOWNLOAD");
    ASSERT_TRUE(view->IsVisible());

    RaiseComplete();
    EXPECT_FALSE(status->GetSceneObject().ActiveSelf()) << "the indicators hide at once";
    EXPECT_FALSE(progress->ActiveSelf());
    EXPECT_FALSE(window->interactable);
    EXPECT_TRUE(view->IsVisible()) << "then the window fades out";
    // The closing fade also takes two frames. The window object goes inactive at its end, not when
    // the completion is raised.
    Frames(2);
    EXPECT_EQ(window->alpha, 0.0f);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(window->GetSceneObject().ActiveSelf());

    // The model's handlers are gone: nothing reaches the view any more.
    view->OpenView();
    // Lets the reopened window finish its whole sequence, so that it is visible and interactable
    // before the messages that should have no effect.
    Frames(14);
    ASSERT_TRUE(view->IsVisible());
    RaiseComplete();
    RaiseUpdate();
    RaiseProgress(0.75f, "CATALOGUE");
    // One frame more than a closing fade needs, so a close started by mistake would be finished
    // and visible by now.
    Frames(3);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(window->interactable);
    EXPECT_FALSE(progress->ActiveSelf());
    EXPECT_EQ(model->CurrentProgress(), 0.5f);
    EXPECT_EQ(label->GetText(), "Loading 50 %");
}

TEST_F(LoadingScreenTest, RefusedPermissionsShowTheAlertAndItsCloseRestarts) {
    Join();
    ShowFully();
    std::vector<std::string> alerts;
    Messages::Callback opened;
    Messages::Callback closed;
    int restarts = 0;
    Quelmar::GlobalEvent& bus = *Quelmar::GlobalEvent::Instance();
    // Stands in for the alert window: it keeps the two callbacks so that the test can decide when
    // the alert opens and closes.
    bus.Subscribe<Messages::GUI::ShowAlert>([&](const Messages::GUI::ShowAlert& alert) {
        alerts.push_back(alert.Tag);
        opened = alert.Opened;
        closed = alert.Closed;
    });
    bus.Subscribe<Messages::Restart>([&restarts](const Messages::Restart&) { ++restarts; });

    Messages::Permission::RequiredDenied::Call(
        std::make_shared<Messages::Permission::RequiredDenied>());
    ASSERT_EQ(alerts, (std::vector<std::string>{"PERMISSION_DENIED"}));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(closed);
    EXPECT_EQ(restarts, 0);

    opened();
    EXPECT_EQ(presenter->CurrentState(), MVPPresenterComponent::DEACTIVE_STATE);
    EXPECT_TRUE(window->interactable) << "the deactivated state does nothing to this view";
    EXPECT_EQ(restarts, 0);
    closed();
    EXPECT_EQ(restarts, 1);
}

// What goes away mid-sequence: the window's container, the view, or the logic host (its scene
// is unloaded).
enum class Gone { Container, View, Host };

// The name becomes the suffix of the test's name through the generator below, so it may contain
// just letters, digits and underscores.
struct GoneCase {
    const char* name;
    Gone what;
};

class LoadingGoneTest : public LoadingScreenTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(LoadingGoneTest, ASequenceWhoseWindowOrViewIsGoneStopsAndNeverCompletes) {
    Join();
    int completes = 0;
    Show([&completes] { ++completes; });
    Frames(5); // in the maker-logo fade
    // Container takes the widgets from under a living view, View removes that one component and
    // leaves the window, and Host destroys the object that carries the logic controller.
    switch (GetParam().what) {
    case Gone::Container:
        Engine::Object::Destroy(&window->GetSceneObject());
        break;
    case Gone::View:
        Engine::Object::Destroy(view);
        break;
    case Gone::Host:
        Engine::Object::Destroy(&controller->GetSceneObject());
        break;
    }
    // Makes 21 frames in total. Undisturbed, the sequence would have started the laugh at frame 8
    // and completed at frame 14, and the 4 s clip (32 frames) would still be playing, so both
    // checks below would notice a sequence that went on.
    Frames(16);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(laugh->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Gone, LoadingGoneTest,
                         ::testing::Values(GoneCase{"Container", Gone::Container},
                                           GoneCase{"View", Gone::View},
                                           GoneCase{"Host", Gone::Host}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) {
                             return info.param.name;
                         });

TEST_F(LoadingScreenTest, TheLoadingStageAtHalfProgressDrawsTheBarHalfFilledAndItsLabel) {
    Join();
    auto logoPicture = Plain("GameLogoPicture", Engine::Color32(40, 180, 90, 255), 16, 10);
    // The two white rows give the flat logo some structure, so the golden image also shows its
    // scale and position: 16 x 10 pixels fill a 64 x 40 widget.
    for (int x = 0; x < 16; ++x) {
        logoPicture->SetPixel(x, 4, Engine::Color32(255, 255, 255, 255));
        logoPicture->SetPixel(x, 5, Engine::Color32(255, 255, 255, 255));
    }
    Engine::Sprite logo("GameLogo", logoPicture.get(), {0, 0, 16, 10});
    Localization().SetLanguage(Language(nullptr, &logo, nullptr));
    ShowFully();
    RaiseProgress(0.5f, "DOWNLOAD");

    Engine::DrawTarget target(192, 108);
    target.Clear(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    Engine::DrawCanvases(target);
    const std::unique_ptr<Engine::Texture2D> drawn = target.Capture("loading");
    EXPECT_TRUE(TestSupport::MatchesGolden("loading_screen_half", *drawn, 8));
    EXPECT_EQ(label->GetText(), "Loading 50 %");
    EXPECT_EQ(status->GetText(), "Downloading");
    // The bar spans x 16..176 at y 18..26: its left half is drawn, its right half is not.
    const std::vector<std::uint8_t> pixels = target.ReadPixels();
    // Pixels lie row by row with four bytes each: (20, 22) starts at byte (22 x 192 + 20) x 4 =
    // 16976. The 192 must match the width of the target.
    auto at = [&pixels](int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 192 + x) * 4];
        return Engine::Color32(p[0], p[1], p[2], p[3]);
    };
    // Half of the 160 pixel bar ends at x = 16 + 80 = 96. The samples at 94 and 98 lie two pixels
    // to either side of that edge, and y = 22 is the middle of the bar's height.
    EXPECT_EQ(at(20, 22), Engine::Color32(255, 200, 0, 255));
    EXPECT_EQ(at(94, 22), Engine::Color32(255, 200, 0, 255));
    EXPECT_NE(at(98, 22), Engine::Color32(255, 200, 0, 255));
    EXPECT_NE(at(170, 22), Engine::Color32(255, 200, 0, 255));
}

} // namespace
} // namespace GameApp::GUI
