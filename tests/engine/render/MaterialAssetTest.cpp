/*
 * Feeds JSON texts to ReadMaterialAsset and checks the Material that comes back together with the
 * error lines logged on the way. The fixture's Read stands between the two: it passes a fixed
 * asset and file name, resolves texture names against its one texture, and hands back an owned
 * Material. The tests go from a well-formed file, through one with unusable properties, to text
 * that gives no material.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/log/Debug.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class MaterialAssetTest : public ::testing::Test {
protected:
    std::unique_ptr<Material> Read(std::string_view text) {
        std::unique_ptr<Object> read =
            ReadMaterialAsset("Paint", text, "Paint.mat.json", [this](std::string_view name) {
                // Any name but "Bricks" resolves to null, which is how a test gets a texture
                // reference that can't be found.
                return name == "Bricks" ? &bricks : nullptr;
            });
        // dynamic_cast on a null pointer gives null, so a failed read passes through as an empty
        // pointer.
        return std::unique_ptr<Material>(dynamic_cast<Material*>(read.release()));
    }

    Texture2D bricks{"Bricks", 2, 2};
};

TEST_F(MaterialAssetTest, AMaterialFileDeclaresItsShaderColoursFloatsAndTextures) {
    LogCapture log;
    std::unique_ptr<Material> m = Read(R"({"shader": "Lit",
        "colors": {"_BaseColor": {"r": 1, "g": 0.5, "b": 0, "a": 0.25}},
        "floats": {"_Smoothness": 0.75},
        "textures": {"_BaseMap": {"texture": "Bricks", "offset": {"x": 0.5},
                                  "scale": {"x": 2, "y": 3}},
                     "_Mask": {}}})");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    EXPECT_EQ(m->GetName(), "Paint");
    EXPECT_EQ(m->GetShaderName(), "Lit");
    EXPECT_EQ(m->GetColor("_BaseColor"), (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Smoothness"), 0.75f);
    EXPECT_EQ(m->GetTexture("_BaseMap"), &bricks);
    // The file gives just x for the offset; the y left out reads as 0.
    EXPECT_EQ(m->GetTextureOffset("_BaseMap"), (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), (Vector2{2, 3}));
    EXPECT_TRUE(m->HasProperty("_Mask"));
    EXPECT_EQ(m->GetTexture("_Mask"), nullptr);

    // Only declared properties take values; an own copy takes them apart from the shared one.
    EXPECT_FALSE(m->SetFloat("_Metallic", 1.0f));
    // _Smoothness is declared, but as a float, so setting it as a colour is refused too.
    EXPECT_FALSE(m->SetColor("_Smoothness", Color::White));
    Material copy(*m);
    // The copy moves to 0.25 while the original must keep 0.5: property values are not shared
    // between the two.
    EXPECT_TRUE(copy.SetTextureOffset("_BaseMap", {0.25f, 0.25f}));
    EXPECT_EQ(m->GetTextureOffset("_BaseMap"), (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(copy.GetTexture("_BaseMap"), &bricks);
    EXPECT_EQ(copy.GetShaderName(), "Lit");
}

TEST_F(MaterialAssetTest, WrongPropertiesAreLeftOutWithOneLineNamingTheFile) {
    LogCapture log;
    // Usable and unusable entries are mixed in each group, so a bad one must not take its
    // neighbours with it.
    std::unique_ptr<Material> m = Read(R"({"shader": 3,
        "colors": {"_Good": {"g": 0.5}, "_Bad": {"r": "red"}, "_NotObject": 4},
        "floats": {"_Fine": 1, "_Text": "x", "_Huge": 1e300},
        "textures": {"_Missing": {"texture": "Nowhere"}, "_BadOffset": {"offset": {"x": true}}}})");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetShaderName(), "");
    EXPECT_TRUE(m->HasColor("_Good"));
    // Channels missing from a colour read as 1: a lone g of 0.5 gives (1, 0.5, 1, 1).
    EXPECT_EQ(m->GetColor("_Good"), (Color{1, 0.5f, 1, 1}));
    EXPECT_FALSE(m->HasColor("_Bad"));
    EXPECT_FALSE(m->HasColor("_NotObject"));
    EXPECT_TRUE(m->HasFloat("_Fine"));
    EXPECT_FALSE(m->HasFloat("_Text"));
    // 1e300 is a valid JSON number but lies far beyond the largest float, about 3.4e38.
    EXPECT_FALSE(m->HasFloat("_Huge"));
    EXPECT_TRUE(m->HasProperty("_Missing")); // declared, left empty
    EXPECT_EQ(m->GetTexture("_Missing"), nullptr);
    EXPECT_FALSE(m->HasProperty("_BadOffset"));

    const auto errors = log.Texts(LogType::Error);
    // The problems are gathered into a single line, which names each by its path in the file.
    ASSERT_EQ(errors.size(), 1u);
    for (const char* part : {"Paint.mat.json", "shader", "colors._Bad.r", "colors._NotObject",
                             "floats._Text", "floats._Huge", "Nowhere", "_BadOffset"}) {
        EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in " << errors[0];
    }
}

TEST_F(MaterialAssetTest, TextThatIsNoMaterialObjectReadsAsNothingWithAnErrorLine) {
    // The array and the quoted string are valid JSON but no objects; the last text nests arrays
    // deeply and closes none.
    for (const char* text : {"", "{", "[1, 2]", "\"Lit\"",
                             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}) {
        LogCapture log;
        EXPECT_EQ(Read(text), nullptr) << text;
        const auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("Paint.mat.json"), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace Engine
