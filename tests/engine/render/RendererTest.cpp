/*
 * Checks how renderers and materials share and copy state. A material takes textures only for the
 * properties it was built with. A renderer copies its shared materials on the first GetMaterials
 * call and keeps those copies until its shared list is set again. A sprite renderer returns null
 * once its sprite is destroyed.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

#include <memory>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    Player player;
    Material paint{"Paint", {"_MainTex", "_Mask"}};
    Texture2D wood{"Wood", 2, 2};
    Texture2D stone{"Stone", 2, 2};
};

TEST_F(RendererTest, MaterialsSetOnlyTheTexturePropertiesTheirShaderDeclares) {
    EXPECT_TRUE(paint.HasProperty("_Mask"));
    EXPECT_TRUE(paint.SetTexture("_Mask", &wood));
    EXPECT_EQ(paint.GetTexture("_Mask"), &wood);
    EXPECT_FALSE(paint.SetTexture("_Gloss", &wood));
    EXPECT_FALSE(paint.HasProperty("_Gloss"));
    EXPECT_EQ(paint.GetTexture("_Gloss"), nullptr);
    EXPECT_TRUE(paint.SetTexture("_Mask", nullptr));
    EXPECT_EQ(paint.GetTexture("_Mask"), nullptr);
}

TEST_F(RendererTest, EachRendererChangesOnlyItsOwnCopiesOfTheSharedMaterials) {
    paint.SetTexture("_MainTex", &wood);
    Renderer& first = SceneObject::Create("First").AddComponent<Renderer>();
    Renderer& second = SceneObject::Create("Second").AddComponent<Renderer>();
    // Both renderers point at the same material, so a change that leaked into it would show
    // through the second one too.
    first.SetSharedMaterials({&paint});
    second.SetSharedMaterials({&paint});
    EXPECT_FALSE(first.HasMaterialInstances());

    Material* own = first.GetMaterials().at(0);
    EXPECT_TRUE(first.HasMaterialInstances());
    EXPECT_NE(own, &paint);
    EXPECT_EQ(own->GetName(), "Paint (Instance)");
    EXPECT_EQ(own->GetTexture("_MainTex"), &wood); // copied from the shared one
    EXPECT_EQ(first.GetMaterials().at(0), own);    // made once

    own->SetTexture("_MainTex", &stone);
    EXPECT_EQ(paint.GetTexture("_MainTex"), &wood);
    // This call makes the second renderer's own copy only now, after the stone was set, so finding
    // wood proves that paint itself never changed.
    EXPECT_EQ(second.GetMaterials().at(0)->GetTexture("_MainTex"), &wood);
    EXPECT_EQ(first.GetSharedMaterials().at(0), &paint);

    // New shared materials drop the copies.
    first.SetSharedMaterials({&paint, nullptr});
    EXPECT_FALSE(first.HasMaterialInstances());
    auto materials = first.GetMaterials();
    ASSERT_EQ(materials.size(), 2u);
    // The new copy is taken from paint, so it shows wood again and not the stone set on the
    // dropped copy. The null entry keeps its slot.
    EXPECT_EQ(materials[0]->GetTexture("_MainTex"), &wood);
    EXPECT_EQ(materials[1], nullptr);
}

TEST_F(RendererTest, SpriteRendererForgetsADestroyedSprite) {
    SpriteRenderer& renderer = SceneObject::Create("Badge").AddComponent<SpriteRenderer>();
    auto sprite = std::make_unique<Sprite>("Badge", &wood, Rect{0, 0, 2, 2});
    renderer.SetSprite(sprite.get());
    EXPECT_EQ(renderer.GetSprite(), sprite.get());
    sprite.reset();
    EXPECT_EQ(renderer.GetSprite(), nullptr);
}

} // namespace
} // namespace Engine
