/*
 * Loads components from scene files written on the spot and checks that their stored fields and
 * references arrive. The fixture registers the engine types and the material loader, writes a
 * small asset folder, opens it, and routes the player's scene loading to a SceneFileLoader over
 * the temporary folder. A table test covers the render components one by one. The remaining tests
 * load a canvas that names its camera, follow the reference through hit testing and writing back,
 * and check what a reference to the wrong class does.
 */
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonReferenceWriter.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <typeindex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Creates the folders on the way, as an ofstream would not. The stream is a temporary and closes
// within the statement, so the text can be read back as soon as this returns.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class RenderSceneFileTest : public ::testing::Test {
protected:
    RenderSceneFileTest() {
        // Types and the material loader are registered ahead of Open and of any scene load, which
        // look them up.
        RegisterEngineTypes(registry);
        RegisterMaterialLoader(loaders);
        // The index maps the name "Paint", by which scene files refer to the asset, to its type
        // and file.
        Write(folder.Path() / "assets.json",
              R"({"assets": [{"name": "Paint", "type": "Material", "file": "Paint.mat.json"}]})");
        Write(folder.Path() / "Paint.mat.json",
              R"({"shader": "Lit", "colors": {"_BaseColor": {"r": 0.5}}})");
        // Comes after both files are written, so that the index is there to be read.
        assets.Open(folder.Path());
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    // The order of the members matters: the loaders, database and scene loader refer to those
    // above them, and the scene loader takes its path from the folder. The player is last and so
    // is destroyed first, while the loader its callback uses still exists.
    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Player player;
};

TEST_F(RenderSceneFileTest, EachRenderComponentReadsItsFieldsFromASceneFile) {
    // A component type, the JSON for its fields, and a check to run on the object that was loaded.
    struct Case {
        const char* type;
        const char* fields;
        std::function<void(SceneObject&)> check;
    };
    const Case cases[] = {
        {"Engine.Camera",
         R"({"orthographic": true, "orthographicSize": 3.5, "fieldOfView": 40,
             "nearClipPlane": 0.1, "farClipPlane": 50, "depth": 2,
             "backgroundColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "cullingMask": 6,
             "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}})",
         [](SceneObject& o) {
             const Camera* c = o.GetComponent<Camera>();
             // An ASSERT leaves just the enclosing function, here the lambda, so a failure ends
             // this case's check and the loop goes on.
             ASSERT_NE(c, nullptr);
             EXPECT_TRUE(c->orthographic);
             EXPECT_FLOAT_EQ(c->orthographicSize, 3.5f);
             EXPECT_FLOAT_EQ(c->fieldOfView, 40.0f);
             EXPECT_FLOAT_EQ(c->nearClipPlane, 0.1f);
             EXPECT_FLOAT_EQ(c->farClipPlane, 50.0f);
             EXPECT_FLOAT_EQ(c->depth, 2.0f);
             EXPECT_EQ(c->backgroundColor, (Color{1, 0, 0, 1}));
             EXPECT_EQ(c->cullingMask, 6);
             EXPECT_EQ(c->rect, (Rect{0.5f, 0.0f, 0.5f, 1.0f}));
         }},
        {"Engine.SpriteRenderer",
         R"({"sortingLayerName": "Front", "sortingOrder": 7, "color": {"r": 0, "g": 1, "b": 0,
             "a": 0.5}, "localBounds": {"center": {"x": 1}, "extents": {"x": 2, "y": 1, "z": 0}}})",
         [](SceneObject& o) {
             const SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->sortingLayerName, "Front");
             EXPECT_EQ(r->sortingOrder, 7);
             EXPECT_EQ(r->GetColor(), (Color{0, 1, 0, 0.5f}));
             // The object stands at x 10: its world box is the local one moved there.
             EXPECT_EQ(r->GetBounds().Center, (Vector3{11, 0, 0}));
             // Moving the object shifts the centre of the box from 1 to 11 but leaves its extents
             // as stored.
             EXPECT_EQ(r->GetBounds().Extents, (Vector3{2, 1, 0}));
         }},
        {"Engine.MeshRenderer", R"({"sharedMaterials": [{"asset": "Paint"}]})",
         [](SceneObject& o) {
             MeshRenderer* r = o.GetComponent<MeshRenderer>();
             ASSERT_NE(r, nullptr);
             // The scene names the material as an asset, so a null here would mean that the
             // database did not resolve "Paint".
             ASSERT_NE(r->GetSharedMaterial(), nullptr);
             EXPECT_EQ(r->GetSharedMaterial()->GetShaderName(), "Lit");
             // GetMaterial gives the renderer a material of its own, apart from the shared asset
             // but with the same values, as the red of 0.5 shows.
             Material* own = r->GetMaterial();
             ASSERT_NE(own, nullptr);
             EXPECT_NE(own, r->GetSharedMaterial());
             EXPECT_FLOAT_EQ(own->GetColor("_BaseColor").r, 0.5f);
         }},
        {"Engine.ParticleSystem", R"({"duration": 1.5, "loop": false, "playOnAwake": false})",
         [](SceneObject& o) {
             const ParticleSystem* p = o.GetComponent<ParticleSystem>();
             ASSERT_NE(p, nullptr);
             EXPECT_FLOAT_EQ(p->duration, 1.5f);
             EXPECT_FALSE(p->loop);
             EXPECT_FALSE(p->playOnAwake);
             // playOnAwake has to be read before the component awakes; if it came later, the
             // system would already be playing here.
             EXPECT_FALSE(p->IsPlaying());
         }},
        {"Engine.PhysicsRaycaster", R"({"eventMask": 12})",
         [](SceneObject& o) {
             ASSERT_NE(o.GetComponent<PhysicsRaycaster>(), nullptr);
             EXPECT_EQ(o.GetComponent<PhysicsRaycaster>()->eventMask, 12);
         }},
        {"Engine.Physics2DRaycaster", R"({"eventMask": 3})",
         [](SceneObject& o) {
             ASSERT_NE(o.GetComponent<Physics2DRaycaster>(), nullptr);
             EXPECT_EQ(o.GetComponent<Physics2DRaycaster>()->eventMask, 3);
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Each case overwrites the same scene file with one object at x 10 that carries the
        // component under test.
        Write(folder.Path() / "scenes" / "Test.scene.json",
              std::string(R"({"objects": [{"name": "Thing", "position": {"x": 10},
                 "components": [{"library": "Engine", "type": ")") +
                  c.type + R"(", "fields": )" + c.fields + "}]}]}");
        ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Test")) << c.type;
        // A field name or value that the reader reports as an error fails the case here, before
        // the values are compared.
        EXPECT_TRUE(log.Texts(LogType::Error).empty()) << c.type;
        SceneObject* object = player.GetWorld().Scenes().GetActiveScene().FindByPath("Thing");
        ASSERT_NE(object, nullptr) << c.type;
        // Adds the component type to failures inside the check, whose own messages don't mention
        // it.
        SCOPED_TRACE(c.type);
        c.check(*object);
    }
}

