/*
 * Drives the UI event system with simulated pointers and checks which widget hears what. Each test
 * builds a small hierarchy, sends presses, moves and releases, then compares a log of strings with
 * the expected sequence, so a wrong target, a missing event or a wrong order shows up as a
 * mismatch. Buttons log into the fixture's clicks, while the drag test keeps a local log filled by
 * trigger callbacks. A log grows until it is cleared, so a later expectation includes what came
 * before it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

class EventSystemTest : public UiFixture {
protected:
    Button& MakeButton(const char* name, Rect rect, SceneObject* parent = nullptr) {
        Button& button = Widget(name, rect, parent).AddComponent<Button>();
        // The lambda keeps the bare pointer and makes a string of it only when clicked, so name
        // must outlive the button; the literals passed here do.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, AClickReachesTheTopmostInteractableWidgetOnly) {
    Button& below = MakeButton("below", {100, 100, 200, 100});
    // Rectangles are x, y, width, height: below spans x 100 to 300 and above 150 to 350, so x 175
    // lies in both, 120 in below alone and 330 in above alone.
    Button& above = MakeButton("above", {150, 100, 200, 100}); // later sibling: drawn on top

    Click({175, 150}); // both overlap here
    Click({120, 150}); // only "below"
    Click({330, 150}); // only "above"
    Click({600, 400}); // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below", "above"}));

    clicks.clear();
    above.SetInteractable(false); // still covers what lies below it
    Click({175, 150});
    EXPECT_TRUE(clicks.empty());

    above.GetSceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Click({175, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));

    clicks.clear();
    // The button itself is still interactable; its group is enough to stop the click.
    below.GetSceneObject().AddComponent<CanvasGroup>().interactable = false;
    Click({175, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, DrawOrderFollowsTheHierarchyAndCanvasSortingOrder) {
    SceneObject& panel = Widget("panel", {0, 0, 500, 500});
    MakeButton("child", {10, 10, 100, 100}, &panel); // a child draws over its parent
    // At (60, 60) the panel, its child and this sibling overlap. The sibling wins because it comes
    // after the whole panel subtree, however deep that goes.
    MakeButton("sibling after panel", {50, 50, 100, 100});
    Click({20, 20});
    Click({60, 60});

    SceneObject& popupRoot = SceneObject::Create("popup canvas");
    Canvas& popup = popupRoot.AddComponent<Canvas>();
    SceneObject& popupButton = SceneObject::Create("popup button", &popupRoot.GetTransform());
    auto& rt = popupButton.AddComponent<RectTransform>();
    // Stretched over its whole canvas, the popup lies under (60, 60) too, so the sorting orders
    // decide the last two clicks.
    rt.StretchToParent();
    popupButton.AddComponent<Image>();
    popupButton.AddComponent<Button>().onClick.AddListener([this] { clicks.push_back("popup"); });
    canvas.sortingOrder = 5; // the first canvas on top despite the popup coming later
    Click({60, 60});
    popup.sortingOrder = 6;
    Click({60, 60});

    EXPECT_EQ(clicks, (std::vector<std::string>{"child", "sibling after panel",
                                                "sibling after panel", "popup"}));
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameWidget) {
    MakeButton("a", {0, 0, 100, 100});
    MakeButton("b", {200, 0, 100, 100});
    // Pressed on a but released on b: neither is clicked.
    events.PointerDown(0, {50, 50});
    events.PointerUp(0, {250, 50});
    events.PointerDown(0, {50, 50});
    events.PointerMove(0, {55, 50}); // within the drag threshold, no drag candidate anyway
    events.PointerUp(0, {55, 50});
    events.PointerUp(0, {55, 50}); // a release without a press is ignored
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndCancelTheClick) {
    SceneObject& object = Widget("draggable", {0, 0, 200, 200});
    auto& trigger = object.AddComponent<EventTrigger>();
    std::vector<std::string> events_;
    for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                              {EventTriggerType::PointerUp, "up"},
                              {EventTriggerType::PointerClick, "click"},
                              {EventTriggerType::BeginDrag, "begin"},
                              {EventTriggerType::Drag, "drag"},
                              {EventTriggerType::EndDrag, "end"},
                              {EventTriggerType::PointerEnter, "enter"},
                              {EventTriggerType::PointerExit, "exit"}}) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        const std::string label = name;
        entry.callback.AddListener([&events_, label](PointerEventData& data) {
            events_.push_back(label + "@" + std::to_string(static_cast<int>(data.position.x)));
        });
        trigger.triggers.push_back(std::move(entry));
    }

    events.PointerDown(3, {10, 10});
    // This is 5 pixels from the press, too little to begin a drag; the next move is 20 away and
    // yields begin and drag together.
    events.PointerMove(3, {15, 10});
    events.PointerMove(3, {30, 10});
    events.PointerMove(3, {300, 10}); // off the widget: the drag goes on
    events.PointerUp(3, {300, 10});
    EXPECT_EQ(events_, (std::vector<std::string>{"enter@10", "down@10", "begin@30", "drag@30",
                                                 "exit@300", "drag@300", "up@300", "end@300"}));

    events_.clear();
    // The same pointer id can click again after a drag. Here the release itself ends the hover,
    // hence exit after click; in the drag, exit had already come at x 300.
    Click({20, 20}, 3);
    EXPECT_EQ(events_,
              (std::vector<std::string>{"enter@20", "down@20", "up@20", "click@20", "exit@20"}));
}

TEST_F(EventSystemTest, HandlersAreFoundOnTheNearestParentAndDisabledOnesAreSkipped) {
    Button& parent = MakeButton("parent", {0, 0, 300, 300});
    SceneObject& label = Widget("label", {10, 10, 50, 50}, &parent.GetSceneObject());
    Click({20, 20}); // the label has no handler: its parent's button takes the click
    // The disabled button adds nothing, so three clicks leave two names.
    parent.SetEnabled(false);
    Click({20, 20});
    parent.SetEnabled(true);
    label.GetComponent<Image>()->raycastTarget = false;
    Click({20, 20});
    EXPECT_EQ(clicks, (std::vector<std::string>{"parent", "parent"}));
}

} // namespace
} // namespace Engine::Testing
