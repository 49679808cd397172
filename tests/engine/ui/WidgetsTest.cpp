/*
 * Checks layout, per-graphic materials and the pointer-driven widgets against a live canvas and
 * event system. The widget tests place a control at a known pixel rectangle, send pointer events
 * through the fixture's event system, and collect what the change listeners report in a local
 * vector. Comparing that whole vector checks the order of notifications and also that ignored or
 * redundant actions notify nobody. Expected numbers depend on the 1000 x 500 screen set by the
 * fixture.
 */
#include "engine/assets/Material.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

namespace Engine::Testing {
namespace {

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, RectanglesFollowAnchorsPivotScaleAndTheCanvasScaler) {
    SceneObject& panel = Widget("panel", {100, 50, 400, 200});
    SceneObject& child = SceneObject::Create("child", &panel.GetTransform());
    auto& rt = child.AddComponent<RectTransform>();
    rt.anchorMin = {0.5f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f}; // right half, full height
    rt.sizeDelta = {-20.0f, 0.0f};
    // The anchors span x 300 to 500 of the panel; the size delta takes 20 off that width of 200,
    // split evenly between both sides, giving 310 and 180.
    EXPECT_EQ(rt.ScreenRect(), Rect(310, 50, 180, 200));

    panel.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f}); // about the panel's bottom-left pivot
    // The child's left edge was 210 from the panel's pivot, so doubling gives 100 + 420 = 520, and
    // its width goes from 180 to 360.
    EXPECT_EQ(rt.ScreenRect(), Rect(520, 50, 360, 200));

    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {500.0f, 500.0f};
    scaler.matchWidthOrHeight = 0.0f; // width: 1000 / 500
    scaler.Apply();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // The canvas is measured in scaled units: 1000 / 2 by 500 / 2.
    EXPECT_EQ(canvasObject.GetComponent<RectTransform>()->Size(), Vector2(500.0f, 250.0f));
    scaler.matchWidthOrHeight = 1.0f; // height: 500 / 500
    scaler.Apply();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(WidgetsTest, EachGraphicChangesOnlyItsOwnCopyOfTheSharedMaterial) {
    Material grey("Grey");
    grey.DeclareFloat("_EffectAmount", 0.0f);
    auto& locked = *Widget("locked", {0, 0, 10, 10}).GetComponent<Image>();
    auto& open = *Widget("open", {20, 0, 10, 10}).GetComponent<Image>();
    locked.SetSharedMaterial(&grey);
    open.SetSharedMaterial(&grey);
    EXPECT_FALSE(locked.HasOwnMaterial());
    EXPECT_EQ(locked.GetMaterial(), &grey);

    Material* own = locked.GetOwnMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &grey);
    EXPECT_EQ(own->GetName(), "Grey (Instance)");
    EXPECT_TRUE(own->HasFloat("_EffectAmount")); // copied from the shared one
    EXPECT_EQ(locked.GetOwnMaterial(), own);     // made once
    EXPECT_EQ(locked.GetMaterial(), own);        // and from then on what draws
    EXPECT_EQ(locked.GetSharedMaterial(), &grey);

    EXPECT_TRUE(own->SetFloat("_EffectAmount", 1.0f));
    EXPECT_EQ(grey.GetFloat("_EffectAmount"), 0.0f);
    // Must come before the next check, whose GetOwnMaterial call gives this image its own copy.
    EXPECT_EQ(open.GetMaterial(), &grey);
    EXPECT_EQ(open.GetOwnMaterial()->GetFloat("_EffectAmount"), 0.0f);

    // A new shared material drops the copy; without one there is nothing to copy.
    locked.SetSharedMaterial(nullptr);
    EXPECT_FALSE(locked.HasOwnMaterial());
    EXPECT_EQ(locked.GetMaterial(), nullptr);
    EXPECT_EQ(locked.GetOwnMaterial(), nullptr);
    // The failed request above must not leave the image marked as owning a material.
    EXPECT_FALSE(locked.HasOwnMaterial());
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn) {
    auto& group = canvasObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        Toggle& t = Widget("toggle", {i * 100.0f, 0, 100, 100}).AddComponent<Toggle>();
        t.SetGroup(&group);
        // The index is captured by value because each listener runs after the loop has moved on.
        t.onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
        toggles.push_back(&t);
    }
    Click({50, 50});
    Click({150, 50});
    Click({150, 50}); // the group does not allow switching the last one off
    // Switching toggle 1 on first reports toggle 0 going off; the refused third click reports
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));
    EXPECT_TRUE(toggles[1]->IsOn());

    group.allowSwitchOff = true;
    Click({150, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    // The fourth entry is toggle 1 going off; the silent set adds none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(WidgetsTest, SlidersFollowThePointerWithinTheirRange) {
    Slider& slider = Widget("slider", {100, 0, 400, 50}).AddComponent<Slider>();
    slider.SetRange(0.0f, 10.0f);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&values](float v) { values.push_back(v); });
    events.PointerDown(0, {200, 25}); // a quarter
    events.PointerMove(0, {400, 25}); // past the threshold: dragged to three quarters
    events.PointerMove(0, {900, 25}); // beyond the end
    events.PointerUp(0, {900, 25});
    // The slider spans x 100 to 500, so x = 200 gives 100 / 400 of 10 = 2.5, and x = 900 is held
    // at the maximum.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 3.0f);
    slider.interactable = false;
    // On an interactable slider this position would mean 50 / 400 of 10 = 1.25, so a value still
    // at 3 shows the click was ignored.
    Click({150, 25});
    EXPECT_FLOAT_EQ(slider.GetValue(), 3.0f);
}

TEST_F(WidgetsTest, DropdownsChooseAmongTheirOptions) {
    Dropdown& dropdown = Widget("dropdown", {0, 0, 200, 50}).AddComponent<Dropdown>();
    dropdown.AddOptions(std::vector<std::string>{"en", "ru", "fr"});
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&chosen](int v) { chosen.push_back(v); });
    dropdown.ChooseOption(1); // closed: ignored
    Click({10, 10});
    EXPECT_TRUE(dropdown.IsExpanded());
    dropdown.ChooseOption(2);
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.SetValue(9); // clamped to the last: no change
    dropdown.SetValue(0);
    // Index 1 is absent because the list was closed, and 9 adds nothing because it clamps to 2,
    // which was already selected.
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

} // namespace
} // namespace Engine::Testing
