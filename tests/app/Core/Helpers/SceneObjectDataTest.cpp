/*
 * Loads a small scene from JSON and checks that a record's wrapper fields come out holding the
 * right objects, are written back in their stored form, and read as null when nothing suitable is
 * behind them. The fixture registers the engine, sound, helper and test types in one registry,
 * hands that registry to a scene loader, and plugs the loader into a player's scenes. A test then
 * passes scene text to Load, which goes through a real file in a temporary folder, and compares
 * what the record holds with what a path lookup finds in the active scene. Registration has to
 * come before loading, since the scene text names its components by library and type.
 */
#include "app/Core/Helpers/SceneObjectData.h"

#include "app/Core/Helpers/HelpersTypes.h"
#include "components/SoundPack/Engine/SoundEngineTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

// A widget record with one field of each wrapper kind, as screens declare theirs.
class WidgetRecord : public SceneObjectData {
public:
    EncapsulateRawImage Picture;
    EncapsulateImage Icon;
    EncapsulateText Caption;
    EncapsulateTextMesh Label;
    EncapsulateButton Press;
    EncapsulateToggle Switch;
    EncapsulateSlider Volume;
    EncapsulateSceneObject Root;
    EncapsulateTransform Pivot;
    EncapsulateRectTransform Frame;
    EncapsulateSpriteRenderer Sprite;
    EncapsulateMeshRenderer Mesh;
    EncapsulateCanvasGroup Group;
    // Unlike the reference wrappers above, this one stores its data inline, so the scene gives it
    // a Name and a Channel instead of a path.
    EncapsulateSoundDefinition Sound;

    // The strings given here are the keys under "fields" in the scene text and in the written
    // JSON, so renaming one means changing the scene constant and the checks on the written output
    // as well.
    static void Describe(Engine::TypeBuilder<WidgetRecord>& t) {
        t.Base<SceneObjectData>();
        t.Field("Picture", &WidgetRecord::Picture);
        t.Field("Icon", &WidgetRecord::Icon);
        t.Field("Caption", &WidgetRecord::Caption);
        t.Field("Label", &WidgetRecord::Label);
        t.Field("Press", &WidgetRecord::Press);
        t.Field("Switch", &WidgetRecord::Switch);
        t.Field("Volume", &WidgetRecord::Volume);
        t.Field("Root", &WidgetRecord::Root);
        t.Field("Pivot", &WidgetRecord::Pivot);
        t.Field("Frame", &WidgetRecord::Frame);
        t.Field("Sprite", &WidgetRecord::Sprite);
        t.Field("Mesh", &WidgetRecord::Mesh);
        t.Field("Group", &WidgetRecord::Group);
        t.Field("Sound", &WidgetRecord::Sound);
    }
};

// The engine registers most widget classes itself; the others get a bare stand-in here.
template <class T>
void RegisterWidget(Engine::TypeRegistry& registry, const char* name) {
    // The lookup goes by C++ type and not by `name`, so a type that the engine has already
    // registered keeps its own description and `name` is ignored for it.
    if (registry.Find<T>() == nullptr) {
        // An empty description is enough, because the scenes here give these components only a
        // library and a type and no fields.
        registry.Register<T>(Engine::ENGINE_LIBRARY, name, [](Engine::TypeBuilder<T>&) {});
    }
}

// One object per widget kind under "Screen", and the record on "Screen".
constexpr const char* SCENE = R"({"objects": [{"name": "Screen", "children": [
    {"name": "Picture", "components": [{"library": "Engine", "type": "Engine.RawImage"}]},
    {"name": "Icon", "components": [{"library": "Engine", "type": "Engine.Image"}]},
    {"name": "Caption", "components": [{"library": "Engine", "type": "Engine.Text"}]},
    {"name": "Label", "components": [{"library": "Engine", "type": "Engine.TextMeshLabel"}]},
    {"name": "Press", "components": [{"library": "Engine", "type": "Engine.Button"}]},
    {"name": "Switch", "components": [{"library": "Engine", "type": "Engine.Toggle"}]},
    {"name": "Volume", "components": [{"library": "Engine", "type": "Engine.Slider"}]},
    {"name": "Frame", "components": [{"library": "Engine", "type": "Engine.RectTransform"}]},
    {"name": "Sprite", "components": [{"library": "Engine", "type": "Engine.SpriteRenderer"}]},
    {"name": "Mesh", "components": [{"library": "Engine", "type": "Engine.MeshRenderer"}]},
    {"name": "Group", "components": [{"library": "Engine", "type": "Engine.CanvasGroup"}]}],
  "components": [{"library": "Tests", "type": "Tests.WidgetRecord", "fields": {
    "Picture": {"_value": {"scene": "Screen/Picture"}},
    "Icon": {"_value": {"scene": "Screen/Icon"}},
    "Caption": {"_value": {"scene": "Screen/Caption"}},
    "Label": {"_value": {"scene": "Screen/Label"}},
    "Press": {"_value": {"scene": "Screen/Press"}},
    "Switch": {"_value": {"scene": "Screen/Switch"}},
    "Volume": {"_value": {"scene": "Screen/Volume"}},
    "Root": {"_value": {"scene": "Screen"}},
    "Pivot": {"_value": {"scene": "Screen/Icon"}},
    "Frame": {"_value": {"scene": "Screen/Frame"}},
    "Sprite": {"_value": {"scene": "Screen/Sprite"}},
    "Mesh": {"_value": {"scene": "Screen/Mesh"}},
    "Group": {"_value": {"scene": "Screen/Group"}},
    "Sound": {"_value": {"Name": "Click", "Channel": "UI"}}}}]}]})";

