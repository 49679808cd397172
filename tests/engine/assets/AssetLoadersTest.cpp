/*
 * Writes small content folders to a temporary directory, opens them with an AssetDatabase built on
 * AssetLoaders, and checks both what Find returns and what reaches the error log. Two record
 * classes, registered in a TypeRegistry, give the JSON records something to fill in. The files and
 * assets.json are on disk before Open runs, because Open reads the folder and later lookups
 * resolve names against it. Bad assets are expected to end as a null result and one error line,
 * without disturbing the good assets beside them.
 */
#include "engine/assets/AssetLoaders.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A content record that names other assets, as catalogues do.
class TruckRecord : public Object {
public:
    float Speed = 0;
    std::string Label;
    // A reference is written in JSON as an object naming another asset, so {"asset": "Icon"} ends
    // up as the sprite listed under that name.
    Ref<Sprite> Icon;
    // Pointing at the record's own class makes a cycle possible; the Loop case uses it to let a
    // record name itself.
    Ref<TruckRecord> Next;

    static void Describe(TypeBuilder<TruckRecord>& t) {
        t.Field("Speed", &TruckRecord::Speed);
        t.Field("Label", &TruckRecord::Label);
        t.Field("Icon", &TruckRecord::Icon);
        t.Field("Next", &TruckRecord::Next);
    }
};

// A record whose class inherits fields, as catalogue records do.
class TankerRecord : public TruckRecord {
public:
    float Volume = 0;

    static void Describe(TypeBuilder<TankerRecord>& t) {
        // Brings in the parent's fields, so that a tanker's JSON may set Speed as well as its own
        // Volume.
        t.Base<TruckRecord>();
        t.Field("Volume", &TankerRecord::Volume);
    }
};

// Creates the parent folders first, since an output stream does not make them. Binary mode keeps
// PNG and font bytes unaltered, and the temporary stream closes at the end of its statement, so
// the file is complete before the next step reads it.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The tests depend on the size of this picture and not on its colours. The encoded bytes are
// returned as a string so that Write can take them like any JSON text.
std::string Png(int width, int height) {
    Texture2D picture("p", width, height);
    std::vector<std::uint8_t> bytes = picture.EncodeToPng();
    return std::string(bytes.begin(), bytes.end());
}

class AssetLoadersTest : public ::testing::Test {
protected:
    // The two names given here are what a record's "library" and "type" keys must spell. The
    // members are already built when this body runs, so the loaders have to see classes added to
    // the registry after their own construction.
    AssetLoadersTest() {
        types.Register<TruckRecord>("Test", "Test.TruckRecord");
        types.Register<TankerRecord>("Test", "Test.TankerRecord");
    }

    TestSupport::TempFolder folder;
    // Members are built in the order they are declared: the folder must exist before this path is
    // derived from it, and the registry before the loaders that take it.
    fs::path root = folder.Path() / "content";
    TypeRegistry types;
    AssetLoaders loaders{types};
};

