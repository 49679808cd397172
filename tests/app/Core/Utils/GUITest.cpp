/*
 * Exercises the static GUI helpers on engine widgets that the fixture's Widget call builds, then
 * compares component state or what the listeners heard. Listeners append to local containers or
 * set local variables captured by reference, so a missing, extra or misordered notification shows
 * up in one comparison. Buttons and event triggers are driven through Click, while toggles,
 * dropdowns and sliders change through setters. The right-to-left source is shared by the calls
 * that read it, so the test that sets it also clears it.
 */
#include "app/Core/Utils/GUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "engine/ui/Toggle.h"
#include "runtime/Utility/QuelObject.h"
#include "tests/engine/ui/UiFixture.h"

#include <stdexcept>

namespace Quelmar::Utils {
namespace {

using GUITest = Engine::Testing::UiFixture;

// With the default arguments the helper replaces the listeners already there, so 0 is never
// recorded. Passing false adds beside them, and one click therefore yields 1 and then 2.
TEST_F(GUITest, ButtonSubscribeClearsTheOldListenersUnlessAskedNotTo) {
    Engine::SceneObject& object = Widget("button", {0, 0, 100, 100});
    auto& button = object.AddComponent<Engine::Button>();
    std::vector<int> calls;
    button.onClick.AddListener([&calls] { calls.push_back(0); });
    GUI::ButtonSubscribe(QuelObject(&button), [&calls] { calls.push_back(1); });
    GUI::ButtonSubscribe(
        QuelObject(&button), [&calls] { calls.push_back(2); }, false);
    Click({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    GUI::ButtonSubscribe(QuelObject(), [&calls] { calls.push_back(3); }); // nothing to subscribe
}

TEST_F(GUITest, ToggleSubscribeWithAStateNotifiesTheOldListenersOnly) {
    Engine::SceneObject& object = Widget("toggle", {0, 0, 100, 100});
    auto& toggle = object.AddComponent<Engine::Toggle>();
    std::vector<std::string> heard;
    toggle.onValueChanged.AddListener(
        [&heard](bool on) { heard.push_back(on ? "old on" : "old off"); });
    // The state is applied while the old listener is still attached and the new one is not, so
    // only "old on" is heard here. The later SetIsOn(false) then reaches only the new listener.
    GUI::ToggleSubscribe(
        QuelObject(&toggle), [&heard](bool on) { heard.push_back(on ? "new on" : "new off"); },
        true);
    EXPECT_EQ(heard, (std::vector<std::string>{"old on"}));
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"old on", "new off"}));
}

TEST_F(GUITest, DropdownAndSliderHelpersSetOptionsValuesAndListeners) {
    Engine::SceneObject& dropObject = Widget("dropdown", {0, 0, 100, 100});
    auto& dropdown = dropObject.AddComponent<Engine::Dropdown>();
    dropdown.AddOptions(std::vector<std::string>{"old"});
    // The existing "old" option is replaced rather than added to; appending would give four
    // options with "old" first.
    GUI::DropDownSetOptions(QuelObject(&dropdown), {"a", "b", "c"});
    ASSERT_EQ(dropdown.Options().size(), 3u);
    EXPECT_EQ(dropdown.Options()[0].text, "a");
    // Starts at -1, which is no option index, so a listener that was never called cannot pass for
    // one that was.
    int chosen = -1;
    GUI::DropDownSubscribe(QuelObject(&dropdown), [&chosen](int v) { chosen = v; });
    GUI::SetDrowDownSelectValue(QuelObject(&dropdown), 2);
    EXPECT_EQ(chosen, 2);

    Engine::SceneObject& sliderObject = Widget("slider", {0, 200, 100, 100});
    auto& slider = sliderObject.AddComponent<Engine::Slider>();
    float heard = -1.0f;
    GUI::SliderSubscribe(QuelObject(&slider), [&heard](float v) { heard = v; });
    GUI::SetSliderValue(QuelObject(&slider), 0.75f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(heard, 0.75f);
}

TEST_F(GUITest, TextSpriteAndAlphaHelpersKeepWhatTheyAreNotGiven) {
    Engine::Font oldFont("Old");
    Engine::Font newFont("New");
    auto& text = Widget("text", {0, 0, 10, 10}).AddComponent<Engine::Text>();
    text.SetFont(&oldFont);
    // A null font in the pair means the current font is kept, while the text is still set.
    GUI::SetTextWithFont(&text, {"hello", nullptr});
    EXPECT_EQ(text.GetText(), "hello");
    EXPECT_EQ(text.GetFont(), &oldFont);
    GUI::SetTextWithFont(&text, {"hi", &newFont});
    EXPECT_EQ(text.GetFont(), &newFont);

    auto& label = Widget("label", {0, 0, 10, 10}).AddComponent<Engine::TextMeshLabel>();
    label.SetFont(&oldFont);
    // For a TextMeshLabel only the string is used: the font stays the old one although the pair
    // carries a new one.
    GUI::SetTextWithFont(&label, {"mesh", &newFont});
    EXPECT_EQ(label.GetText(), "mesh");
    EXPECT_EQ(label.GetFont(), &oldFont);
    GUI::SetRightToLeftSource([] { return true; });
    GUI::SetRTL(&label);
    EXPECT_TRUE(label.IsRightToLeftText());
    // An empty source puts the label back to left-to-right and keeps the lambda above from
    // affecting other tests.
    GUI::SetRightToLeftSource({});
    GUI::SetRTL(&label);
    EXPECT_FALSE(label.IsRightToLeftText());

    Engine::SceneObject& imageObject = Widget("image", {0, 0, 10, 10});
    auto* image = imageObject.GetComponent<Engine::Image>();
    Engine::Sprite sprite("sprite", nullptr, {0, 0, 64, 32});
    GUI::SetImageSprite(image, nullptr);
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(imageObject.GetComponent<Engine::RectTransform>()->Size(), Engine::Vector2(10, 10));
    // False assigns the sprite without resizing, so the rectangle stays 10 by 10. The default call
    // below takes over the sprite's 64 by 32. A null sprite leaves the size alone as well.
    GUI::SetImageSprite(image, &sprite, false);
    EXPECT_EQ(imageObject.GetComponent<Engine::RectTransform>()->Size(), Engine::Vector2(10, 10));
    GUI::SetImageSprite(image, &sprite);
    EXPECT_EQ(image->GetSprite(), &sprite);
    EXPECT_EQ(imageObject.GetComponent<Engine::RectTransform>()->Size(), Engine::Vector2(64, 32));

    image->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    // Only the alpha may change; the exact comparison would catch red, green or blue being
    // recomputed on the way.
    GUI::SetAlpha(image, 0.5f);
    EXPECT_TRUE(image->GetColor().ExactlyEquals({0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST_F(GUITest, SubscribeEventTriggerAppendsOneEntryPerType) {
    Engine::SceneObject& object = Widget("trigger", {0, 0, 100, 100});
    auto& trigger = object.AddComponent<Engine::EventTrigger>();
    // An entry that exists beforehand makes the expected count 1 + 2 = 3, which shows that the
    // helper appends.
    trigger.triggers.emplace_back();
    std::vector<std::string> calls;
    // Types and callbacks are paired by position, so one click records "down" before "up".
    GUI::SubscribeEventTrigger(
        QuelObject(&trigger),
        {Engine::EventTriggerType::PointerDown, Engine::EventTriggerType::PointerUp},
        {[&calls](Engine::PointerEventData&) { calls.push_back("down"); },
         [&calls](Engine::PointerEventData&) { calls.push_back("up"); }});
    EXPECT_EQ(trigger.triggers.size(), 3u);
    Click({10, 10});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
    // One type with no callback is a length mismatch. The unchanged count afterwards shows that
    // nothing is appended before the exception.
    EXPECT_THROW(
        GUI::SubscribeEventTrigger(QuelObject(&trigger), {Engine::EventTriggerType::Drag}, {}),
        std::invalid_argument);
    EXPECT_EQ(trigger.triggers.size(), 3u);
}

TEST_F(GUITest, SetWidgetInteractibleReachesEveryDescendantWidget) {
    Engine::SceneObject& panel = Widget("panel", {0, 0, 500, 500});
    auto& a = Widget("a", {0, 0, 10, 10}, &panel).AddComponent<Engine::Button>();
    Engine::SceneObject& hidden = Widget("hidden", {0, 0, 10, 10}, &panel);
    auto& b = hidden.AddComponent<Engine::Toggle>();
    // The toggle sits on an inactive object, so the walk through the panel has to include inactive
    // children to reach it.
    hidden.SetActive(false);
    GUI::SetWidgetInteractible(panel, false);
    EXPECT_FALSE(a.interactable);
    EXPECT_FALSE(b.interactable);
    // Applied to one button, the change stays with that button; its sibling remains disabled.
    GUI::SetWidgetInteractible(QuelObject(&a), true);
    EXPECT_TRUE(a.interactable);
    EXPECT_FALSE(b.interactable);
}

} // namespace
} // namespace Quelmar::Utils
