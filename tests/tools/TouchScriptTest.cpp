#include "tests/support/TouchScript.h"

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;

// Writes down the drag events its widget gets, with where the finger was.
class DragRecorder : public Engine::Behaviour,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<Vector2> drags;

    void OnBeginDrag(Engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(Engine::PointerEventData& data) override {
        events.push_back("drag");
        drags.push_back(data.position);
    }
    void OnEndDrag(Engine::PointerEventData&) override { events.push_back("end"); }
};

class TouchScriptTest : public Engine::Testing::UiFixture {
protected:
    Engine::Button& MakeButton() {
        Engine::Button& button =
            Widget("play", {100, 100, 200, 100}).AddComponent<Engine::Button>();
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }

    TestSupport::TouchScript finger{player};
    int clicks = 0;
};

TEST_F(TouchScriptTest, PressAndReleaseOnAButtonFireItsClickOnTheReleaseFrame) {
    Engine::Button& button = MakeButton();
    finger.Press(button.GetSceneObject());
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
    finger.Hold(3);
    EXPECT_EQ(clicks, 0);
    finger.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());

    finger.Tap(Vector2{600, 400}); // beside the button
    EXPECT_EQ(clicks, 1);
    finger.Tap(button.GetSceneObject());
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchScriptTest, ADragOverFramesGivesOneBeginADragStepPerFrameAndOneEnd) {
    Engine::Button& button = MakeButton();
    auto& recorder = button.GetSceneObject().AddComponent<DragRecorder>();
    finger.Press(Vector2{150, 150});
    finger.MoveTo(Vector2{250, 150}, 5);
    EXPECT_EQ(finger.Position(), (Vector2{250, 150}));
    finger.Release();

    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"begin", "drag", "drag", "drag", "drag", "drag", "end"}));
    EXPECT_EQ(recorder.drags,
              (std::vector<Vector2>{{170, 150}, {190, 150}, {210, 150}, {230, 150}, {250, 150}}));
    EXPECT_EQ(clicks, 0) << "a press that became a drag is no click";
}

TEST_F(TouchScriptTest, RunUntilStopsAtTheConditionOrAtTheTimeOut) {
    Engine::Button& button = MakeButton();
    finger.Press(button.GetSceneObject());
    // A frame after the lift, the click has happened.
    player.GetInput().SetTouches({});
    EXPECT_TRUE(player.RunUntil([this] { return clicks == 1; }, 1.0));
    EXPECT_LT(player.GetClock().UnscaledTime(), 0.1);

    const double before = player.GetClock().UnscaledTime();
    EXPECT_FALSE(player.RunUntil([this] { return clicks == 2; }, 0.5));
    EXPECT_NEAR(player.GetClock().UnscaledTime() - before, 0.5, player.Options().frameSeconds);
}

} // namespace
