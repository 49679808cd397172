/*
 * Checks that UI components described in the type registry survive the trip through JSON, and that
 * paged lists, grids, labels and rectangles compute the right positions and sizes. The scene tests
 * write asset and scene files into a temporary folder, load them through the player's scenes, then
 * inspect the live components or write them back to JSON. The other tests build their objects in
 * code, call setters, layout, drag or update methods directly and look at the result.
 */
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

#include <fstream>

#include <gtest/gtest.h>

namespace Engine {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a loader opens it.
    std::ofstream(file) << text;
}

class UiSceneFileTest : public ::testing::Test {
protected:
    UiSceneFileTest() {
        // The order matters: types and asset kinds are registered and the files written before
        // Open is pointed at the folder, so that the listed assets exist and their kinds are
        // known.
        RegisterEngineTypes(registry);
        RegisterEngineAssetKinds(loaders);
        Write(folder.Path() / "assets.json",
              R"({"assets": [{"name": "Grey", "type": "Material", "file": "Grey.mat.json"},
                             {"name": "Note", "type": "Text", "file": "Note.txt"}]})");
        Write(folder.Path() / "Grey.mat.json",
              R"({"shader": "UI/Grey", "floats": {"_EffectAmount": 0}})");
        Write(folder.Path() / "Note.txt", "not a material");
        assets.Open(folder.Path());
        // A scene name is handed on to loader, so loading "Ui" reads scenes/Ui.scene.json in the
        // temporary folder.
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    // Loads one canvas object holding a child per component: {name, type, fields}.
    bool LoadChildren(const std::string& children) {
        Write(folder.Path() / "scenes" / "Ui.scene.json",
              R"({"objects": [{"name": "Canvas", "components": [{"library": "Engine",
                 "type": "Engine.Canvas"}], "children": [)" +
                  children + "]}]}");
        return player.GetWorld().Scenes().LoadSceneNow("Ui");
    }

    // Declaration order matters: loaders needs registry, assets needs loaders, and loader needs
    // registry, assets and the folder's path. player comes last so that it is destroyed first,
    // while the loader used by its scene callback still exists.
    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Player player;
};