TEST_F(AssetLoadersTest, EachBadEntryOrFileIsOneErrorLineNamingFileAndPlaceAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* type;
        const char* file;
        std::optional<std::string> content; // none: the file is not there
        const char* fault;
        // Set for the duplicate name alone, because that fault belongs to the manifest and not to
        // the record file the entry points at.
        const char* reported = nullptr; // the file the line names, when not the asset's own
    };
    // An unfinished JSON object: each case adds the value of "fields" and the closing brace.
    // Adding "{}}" gives a valid record, while adding "{" leaves both objects open and so
    // malformed.
    const std::string record = R"({"type": "Test.TruckRecord", "library": "Test", "fields": )";
    // The numbers are picked against the 4 x 2 atlas. Outside starts at x 2 with width 4 and so
    // ends at 6, beyond 4; WideBorder asks for 3 + 2 = 5 columns out of 4. Clipped is a bare
    // 12-byte font header whose table count is 5 with no table entries after it; its length is
    // passed explicitly because the text holds zero bytes, which would otherwise end it at once.
    const Case cases[] = {
        {"Missing", "Record", "records/missing.json", std::nullopt, "No such file or directory"},
        {"Malformed", "Record", "records/malformed.json", record + "{", "malformed JSON"},
        {"NoClass", "Record", "records/noclass.json",
         R"({"type": "Test.Boat", "library": "Test", "fields": {}})",
         "type: no class 'Test.Boat' in the library 'Test'"},
        {"NoLibrary", "Record", "records/nolibrary.json",
         R"({"type": "Test.TruckRecord", "fields": {}})", "library: missing"},
        {"Misspelt", "Record", "records/misspelt.json", record + R"({"Sped": 3}})",
         "fields.Sped: no serialized field 'Sped' in Test.TruckRecord"},
        {"WrongType", "Record", "records/wrongtype.json", record + R"({"Speed": "fast"}})",
         "fields.Speed: expected"},
        {"NoReferent", "Record", "records/noreferent.json",
         record + R"({"Icon": {"asset": "Nowhere"}}})", "fields.Icon"},
        {"Loop", "Record", "records/loop.json", record + R"({"Next": {"asset": "Loop"}}})",
         "fields.Next"},
        {"Truck", "Record", "records/truck.json", record + "{}}",
         "the name 'Truck' is listed twice", "assets.json"},
        {"NoTexture", "Sprite", "sprites/notexture.json", R"({"texture": "Nowhere"})",
         "texture: no texture asset called 'Nowhere'"},
        {"TextureNotAText", "Sprite", "sprites/number.json", R"({"texture": 3})",
         "texture: expected a text"},
        {"Outside", "Sprite", "sprites/outside.json",
         R"({"texture": "Atlas", "rect": {"x": 2, "y": 0, "width": 4, "height": 2}})",
         "rect: not a non-empty rectangle inside the texture of 4 x 2 pixels"},
        {"HalfRect", "Sprite", "sprites/halfrect.json",
         R"({"texture": "Atlas", "rect": {"x": 0, "y": 0, "width": 4}})", "rect.height: missing"},
        {"WideBorder", "Sprite", "sprites/wideborder.json",
         R"({"texture": "Atlas", "border": {"left": 3, "bottom": 0, "right": 2, "top": 0}})",
         "border: borders must not be negative"},
        {"NotAFont", "Font", "fonts/notafont.ttf", "GIF89a and more bytes",
         "font: not a TrueType or OpenType file"},
        {"Clipped", "Font", "fonts/clipped.ttf", std::string("\0\1\0\0\0\5\0\0\0\0\0\0", 12),
         "lists 5 tables"},
    };

    // The good assets come first, so that each bad one is beside assets that load.
    std::string manifest = R"({"assets": [
        {"name": "Atlas", "type": "Texture", "file": "atlas.png"},
        {"name": "Icon", "type": "Sprite", "file": "sprites/icon.json"},
        {"name": "Truck", "type": "Record", "file": "records/good.json"})";
    // The size is tied to the rectangle and border cases, and to the "4 x 2 pixels" in an expected
    // message.
    Write(root / "atlas.png", Png(4, 2));
    Write(root / "sprites/icon.json", R"({"texture": "Atlas"})");
    Write(root / "records/good.json", record + R"({"Speed": 4.5, "Icon": {"asset": "Icon"}}})");
    // Adds one manifest entry for each case after the good ones, each starting with the comma that
    // separates it from the entry before. A case without content gets its entry but no file.
    for (const Case& c : cases) {
        manifest += std::string(",\n{\"name\": \"") + c.name + "\", \"type\": \"" + c.type +
                    "\", \"file\": \"" + c.file + "\"}";
        if (c.content) {
            Write(root / c.file, *c.content);
        }
    }
    Write(root / "assets.json", manifest + "]}");

    // Capturing starts before Open, so that errors from reading the manifest, such as the repeated
    // name, are counted together with those from loading.
    LogCapture log;
    AssetDatabase assets(loaders);
    ASSERT_TRUE(assets.Open(root));
    for (const Case& c : cases) {
        // The names are plain character pointers, so one side is made a string_view to compare the
        // text and not the addresses. Truck is left out because its name still finds the first,
        // good entry.
        if (std::string_view(c.name) != "Truck") {
            EXPECT_EQ(assets.Find(c.name), nullptr) << c.name;
        }
    }
    TruckRecord* truck = assets.Find<TruckRecord>("Truck");
    ASSERT_NE(truck, nullptr);
    // 4.5 comes from good.json. The second Truck entry points at a record with no fields set,
    // whose Speed would be 0, so this shows that the first entry wins.
    EXPECT_EQ(truck->Speed, 4.5f);
    // The same pointer is expected, not an equal copy: a reference inside a record and a direct
    // lookup share one loaded sprite.
    EXPECT_EQ(truck->Icon.Get(), assets.Find<Sprite>("Icon"));

    const std::vector<std::string> errors = log.Texts(LogType::Error);
    // An exact count means that the good assets log no error and that no bad one is reported
    // twice. The loop below then ties each line to its case.
    EXPECT_EQ(errors.size(), std::size(cases));
    for (const Case& c : cases) {
        const std::string file = (root / (c.reported ? c.reported : c.file)).string();
        std::size_t matching = 0;
        for (const std::string& error : errors) {
            // Adds one when a single line holds both the path and the fault. Finding them in two
            // different lines does not count.
            matching +=
                error.find(file) != std::string::npos && error.find(c.fault) != std::string::npos;
        }
        EXPECT_EQ(matching, 1u) << c.name << " wants '" << c.fault << "' beside " << file;
    }
}

