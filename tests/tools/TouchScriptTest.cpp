/*
 * Checks that a scripted finger drives the player's touch input over frames and that widgets and
 * world objects receive the matching events. The fixture adds a TouchScript, a click counter and
 * bare scene objects to UiFixture; MakeButton and MakeWorld equip them as a test needs. Presses,
 * moves and releases go through the finger, and the tests then read what the button, DragRecorder
 * or PressCounter has noted.
 */
#include "tests/support/TouchScript.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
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
    // One position for each "drag" entry in `events`, in the same order.
    std::vector<Vector2> drags;

    void OnBeginDrag(Engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(Engine::PointerEventData& data) override {
        events.push_back("drag");
        drags.push_back(data.position);
    }
    void OnEndDrag(Engine::PointerEventData&) override { events.push_back("end"); }
};

// Counts the presses its object gets.
class PressCounter : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    int presses = 0;
    void OnPointerDown(Engine::PointerEventData&) override { ++presses; }
};

class TouchScriptTest : public Engine::Testing::UiFixture {
protected:
    Engine::Button& MakeButton() {
        Engine::Button& button =
            Widget("play", {100, 100, 200, 100}).AddComponent<Engine::Button>();
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }

    // The main camera ten units behind the origin, looking along +z, with a collider raycaster;
    // and World/Truck in front of it: its box stands two units above its position, so a press at
    // the position itself would miss it.
    void MakeWorld() {
        // The tag is what makes this the main camera; the failure cases below take it away to
        // leave the scene without one.
        cameraObject.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Engine::PhysicsRaycaster>();
        truck.GetTransform().SetPosition({3, 0, 10});
        auto& box = truck.AddComponent<Engine::BoxCollider>();
        // The centre is relative to the truck: (3, 0, 10) plus (0, 2, 0) puts the box at (3, 2,
        // 10). With a height of 1 it spans y from 1.5 to 2.5, so a ray from the camera that stays
        // at y = 0 passes below it.
        box.SetCenter({0, 2, 0});
        box.SetSize({2, 1, 4});
    }

    TestSupport::TouchScript finger{player};
    int clicks = 0;
    // Created for each test, but without a camera or a box until MakeWorld runs, so the button
    // tests are not affected by them.
    Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Main Camera");
    Engine::SceneObject& world = Engine::SceneObject::Create("World");
    // Its parent gives the truck the path World/Truck, which the failure messages quote.
    Engine::SceneObject& truck = Engine::SceneObject::Create("Truck", &world.GetTransform());
};

TEST_F(TouchScriptTest, PressAndReleaseOnAButtonFireItsClickOnTheReleaseFrame) {
    Engine::Button& button = MakeButton();
    finger.Press(button.GetSceneObject());
    // Press has already run its frame when it returns, so the button's state can be read at once.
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
    // 100 pixels in 5 frames are 20 a frame, from 170 for the first step to 250 for the last. The
    // begin event shares the first step's frame, so five steps still give five drags.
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
    // The empty touch list above lifts the finger without going through Release, so the frame that
    // fires the click is left for RunUntil to run.
    EXPECT_TRUE(player.RunUntil([this] { return clicks == 1; }, 1.0));
    // Far less than the limit of one second, which shows that the condition ended the run and not
    // the time-out.
    EXPECT_LT(player.GetClock().UnscaledTime(), 0.1);

    const double before = player.GetClock().UnscaledTime();
    EXPECT_FALSE(player.RunUntil([this] { return clicks == 2; }, 0.5));
    // Time advances in whole frames, so the stop can miss the half second by up to one frame.
    EXPECT_NEAR(player.GetClock().UnscaledTime() - before, 0.5, player.Options().frameSeconds);
}

TEST_F(TouchScriptTest, PressingAWorldObjectReachesItsHandlerThroughTheMainCamera) {
    MakeWorld();
    auto& counter = truck.AddComponent<PressCounter>();
    const auto& camera = *cameraObject.GetComponent<Engine::Camera>();
    const Engine::Vector3 foot = camera.WorldToScreenPoint(truck.GetTransform().Position());
    // Guards the premise of the test: if the truck's bare position were hit, the press below would
    // not show that the finger aims at the box.
    ASSERT_NE(events.RaycastTopmost({foot.x, foot.y}), &truck) << "the position alone misses";

    finger.Press(truck);
    EXPECT_EQ(counter.presses, 1);
    // The centre of the box in the world, two units above the truck's position.
    const Engine::Vector3 box = camera.WorldToScreenPoint({3, 2, 10});
    EXPECT_EQ(finger.Position(), (Vector2{box.x, box.y}));
    finger.Release();
}

TEST_F(TouchScriptTest, AWorldObjectTheMainCameraCannotShowFailsTheTestNamingItsPath) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and are given the camera and
        // the truck to change.
        void (*change)(Engine::SceneObject& camera, Engine::SceneObject& truck);
        const char* why;
    } cases[] = {
        {"untagged camera",
         [](Engine::SceneObject& c, Engine::SceneObject&) { c.SetTag("Untagged"); },
         "no main camera to place World/Truck"},
        {"disabled camera",
         [](Engine::SceneObject& c, Engine::SceneObject&) {
             c.GetComponent<Engine::Camera>()->SetEnabled(false);
         },
         "no main camera to place World/Truck"},
        {"behind",
         [](Engine::SceneObject&, Engine::SceneObject& t) {
             // The camera stands at z = -10 and looks along +z, so z = -20 lies behind it.
             t.GetTransform().SetPosition({0, 0, -20});
         },
         "World/Truck is behind the camera"},
        {"beside",
         [](Engine::SceneObject&, Engine::SceneObject& t) {
             // In front of the camera at a depth of 20, but 100 units to the side.
             t.GetTransform().SetPosition({100, 0, 10});
         },
         "World/Truck is off the screen"},
    };
    MakeWorld();
    auto& counter = truck.AddComponent<PressCounter>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept before the change so that each case starts from the same scene.
        const Engine::Vector3 position = truck.GetTransform().Position();
        c.change(cameraObject, truck);
        std::string why;
        // ScreenPoint only reports the reason through `why`; it is Press that turns it into a test
        // failure, checked next.
        EXPECT_EQ(TestSupport::TouchScript::ScreenPoint(truck, why), std::nullopt);
        EXPECT_EQ(why, c.why);
        // Press is meant to fail the running test here. The macro intercepts that failure and
        // passes only if there is exactly one, non-fatal and containing this text.
        EXPECT_NONFATAL_FAILURE(finger.Press(truck), c.why);
        EXPECT_FALSE(finger.IsDown()) << "the finger stays up";
        EXPECT_EQ(counter.presses, 0);
        // Back as MakeWorld left it.
        cameraObject.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.GetComponent<Engine::Camera>()->SetEnabled(true);
        truck.GetTransform().SetPosition(position);
    }
}

} // namespace