TEST_F(UiSceneFileTest, EveryDescribedComponentLoadsFromASceneAndWritesBackItsFields) {
    struct Case {
        const char* type;
        const char* fields;
    };
    // These values are compared exactly after a trip through the component. Fractions such as 0.25
    // and 7.5 are exact in binary; 0.1 held in a float would come back as a different double and
    // fail.
    const Case cases[] = {
        {"Engine.RectTransform",
         R"({"anchorMin": {"x": 0.25, "y": 0}, "anchorMax": {"x": 1, "y": 0.5},
             "anchoredPosition": {"x": 12, "y": -4}, "sizeDelta": {"x": 300, "y": 40},
             "pivot": {"x": 0, "y": 1}})"},
        {"Engine.Canvas",
         R"({"renderMode": 1, "worldCamera": null, "planeDistance": 7.5, "sortingOrder": 3})"},
        {"Engine.CanvasScaler",
         R"({"uiScaleMode": 1, "scaleFactor": 2, "referenceResolution": {"x": 1920, "y": 1080},
             "matchWidthOrHeight": 0.5})"},
        {"Engine.CanvasGroup",
         R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false,
             "ignoreParentGroups": true})"},
        {"Engine.Image",
         R"({"color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "raycastTarget": false,
             "material": null, "sprite": null, "type": 2, "preserveAspect": true, "fillMethod": 0,
             "fillOrigin": 1, "fillClockwise": false, "fillAmount": 0.75})"},
        {"Engine.RawImage",
         R"({"material": null, "texture": null,
             "uvRect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}})"},
        {"Engine.Text",
         R"({"material": null, "text": "Hello", "font": null, "fontSize": 22, "alignment": 4,
             "horizontalOverflow": 1, "resizeTextForBestFit": true, "resizeTextMinSize": 8,
             "resizeTextMaxSize": 30})"},
        {"Engine.TextMeshLabel",
         R"({"material": null, "text": "Bonjour", "fontSize": 28, "alignment": 5, "richText": false,
             "isRightToLeftText": true, "enableWordWrapping": false, "enableAutoSizing": true,
             "fontSizeMin": 12, "fontSizeMax": 48})"},
        {"Engine.Button", R"({"interactable": false, "targetGraphic": null})"},
        {"Engine.Toggle", R"({"interactable": true, "isOn": true, "group": null})"},
        {"Engine.ToggleGroup", R"({"allowSwitchOff": true})"},
        {"Engine.Slider", R"({"minValue": 2, "maxValue": 10, "wholeNumbers": true, "value": 6})"},
        {"Engine.Dropdown",
         R"({"options": [{"text": "Low", "image": null}, {"text": "High", "image": null}],
             "value": 1})"},
        {"Engine.ScrollRect", R"({"content": null, "horizontal": false, "vertical": true})"},
        {"Engine.PagedScrollList",
         R"({"content": null, "itemsPerPage": 4, "nextButton": null, "prevButton": null,
             "swipeThreshold": 60, "snapSpeed": 5})"},
        {"Engine.GridLayoutGroup",
         R"({"padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
             "cellSize": {"x": 80, "y": 60}, "spacing": {"x": 5, "y": 6}, "startCorner": 3,
             "startAxis": 1, "childAlignment": 8, "constraint": 2, "constraintCount": 3})"},
        {"Engine.EventTrigger", R"({"triggers": [{"eventID": 4}, {"eventID": 13}]})"},
        {"Engine.GraphicRaycaster", R"({})"},
        {"Engine.EventSystem", R"({"dragThreshold": 25})"},
    };
    std::string children;
    for (const Case& c : cases) {
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + c.type +
                    R"(", "components": [{"library": "Engine", "type": ")" + c.type +
                    R"(", "fields": )" + c.fields + "}]}";
    }
    // Capturing starts before the load, so a field that logs an error fails the test even when the
    // scene as a whole loads.
    LogCapture log;
    ASSERT_TRUE(LoadChildren(children));
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = registry.Find(ENGINE_LIBRARY, c.type);
        ASSERT_NE(type, nullptr);
        SceneObject* object = scene.FindByPath(std::string("Canvas/") + c.type);
        ASSERT_NE(object, nullptr);
        Component* found = nullptr;
        for (const auto& component : object->Components()) {
            // The object's Transform is left out even if the type accepts it. The loop does not
            // stop at a match, so the last matching component is taken.
            if (type->FromObject(component.get()) != nullptr &&
                !dynamic_cast<Transform*>(component.get())) {
                found = component.get();
            }
        }
        ASSERT_NE(found, nullptr);
        const nlohmann::ordered_json written = JsonWrite(type->FromObject(found), *type);
        const nlohmann::ordered_json given = JsonParse(c.fields);
        // Only the given keys are compared, so a component may write more than its case lists.
        // Numbers compare by value, so a given 1 equals a written 1.0, but nested objects in an
        // ordered_json must also agree in the order of their keys.
        for (const auto& [key, value] : given.items()) {
            ASSERT_TRUE(written.contains(key)) << key;
            EXPECT_EQ(written.at(key), value) << key;
        }
    }
}

TEST_F(UiSceneFileTest, AGraphicsMaterialNamesAMaterialAssetAndWritesBackByItsName) {
    ASSERT_TRUE(LoadChildren(
        R"({"name": "Locked", "components": [{"library": "Engine", "type": "Engine.Image",
              "fields": {"material": {"asset": "Grey"}}}]},
           {"name": "Label", "components": [{"library": "Engine", "type": "Engine.Text",
              "fields": {"material": {"asset": "Grey"}}}]})"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    auto* image = scene.FindByPath("Canvas/Locked")->GetComponent<Image>();
    auto* label = scene.FindByPath("Canvas/Label")->GetComponent<Text>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(label, nullptr);
    Material* grey = assets.Find<Material>("Grey");
    ASSERT_NE(grey, nullptr);
    // Both graphics and both getters yield the asset's own pointer, so the material is shared, not
    // copied for each component.
    EXPECT_EQ(image->GetSharedMaterial(), grey);
    EXPECT_EQ(image->GetMaterial(), grey);
    EXPECT_EQ(label->GetMaterial(), grey);
    EXPECT_EQ(grey->GetShaderName(), "UI/Grey");
    // A reference is read from an object with an asset key but written as the bare name.
    EXPECT_EQ(JsonWrite(*image, registry).at("material"), "Grey");
}

