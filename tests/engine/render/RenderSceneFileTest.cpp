#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/SceneObject.h"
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
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace Engine {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class RenderSceneFileTest : public ::testing::Test {
protected:
    RenderSceneFileTest() {
        RegisterEngineTypes(registry);
        RegisterMaterialLoader(loaders);
        Write(folder.Path() / "assets.json",
              R"({"assets": [{"name": "Paint", "type": "Material", "file": "Paint.mat.json"}]})");
        Write(folder.Path() / "Paint.mat.json",
              R"({"shader": "Lit", "colors": {"_BaseColor": {"r": 0.5}}})");
        assets.Open(folder.Path());
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Player player;
};

TEST_F(RenderSceneFileTest, EachRenderComponentReadsItsFieldsFromASceneFile) {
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
             EXPECT_EQ(r->GetBounds().Extents, (Vector3{2, 1, 0}));
         }},
        {"Engine.MeshRenderer", R"({"sharedMaterials": [{"asset": "Paint"}]})",
         [](SceneObject& o) {
             MeshRenderer* r = o.GetComponent<MeshRenderer>();
             ASSERT_NE(r, nullptr);
             ASSERT_NE(r->GetSharedMaterial(), nullptr);
             EXPECT_EQ(r->GetSharedMaterial()->GetShaderName(), "Lit");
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
        Write(folder.Path() / "scenes" / "Test.scene.json",
              std::string(R"({"objects": [{"name": "Thing", "position": {"x": 10},
                 "components": [{"library": "Engine", "type": ")") +
                  c.type + R"(", "fields": )" + c.fields + "}]}]}");
        ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Test")) << c.type;
        EXPECT_TRUE(log.Texts(LogType::Error).empty()) << c.type;
        SceneObject* object = player.GetWorld().Scenes().GetActiveScene().FindByPath("Thing");
        ASSERT_NE(object, nullptr) << c.type;
        SCOPED_TRACE(c.type);
        c.check(*object);
    }
}

} // namespace
} // namespace Engine