class SceneObjectDataTest : public ::testing::Test {
public:
    SceneObjectDataTest() {
        // The shared registrations run before the RegisterWidget calls, which fill in only what is
        // still absent. In the other order the bare versions would be in the registry first.
        Engine::RegisterEngineTypes(registry);
        RegisterSoundEngineTypes(registry);
        RegisterHelpersTypes(registry);
        RegisterWidget<Engine::RawImage>(registry, "Engine.RawImage");
        RegisterWidget<Engine::Image>(registry, "Engine.Image");
        RegisterWidget<Engine::Text>(registry, "Engine.Text");
        RegisterWidget<Engine::TextMeshLabel>(registry, "Engine.TextMeshLabel");
        RegisterWidget<Engine::Button>(registry, "Engine.Button");
        RegisterWidget<Engine::Toggle>(registry, "Engine.Toggle");
        RegisterWidget<Engine::Slider>(registry, "Engine.Slider");
        RegisterWidget<Engine::RectTransform>(registry, "Engine.RectTransform");
        RegisterWidget<Engine::SpriteRenderer>(registry, "Engine.SpriteRenderer");
        RegisterWidget<Engine::MeshRenderer>(registry, "Engine.MeshRenderer");
        RegisterWidget<Engine::CanvasGroup>(registry, "Engine.CanvasGroup");
        // The library and type names must match the "Tests" and "Tests.WidgetRecord" pair in the
        // scene texts.
        registry.Register<WidgetRecord>("Tests", "Tests.WidgetRecord");
        // The callback keeps `this` and reaches `loader` through it, so the fixture must stay
        // where it is and the loader must outlive the player.
        player.GetWorld().Scenes().SetLoader([this](std::string_view name, Engine::Scene& scene) {
            return loader.Load(name, scene);
        });
    }

    // Loads `text` as the scene "Widgets" and gives its record.
    WidgetRecord* Load(const std::string& text) {
        // The loader was given this path when the fixture was built, but the folder itself is
        // created only here. Without it the stream below could not create its file.
        std::filesystem::create_directories(folder.Path() / "scenes");
        // The stream is a temporary that dies at the end of this statement, which flushes and
        // closes the file before the scene is read.
        std::ofstream(folder.Path() / "scenes" / "Widgets.scene.json") << text;
        if (!player.GetWorld().Scenes().LoadSceneNow("Widgets")) {
            return nullptr;
        }
        Engine::SceneObject* screen = Scene().FindByPath("Screen");
        // Null stands for a failed load, a scene without "Screen" and a "Screen" without the
        // record alike, so callers assert on the result before using it.
        return screen != nullptr ? screen->GetComponent<WidgetRecord>() : nullptr;
    }