TEST_F(AssetLoadersTest, ARecordTakesTheFieldsItsClassInheritsAndRefusesWhatNoneDeclares) {
    Write(root / "assets.json", R"({"assets": [
        {"name": "Tanker", "type": "Record", "file": "tanker.json"},
        {"name": "Typo", "type": "Record", "file": "typo.json"}]})");
    Write(root / "tanker.json", R"({"type": "Test.TankerRecord", "library": "Test",
                                    "fields": {"Speed": 2.5, "Volume": 30}})");
    Write(root / "typo.json", R"({"type": "Test.TankerRecord", "library": "Test",
                                  "fields": {"Volum": 30}})");
    AssetDatabase assets(loaders);
    ASSERT_TRUE(assets.Open(root));
    // One JSON object fills fields from two classes: Speed is declared by the parent and Volume by
    // the tanker itself.
    auto* tanker = assets.Find<TankerRecord>("Tanker");
    ASSERT_NE(tanker, nullptr);
    EXPECT_FLOAT_EQ(tanker->Speed, 2.5f);
    EXPECT_FLOAT_EQ(tanker->Volume, 30.0f);
    // Capturing begins only after Open and the first lookup. The error for Typo is still seen,
    // which shows that the record's fault is reported when it is asked for and not while the
    // folder is opened.
    LogCapture log;
    EXPECT_EQ(assets.Find("Typo"), nullptr);
    ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogType::Error)[0].find("no serialized field 'Volum'"), std::string::npos);
}

TEST_F(AssetLoadersTest, SpritesCutTheirRectangleAndFontsAndScenesKeepTheirBytes) {
    Write(root / "assets.json", R"({"assets": [
        {"name": "Atlas", "type": "Texture", "file": "atlas.png"},
        {"name": "Whole", "type": "Sprite", "file": "whole.json"},
        {"name": "Button", "type": "Sprite", "file": "button.json"},
        {"name": "Rounded", "type": "Font", "file": "rounded.ttf"},
        {"name": "Garage", "type": "Scene", "file": "garage.scene.json"}]})");
    Write(root / "atlas.png", Png(4, 2));
    Write(root / "whole.json", R"({"texture": "Atlas"})");
    // Values that just fit must be accepted: x 1 plus width 3 reaches the texture's right edge at
    // 4, and the top border of 2 takes up the whole height.
    Write(root / "button.json", R"({"texture": "Atlas",
        "rect": {"x": 1, "y": 0, "width": 3, "height": 2}, "pivot": {"x": 0, "y": 1},
        "border": {"left": 1, "bottom": 0, "right": 1, "top": 2}})");
    // A 12-byte header that counts one table, then 16 bytes, the size of one table entry. The
    // entry is only filler, so loading checks that it is present without needing a real font. The
    // explicit length keeps the zero bytes.
    const std::string font = std::string("true\0\1\0\0\0\0\0\0", 12) + std::string(16, 'x');
    Write(root / "rounded.ttf", font);
    Write(root / "garage.scene.json", R"({"objects": []})");

    AssetDatabase assets(loaders);
    ASSERT_TRUE(assets.Open(root));
    Texture2D* atlas = assets.Find<Texture2D>("Atlas");
    Sprite* whole = assets.Find<Sprite>("Whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetTexture(), atlas);
    // With no "rect", "pivot" or "border" in the file, a sprite covers the whole texture, pivots
    // on its centre and has no border.
    EXPECT_EQ(whole->GetRect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(whole->GetPivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(whole->GetBorder(), Vector4());
    Sprite* button = assets.Find<Sprite>("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRect(), (Rect{1, 0, 3, 2}));
    EXPECT_EQ(button->GetPivot(), (Vector2{0, 1}));
    // The border's components run left, bottom, right, top, the same order as the keys in
    // button.json.
    EXPECT_EQ(button->GetBorder(), (Vector4{1, 0, 1, 2}));
    Font* rounded = assets.Find<Font>("Rounded");
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->GetName(), "Rounded");
    EXPECT_EQ(rounded->GetBytes(), std::vector<std::uint8_t>(font.begin(), font.end()));
    SceneAsset* garage = assets.Find<SceneAsset>("Garage");
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->GetText(), R"({"objects": []})");
}

} // namespace
} // namespace Engine