TEST_F(UiSceneFileTest, AGraphicsMaterialNamingAnAssetOfAnotherKindLoadsAsNoneWithAnError) {
    LogCapture log;
    // The wrong kind does not stop the load: the field ends as null, and the single error names
    // both the field and the type it wanted.
    ASSERT_TRUE(LoadChildren(
        R"({"name": "Odd", "components": [{"library": "Engine", "type": "Engine.Image",
              "fields": {"material": {"asset": "Note"}}}]})"));
    auto* image =
        player.GetWorld().Scenes().GetActiveScene().FindByPath("Canvas/Odd")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetMaterial(), nullptr);
    const std::vector<std::string> errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("material"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Engine.Material"), std::string::npos) << errors[0];
}

TEST_F(UiSceneFileTest, ATransformsLocalPoseWritesAndReadsBackThroughItsDescription) {
    SceneObject& object = SceneObject::Create("Posed");
    object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 0.5f});
    const TypeInfo* type = registry.Find<Transform>();
    ASSERT_NE(type, nullptr);
    const nlohmann::ordered_json written = JsonWrite(object.GetTransform(), registry);
    SceneObject& copy = SceneObject::Create("Copy");
    EXPECT_TRUE(JsonApply(written, &copy.GetTransform(), *type).empty());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 0.5f));
    // The rotation was never set, so it is written as the identity, whose w is 1.
    EXPECT_EQ(written.at("localRotation").at("w"), 1.0);
}

TEST_F(UiSceneFileTest, AStoredFillAmountIsClampedToZeroToOne) {
    struct Case {
        const char* stored;
        float expected;
    };
    const Case cases[] = {{"1.5", 1.0f}, {"-0.25", 0.0f}, {"0.25", 0.25f}, {"1", 1.0f}};
    std::string children;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        children += std::string(i == 0 ? "" : ",") + R"({"name": "I)" + std::to_string(i) +
                    R"(", "components": [{"library": "Engine", "type": "Engine.Image",
                    "fields": {"fillAmount": )" +
                    cases[i].stored + "}}]}";
    }
    ASSERT_TRUE(LoadChildren(children));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* image = scene.FindByPath("Canvas/I" + std::to_string(i))->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->FillAmount(), cases[i].expected) << cases[i].stored;
    }
}

// NaN fails every ordered comparison, so a range check made only of less-than and greater-than
// would let it through; the last pair demands 0 instead.
TEST(ImageFillAmount, TheSetterClampsToZeroToOneAndTakesNaNAsZero) {
    Player player;
    Image& image = SceneObject::Create("image").AddComponent<Image>();
    for (auto [given, expected] : {std::pair{2.0f, 1.0f}, std::pair{-1.0f, 0.0f},
                                   std::pair{0.4f, 0.4f}, std::pair{std::nanf(""), 0.0f}}) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.FillAmount(), expected) << given;
    }
}

class PagedScrollListTest : public Testing::UiFixture {
protected:
    PagedScrollListTest() {
        SceneObject& viewport = Widget("list", {0.0f, 0.0f, 400.0f, 200.0f});
        list = &viewport.AddComponent<PagedScrollList>();
        SceneObject& cells = Widget("content", {0.0f, 0.0f, 1200.0f, 200.0f}, &viewport);
        // The cells share one spot, since only their number matters: nine at four per page need
        // three pages, and three viewport widths of 400 make up the content's 1200.
        for (int i = 0; i < 9; ++i) {
            Widget("cell", {0.0f, 0.0f, 100.0f, 100.0f}, &cells);
        }
        content = cells.GetComponent<RectTransform>();
        list->content = content;
        list->itemsPerPage = 4;
    }

    // Runs a whole drag in one step. A negative dx pulls the content left, towards later pages. No
    // Update follows, so CurrentPage must already be settled when OnEndDrag returns.
    void Drag(float dx) {
        PointerEventData data;
        list->OnBeginDrag(data);
        data.delta = {dx, 0.0f};
        list->OnDrag(data);
        list->OnEndDrag(data);
    }