    // Asks for the active scene on each call instead of keeping a reference, so a lookup after
    // Load sees the scene just loaded.
    Engine::Scene& Scene() { return player.GetWorld().Scenes().GetActiveScene(); }
    template <class T>
    T* On(const char* path) {
        // Gives null both when the path leads nowhere and when the object there lacks a `T`.
        Engine::SceneObject* object = Scene().FindByPath(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // The member order matters. The loader's initializer uses the registry, the assets and the
    // folder, so these come first; the player comes last and is therefore destroyed first, while
    // the loader that its callback uses still exists.
    TestSupport::TempFolder folder;
    Engine::TypeRegistry registry;
    Engine::AssetDatabase assets;
    Engine::SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Engine::Player player;
};

TEST_F(SceneObjectDataTest, EachWrapperKindReadsItsObjectFromTheStoredValueField) {
    // Capturing starts before the load, so that errors logged while the scene is being read are
    // seen by the check below.
    Engine::LogCapture log;
    WidgetRecord* record = Load(SCENE);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty());

    // Untyped pointers let fields of different component types share one table; only the addresses
    // are compared.
    struct Case {
        const char* field;
        const void* held;
        const void* expected;
    };
    // Two rows differ from the rest. Root expects the scene object itself and not a component, and
    // Pivot expects the Transform of "Screen/Icon", although the scene text lists only an image
    // there.
    const Case cases[] = {
        {"Picture", record->Picture.Value(), On<Engine::RawImage>("Screen/Picture")},
        {"Icon", record->Icon.Value(), On<Engine::Image>("Screen/Icon")},
        {"Caption", record->Caption.Value(), On<Engine::Text>("Screen/Caption")},
        {"Label", record->Label.Value(), On<Engine::TextMeshLabel>("Screen/Label")},
        {"Press", record->Press.Value(), On<Engine::Button>("Screen/Press")},
        {"Switch", record->Switch.Value(), On<Engine::Toggle>("Screen/Switch")},
        {"Volume", record->Volume.Value(), On<Engine::Slider>("Screen/Volume")},
        {"Root", record->Root.Value(), Scene().FindByPath("Screen")},
        {"Pivot", record->Pivot.Value(), On<Engine::Transform>("Screen/Icon")},
        {"Frame", record->Frame.Value(), On<Engine::RectTransform>("Screen/Frame")},
        {"Sprite", record->Sprite.Value(), On<Engine::SpriteRenderer>("Screen/Sprite")},
        {"Mesh", record->Mesh.Value(), On<Engine::MeshRenderer>("Screen/Mesh")},
        {"Group", record->Group.Value(), On<Engine::CanvasGroup>("Screen/Group")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Without this check a lookup that failed on both sides would compare null with null and
        // pass.
        ASSERT_NE(c.expected, nullptr);
        EXPECT_EQ(c.held, c.expected);
    }
    EXPECT_EQ(record->Sound.Value().Name, "Click");
    EXPECT_EQ(record->Sound.Value().Channel, "UI");

    // Written back, each reference is its object's name and the sound its fields.
    const nlohmann::ordered_json written = Engine::JsonWrite(*record, registry);
    // The stored and written forms differ: the path "Screen/Icon" goes in, but only the last part,
    // "Icon", comes out. Pivot gives the same text, because a component reference is written as
    // the name of the object it sits on.
    EXPECT_EQ(written["Icon"], (nlohmann::ordered_json{{"_value", "Icon"}}));
    EXPECT_EQ(written["Pivot"], (nlohmann::ordered_json{{"_value", "Icon"}}));
    EXPECT_EQ(written["Root"], (nlohmann::ordered_json{{"_value", "Screen"}}));
    EXPECT_EQ(written["Sound"]["_value"]["Name"], "Click");
}

TEST_F(SceneObjectDataTest, AnObjectWithoutTheKindOrNothingStoredReadsAsNone) {
    // "Icon" holds an image, not a button; "Caption" stores nothing; "Switch" a null reference.
    WidgetRecord* record = Load(R"({"objects": [{"name": "Screen", "children": [
        {"name": "Icon", "components": [{"library": "Engine", "type": "Engine.Image"}]}],
      "components": [{"library": "Tests", "type": "Tests.WidgetRecord", "fields": {
        "Press": {"_value": {"scene": "Screen/Icon"}},
        "Switch": {"_value": null}}}]}]})");
    ASSERT_NE(record, nullptr);
    // The path does lead to an object here, so null comes from the missing button and not from a
    // failed lookup.
    EXPECT_EQ(record->Press.Value(), nullptr);
    EXPECT_EQ(record->Caption.Value(), nullptr);
    EXPECT_EQ(record->Switch.Value(), nullptr);
    // A sound left out of the scene text still has a value to read, one with an empty name, so
    // there is no null to test for.
    EXPECT_EQ(record->Sound.Value().Name, "");
}

TEST_F(SceneObjectDataTest, AHeldObjectThatIsDestroyedReadsAsNone) {
    WidgetRecord* record = Load(SCENE);
    ASSERT_NE(record, nullptr);
    // Shows that the reference was filled first; otherwise the last check would also pass for a
    // field that was never read.
    ASSERT_NE(record->Icon.Value(), nullptr);
    // Only the image component is destroyed. The "Icon" object, the record and its wrapper live
    // on, so the wrapper itself has to notice that what it holds is gone.
    Engine::Object::DestroyImmediate(On<Engine::Image>("Screen/Icon"));
    EXPECT_EQ(record->Icon.Value(), nullptr);
}

} // namespace
} // namespace Quelmar
