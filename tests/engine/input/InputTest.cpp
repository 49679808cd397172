/*
 * Drives a Player frame by frame and checks how injected fingers, keys and mouse state come out as
 * touches, edges and button clicks. The tests follow one order: inject state, call Player::Step to
 * run a frame, then read the result. The first group of tests reads the Input object directly,
 * while the second builds buttons on a canvas and observes the same kind of injection through the
 * clicks that arrive. State carries over between the steps of a test, so reordering them changes
 * what is expected.
 */
#include "engine/input/Input.h"

#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Reduces the touches to their phases in reported order, so one comparison checks the number of
// touches as well as each phase.
std::vector<TouchPhase> Phases(const Input& input) {
    std::vector<TouchPhase> phases;
    for (const Touch& touch : input.Touches()) {
        phases.push_back(touch.phase);
    }
    return phases;
}

class InputTest : public ::testing::Test {
protected:
    // Must stay declared before the reference below, which is initialised from it; members are
    // initialised in declaration order.
    Player player;
    Input& input = player.GetInput();
};

TEST_F(InputTest, TheCurrentInputIsThePlayers) {
    EXPECT_EQ(Input::Current(), &input);
}

TEST_F(InputTest, TouchPhasesAndDeltasFollowTheInjectedFingers) {
    input.SetTouches({{0, {10, 10}}});
    player.Step(0.5f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // A new touch has no earlier position or time to compare with, so both deltas are zero
    // although the step lasted 0.5.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2{});
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.0f);

    player.Step(0.5f); // not injected again: the finger stays where it was
    EXPECT_EQ(Phases(input), std::vector<TouchPhase>{TouchPhase::Stationary});

    input.SetTouches({{0, {13, 14}}, {1, {50, 50}}});
    player.Step(0.25f);
    EXPECT_EQ(Phases(input), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Began}));
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{13, 14}));
    // Finger 0 went from (10, 10) to (13, 14), which gives (3, 4). Its deltaTime is the length of
    // this step.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{3, 4}));
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.25f);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    // Each call gives the complete set of fingers that are down, so leaving out finger 0 lifts it.
    // It is reported once more as Ended, at its last position and still ahead of finger 1.
    input.SetTouches({{1, {50, 50}}});
    player.Step();
    EXPECT_EQ(Phases(input), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{13, 14}));

    input.CancelTouches();
    player.Step();
    EXPECT_EQ(Phases(input), std::vector<TouchPhase>{TouchPhase::Canceled});
    // The canceled touch lasts one frame; after that the list is empty and index 0 is out of
    // range.
    player.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);

    input.SetTouches({{1, {5, 5}}}); // a cancel does not outlive its frame
    player.Step();
    player.Step();
    input.SetTouches({});
    player.Step();
    EXPECT_EQ(Phases(input), std::vector<TouchPhase>{TouchPhase::Ended});
}

TEST_F(InputTest, TheInputSourceInjectsIntoTheFrameItRuns) {
    int frame = 0;
    // The source runs inside Step, before that frame's touches are worked out: finger 7, injected
    // in the second call, is already Began when the second step returns.
    player.SetInputSource([&] {
        ++frame;
        input.SetTouches(frame == 2 ? std::vector<Input::Finger>{{7, {1, 1}}}
                                    : std::vector<Input::Finger>{});
    });
    player.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    player.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    player.Step();
    EXPECT_EQ(Phases(input), std::vector<TouchPhase>{TouchPhase::Ended});
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerIsReportedUntilItLifts) {
    input.SetMultiTouchEnabled(false);
    input.SetTouches({{0, {1, 1}}, {1, {2, 2}}});
    player.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);

    input.SetTouches({{1, {2, 2}}, {2, {3, 3}}});
    player.Step();
    ASSERT_EQ(input.TouchCount(), 1); // finger 0 ends; nothing else is reported meanwhile
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // Finger 1 is still down from the last injection, so it now becomes the reported finger. It
    // starts with Began although it was already down in earlier frames.
    player.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, KeysAndMouseButtonsReportTheirEdgesForOneFrame) {
    input.SetKey(KeyCode::Space, true);
    input.SetMouseButton(1, true);
    input.SetMouseButton(5, true); // no such button: ignored
    input.SetMousePosition({30, 40});
    player.Step();
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(5));
    EXPECT_EQ(input.MousePosition(), (Vector2{30, 40}));

    // With nothing injected the key and the button stay held, but their down edges are gone after
    // one frame.
    player.Step();
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(1));

    input.SetKey(KeyCode::Space, false);
    input.SetMouseButton(1, false);
    player.Step();
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    player.Step();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
}

// The player feeds each frame's touches and mouse to the event system.
class InputRoutingTest : public UiFixture {
protected:
    // The listener records the button's name, so clicks shows which buttons fired and in what
    // order. It keeps only the name pointer, so pass a string that outlives the button, such as a
    // literal.
    Button& MakeButton(const char* name, Rect rect) {
        Button& button = Widget(name, rect).AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Press and release each get their own step, because the click comes from a finger that is
    // down in one frame and gone in the next.
    void Tap(Vector2 at, int finger = 0) {
        player.GetInput().SetTouches({{finger, at}});
        player.Step();
        player.GetInput().SetTouches({});
        player.Step();
    }

    std::vector<std::string> clicks;
};

TEST_F(InputRoutingTest, ATouchReachesTheTopmostInteractableWidget) {
    MakeButton("below", {100, 100, 200, 100});
    Button& above = MakeButton("above", {150, 100, 200, 100});
    // The buttons overlap for x from 150 to 300, so x = 175 hits both and the later one wins,
    // while x = 120 lies only in the first.
    Tap({175, 150});
    Tap({120, 150}, 3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));

    clicks.clear();
    above.SetInteractable(false); // covers, takes nothing
    Tap({175, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputRoutingTest, ADragThatLeavesTheButtonDoesNotClickIt) {
    MakeButton("button", {100, 100, 200, 100});
    Input& input = player.GetInput();
    input.SetTouches({{0, {150, 150}}});
    player.Step();
    // The button spans x 100 to 300 and y 100 to 200, so this point is outside and the release
    // there must not count.
    input.SetTouches({{0, {600, 400}}});
    player.Step();
    input.SetTouches({});
    player.Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputRoutingTest, TheMouseClicksWithItsLeftButton) {
    MakeButton("button", {100, 100, 200, 100});
    Input& input = player.GetInput();
    input.SetMousePosition({150, 150});
    input.SetMouseButton(0, true);
    player.Step();
    input.SetMouseButton(0, false);
    player.Step();
    input.SetMouseButton(1, true); // not a click
    player.Step();
    input.SetMouseButton(1, false);
    player.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(InputRoutingTest, ADisabledRaycasterLetsNothingOfItsCanvasBeHit) {
    MakeButton("button", {100, 100, 200, 100});
    GraphicRaycaster& raycaster = canvasObject.AddComponent<GraphicRaycaster>();
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});

    raycaster.SetEnabled(false);
    // The list still holds the click from before, so an unchanged list means this tap added
    // nothing.
    Tap({150, 150});
    EXPECT_EQ(events.RaycastTopmost({150, 150}), nullptr);
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});

    raycaster.SetEnabled(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

} // namespace
} // namespace Engine::Testing