    PagedScrollList* list = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(PagedScrollListTest, PagesCountTheCellsAndTurningIsClampedToThem) {
    EXPECT_EQ(list->PageCount(), 3);
    std::vector<int> changes;
    list->onPageChanged.AddListener([&](int page) { changes.push_back(page); });
    // Passing true jumps at once, so the position can be read without an Update: page 2 lies at -2
    // * 400 = -800.
    list->GoToPage(5, true);
    EXPECT_EQ(list->CurrentPage(), 2);
    EXPECT_EQ(content->anchoredPosition.x, -800.0f);
    // Going to the page already shown raises no event, which is why changes holds just 2 and 0.
    list->GoToPage(2, true);
    list->GoToPage(-3, true);
    EXPECT_EQ(list->CurrentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(PagedScrollListTest, AShortDragSnapsBackAndASwipeOrALongDragTurnsThePage) {
    struct Case {
        int startPage;
        float dx;
        int expectedPage;
    };
    const Case cases[] = {
        {1, -99.0f, 1},  // short: back to the same page
        {1, -100.0f, 2}, // the threshold: next page
        {1, 100.0f, 0},  // the other way: previous page
        {2, -150.0f, 2}, // no page after the last
        {0, -250.0f, 1}, // past half a page: that page, by position
    };
    for (const Case& c : cases) {
        list->GoToPage(c.startPage, true);
        // Page 1 rests at x -400. A drag of -99 leaves it at -499, still nearest to page 1, while
        // -100 turns one page. From page 0, -250 passes half of 400 and gives page 1, not 2: the
        // swipe is not added to the page reached by position.
        Drag(c.dx);
        EXPECT_EQ(list->CurrentPage(), c.expectedPage) << c.dx << " from " << c.startPage;
    }
}

TEST_F(PagedScrollListTest, TheContentGlidesToItsPageAndTheButtonsTurnIt) {
    SceneObject& next = Widget("next", {0.0f, 300.0f, 50.0f, 50.0f});
    Button& button = next.AddComponent<Button>();
    list->nextButton = &button;
    // The button is assigned after the list was enabled; switching the list off and on makes it
    // listen to the button.
    list->SetEnabled(false);
    list->SetEnabled(true);
    button.onClick.Invoke();
    EXPECT_EQ(list->CurrentPage(), 1);
    for (int frame = 0; frame < 60; ++frame) {
        // The clock advances before each Update so that the glide sees a new time step; 60 frames
        // make two seconds.
        player.GetClock().BeginFrame(1.0f / 30.0f, frame / 30.0);
        list->Update();
    }
    // Compared exactly, so the glide has to land on the page rather than merely approach it.
    EXPECT_EQ(content->anchoredPosition.x, -400.0f);
}

class GridLayoutGroupTest : public Testing::UiFixture {};

TEST_F(GridLayoutGroupTest, CellsArePlacedByConstraintAxisCornerAndAlignment) {
    using G = GridLayoutGroup;
    struct Case {
        G::Constraint constraint;
        int count;
        G::Axis axis;
        G::Corner corner;
        TextAnchor alignment;
        int child;
        Vector2 expected; // anchored position of the child's centre, from the top left
    };
    // 300 x 300 grid, padding 5 left and top, cells 100 x 50, spacing 10: two columns fit.
    const Case cases[] = {
        {G::Constraint::Flexible,
         0,
         G::Axis::Horizontal,
         G::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         2,
         {55.0f, -90.0f}},
        {G::Constraint::Flexible,
         0,
         G::Axis::Horizontal,
         G::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         1,
         {165.0f, -30.0f}},
        {G::Constraint::FixedColumnCount,
         1,
         G::Axis::Horizontal,
         G::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         2,
         {55.0f, -150.0f}},
        {G::Constraint::FixedRowCount,
         2,
         G::Axis::Vertical,
         G::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         2,
         {165.0f, -30.0f}},
        {G::Constraint::Flexible,
         0,
         G::Axis::Horizontal,
         G::Corner::UpperRight,
         TextAnchor::UpperLeft,
         0,
         {165.0f, -30.0f}},
        {G::Constraint::Flexible,
         0,
         G::Axis::Horizontal,
         G::Corner::UpperLeft,
         TextAnchor::UpperCenter,
         0,
         {97.5f, -30.0f}},
    };
    // Two columns need 5 + 100 + 10 + 100 = 215 pixels, a third 325. Child 2 therefore starts the
    // second row: x 5 + 50 = 55, y -(5 + 50 + 10 + 25) = -90. With UpperRight, child 0 takes the
    // right column of that block, at 5 + 110 + 50 = 165. UpperCenter halves the spare 295 - 210 =
    // 85, so x is 5 + 42.5 + 50 = 97.5.
    for (const Case& c : cases) {
        SceneObject& grid = Widget("grid", {0.0f, 0.0f, 300.0f, 300.0f});
        for (int i = 0; i < 4; ++i) {
            // A centred pivot makes anchoredPosition the cell's centre, which is what the expected
            // values hold.
            Widget("cell", {0.0f, 0.0f, 10.0f, 10.0f}, &grid).GetComponent<RectTransform>()->pivot =
                {0.5f, 0.5f};
        }
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.padding.left = layout.padding.top = 5;
        layout.cellSize = {100.0f, 50.0f};
        layout.spacing = {10.0f, 10.0f};
        layout.constraint = c.constraint;
        layout.constraintCount = c.count;
        // With a vertical axis and two rows, children 0 and 1 fill the first column, so child 2
        // heads the second at x 165.
        layout.startAxis = c.axis;
        layout.startCorner = c.corner;
        layout.childAlignment = c.alignment;
        layout.SetLayout();
        auto* cell =
            grid.GetTransform().GetChild(c.child)->GetSceneObject().GetComponent<RectTransform>();
        // Cells are anchored to the parent's top left corner, so y becomes more negative further
        // down.
        EXPECT_EQ(cell->anchorMin, Vector2(0.0f, 1.0f));
        EXPECT_EQ(cell->sizeDelta, Vector2(100.0f, 50.0f));
        EXPECT_NEAR(cell->anchoredPosition.x, c.expected.x, 1e-4f)
            << static_cast<int>(c.constraint);
        EXPECT_NEAR(cell->anchoredPosition.y, c.expected.y, 1e-4f)
            << static_cast<int>(c.constraint);
        Object::DestroyImmediate(&grid);
    }
}

TEST(TextMeshLabelLayout, WrappingBreaksLongLinesAndAutoSizingPicksTheLargestSizeThatFits) {
    Player player;
    SceneObject& object = SceneObject::Create("label");
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = {100.0f, 40.0f};
    auto& label = object.AddComponent<TextMeshLabel>();
    label.SetText("abcdefghij"); // 10 characters
    label.fontSize = 20.0f;      // 10 px each: exactly one line
    // A character is half the font size wide. Ten of them fill the width of 100 exactly, and an
    // exact fit does not wrap.
    label.ForceMeshUpdate();
    EXPECT_EQ(label.TextBounds().Size().y, 20.0f);
    label.fontSize = 40.0f; // 5 per line: two lines
    label.ForceMeshUpdate();
    EXPECT_EQ(label.TextBounds().Size().y, 80.0f);
    label.enableAutoSizing = true;
    label.fontSizeMin = 5.0f;
    label.fontSizeMax = 60.0f;
    // Any size above 20 makes the ten characters wider than 100, and two lines are then more than
    // 40 high, so 20 is the largest that fits. The chosen size is written back to fontSize.
    label.ForceMeshUpdate();
    EXPECT_EQ(label.fontSize, 20.0f);
    label.fontSizeMin = 30.0f; // nothing fits: the minimum
    // At 30 a character is 15 wide, six to a line; two lines are 60 high, more than the 40
    // available, yet the size goes no lower.
    label.ForceMeshUpdate();
    EXPECT_EQ(label.fontSize, 30.0f);
}

TEST_F(GridLayoutGroupTest, AScreenPointLiesInAWidgetsRectangleUpToItsEdges) {
    auto* rect = Widget("w", {100.0f, 100.0f, 50.0f, 20.0f}).GetComponent<RectTransform>();
    // The widget spans x 100 to 150 and y 100 to 120, so each miss lies one pixel outside.
    EXPECT_TRUE(rect->ContainsScreenPoint({120.0f, 110.0f}));
    EXPECT_FALSE(rect->ContainsScreenPoint({99.0f, 110.0f}));
    EXPECT_FALSE(rect->ContainsScreenPoint({120.0f, 121.0f}));
}

} // namespace
} // namespace Engine