// Writes a reference to a component as scene files name one: its object and its class.
class SceneReferenceWriter : public JsonReferenceWriter {
public:
    // Keeps a reference to the registry, which must therefore outlive the writer.
    explicit SceneReferenceWriter(const TypeRegistry& registry)
        : _registry(registry) {}

    void Write(const Object& object, nlohmann::ordered_json& out) override {
        // A cast to a reference throws std::bad_cast if the object is not a component, so this
        // writer serves component references and no others.
        const auto& component = dynamic_cast<const Component&>(object);
        // typeid on a reference to a polymorphic object gives its actual class, so a camera is
        // looked up as Camera and not as Component.
        const TypeInfo* type = _registry.Find(std::type_index(typeid(component)));
        // A list of pairs that start with a string becomes a JSON object, and ordered_json keeps
        // the keys in this order. A class that is not registered is written as "?".
        out = {{"scene", component.GetSceneObject().GetName()},
               {"component", type != nullptr ? type->FullName() : "?"}};
    }

private:
    const TypeRegistry& _registry;
};

// A camera on the right half of the screen, ten units behind the origin, and a canvas placed
// ten units in front of it with a 100 x 100 button at its centre.
std::string CameraCanvasScene(const char* worldCamera) {
    // The argument is pasted in as raw JSON, so it must be one complete value, such as a reference
    // object with its braces.
    return std::string(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": {"z": -10},
         "components": [{"library": "Engine", "type": "Engine.Camera",
                         "fields": {"rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}}]},
        {"name": "Canvas", "components": [{"library": "Engine", "type": "Engine.Canvas", "fields": {
            "renderMode": 1, "planeDistance": 10, "worldCamera": )") +
           worldCamera + R"(}}],
         "children": [{"name": "Play", "components": [
            {"library": "Engine", "type": "Engine.RectTransform", "fields": {"sizeDelta": {"x": 100, "y": 100}}},
            {"library": "Engine", "type": "Engine.Image"}]}]}]})";
}

TEST_F(RenderSceneFileTest, ACanvasNamesItsCameraAndIsHitWhereThatCameraShowsIt) {
    // Set before the scene is loaded, as the pixel positions below count on it: the camera's half
    // of 1920 is 960 wide.
    Canvas::SetScreenSize({1920.0f, 1080.0f});
    LogCapture log;
    Write(folder.Path() / "scenes" / "Test.scene.json",
          CameraCanvasScene(R"({"scene": "Main Camera", "component": "Engine.Camera"})"));
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Test"));
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    Camera* camera = scene.FindByPath("Main Camera")->GetComponent<Camera>();
    Canvas* canvas = scene.FindByPath("Canvas")->GetComponent<Canvas>();
    SceneObject* play = scene.FindByPath("Canvas/Play");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(play, nullptr);
    // The reference is resolved to the very component in the loaded scene, although the file names
    // it just by object and class.
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_EQ(canvas->EventCamera(), camera);
    SceneReferenceWriter references(registry);
    // The way back: writing the loaded canvas must give the same reference that the scene file
    // held.
    EXPECT_EQ(JsonWrite(canvas, *registry.Find<Canvas>(), references).at("worldCamera"),
              (nlohmann::ordered_json{{"scene", "Main Camera"}, {"component", "Engine.Camera"}}));
    // The canvas takes the camera's part of the screen, from x 960 to 1920, not the whole of it.
    EXPECT_EQ(canvas->PixelRect(), (Rect{960, 0, 960, 1080}));

    const EventSystem& events = SceneObject::Create("events").AddComponent<EventSystem>();
    // The canvas centre lies on the camera's axis at the plane distance: the world origin.
    const Vector3 shown = camera->WorldToScreenPoint(Vector3{0, 0, 0});
    EXPECT_EQ(events.RaycastTopmost({shown.x, shown.y}), play);
    // The button reaches 50 pixels to either side of its centre: 49 to the right is inside, and 50
    // down is on the lower edge, which belongs to it.
    EXPECT_EQ(events.RaycastTopmost({shown.x + 49, shown.y - 50}), play);
    // One pixel past the right edge at +50; no other graphic is there, so the result is null.
    EXPECT_EQ(events.RaycastTopmost({shown.x + 51, shown.y}), nullptr);
    EXPECT_EQ(events.RaycastTopmost({960, 540}), nullptr) << "where an overlay would have it";

    // Without its camera the canvas is placed as an overlay again.
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    // As an overlay the canvas fills the whole screen, so the button moves to the screen's middle
    // at (960, 540).
    EXPECT_EQ(events.RaycastTopmost({960, 540}), play);
    // Back to camera mode first, so that the overlay placement seen below comes from the missing
    // camera and not from the mode.
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    Object::DestroyImmediate(camera);
    // The canvas must notice that its camera is destroyed and report none, rather than hand out
    // the old pointer.
    EXPECT_EQ(canvas->EventCamera(), nullptr);
    EXPECT_EQ(events.RaycastTopmost({960, 540}), play);
}

TEST_F(RenderSceneFileTest, ACanvasCameraNamingAnotherClassLoadsAsNoneWithAnErrorLine) {
    LogCapture log;
    // The reference names an object that is in the scene but a class that can't serve as the
    // canvas's camera, so it is the type that fails and not the lookup of the object.
    Write(folder.Path() / "scenes" / "Test.scene.json",
          CameraCanvasScene(R"({"scene": "Main Camera", "component": "Engine.Transform"})"));
    // A bad reference does not fail the load: the scene comes up with that one field empty.
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Test"));
    const Canvas* canvas =
        player.GetWorld().Scenes().GetActiveScene().FindByPath("Canvas")->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.Get(), nullptr);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 10.0f) << "the other fields still load";
    // Compares the whole list, so there must be exactly one line, and it leads from the file
    // through the object and component down to the field at fault.
    EXPECT_EQ(log.Texts(LogType::Error),
              (std::vector<std::string>{
                  "[Scene]: " + (folder.Path() / "scenes" / "Test.scene.json").string() +
                  ": Canvas Engine.Canvas: worldCamera: the reference is a Engine.Transform, "
                  "not a Engine::ScreenProjection"}));
}

} // namespace
} // namespace Engine
