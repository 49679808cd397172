/*
 * Plays short JSON step scripts against a UI scene and checks both what the scene received and the
 * failure line that comes back. The small behaviours turn events into log lines, and the scripts
 * wait on those lines, so the log is the link between scene and script. Play writes the script to
 * a file, reads it into steps and runs the player until the steps finish or fail.
 */
#include "tools/vehicle-game/Autoplay.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/vehicle-game/MessageWatch.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;

// Logs "dragged N" on each drag step its widget gets, and "drag ended" at the end.
class DragLogger : public Engine::Behaviour,
                   public Engine::IBeginDragHandler,
                   public Engine::IDragHandler,
                   public Engine::IEndDragHandler {
public:
    std::vector<Vector2> drags;
    bool ended = false;

    // The start of a drag adds no entry, so `drags` holds only the positions passed to OnDrag.
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData& data) override {
        drags.push_back(data.position);
        // The count is taken after the push, so the first step logs "dragged 1".
        Engine::Debug::Log("dragged " + std::to_string(drags.size()));
    }
    void OnEndDrag(Engine::PointerEventData&) override { ended = true; }
};

// Logs "held 10 frames" once its button has been pressed for ten frames running.
class PressTimer : public Engine::Behaviour {
public:
    int frames = 0;
    void Update() override {
        // One frame without a press sets the count back to zero, so only an unbroken press reaches
        // ten. The object must carry a Button as well.
        frames = GetSceneObject().GetComponent<Engine::Button>()->IsPressed() ? frames + 1 : 0;
        // Testing for equality logs the line once per press rather than in each frame after the
        // tenth.
        if (frames == 10) {
            Engine::Debug::Log("held 10 frames");
        }
    }
};

// Logs "back pressed" in the frame the back key goes down.
class BackListener : public Engine::Behaviour {
public:
    void Update() override {
        if (Engine::Input::Current()->GetKeyDown(Engine::KeyCode::Escape)) {
            Engine::Debug::Log("back pressed");
        }
    }
};

// Logs "truck tapped" on each click its object gets.
class TapLogger : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData&) override { Engine::Debug::Log("truck tapped"); }
};

class AutoplayTest : public Engine::Testing::UiFixture {
protected:
    AutoplayTest() {
        // Members are built before this body runs, so `button` is ready here. The log line lets a
        // script wait for the click, while the counter lets a test check how many there were.
        button.onClick.AddListener([this] {
            ++clicks;
            Engine::Debug::Log("clicked");
        });
    }

    // Plays `json` to its end; the failure line, or empty when every step ended.
    std::string Play(const std::string& json) {
        // Each call overwrites the same file, so one test can play several scripts in turn.
        const std::filesystem::path file = temp.Path() / "steps.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before ReadAutoplay opens it.
        std::ofstream(file) << json;
        Demo::MessageWatch watch(Engine::TypeRegistry::Global());
        std::string error;
        std::optional<std::vector<Demo::AutoplayStep>> steps =
            Demo::ReadAutoplay(file, watch, error);
        EXPECT_TRUE(steps.has_value()) << error;
        if (!steps) {
            return error;
        }
        Demo::Autoplay autoplay(player, std::move(*steps), watch);
        // The player calls Drive from within Step, so each frame gets its scripted input. The
        // lambda refers to the local `autoplay`.
        player.SetInputSource([&autoplay] { autoplay.Drive(); });
        // This loop has no limit of its own: it ends when the last step ends or when a step fails,
        // for example by its timeout.
        while (autoplay.Running()) {
            player.Step();
        }
        // Must be cleared before returning, or the player would keep a callback to an `autoplay`
        // that no longer exists.
        player.SetInputSource({});
        // Exactly one outcome may hold: finished with an empty failure line, or not finished with
        // a line that says why.
        EXPECT_NE(autoplay.Finished(), !autoplay.Failure().empty());
        return autoplay.Failure();
    }

    // The main camera ten units behind the origin with a collider raycaster, and World/Truck in
    // front of it, its box two units above its position.
    Engine::SceneObject& MakeWorld() {
        Engine::SceneObject& camera = Engine::SceneObject::Create("Main Camera");
        camera.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Engine::Camera>();
        // Pointer events reach the truck's collider through this raycaster; the canvas widgets do
        // not need it.
        camera.AddComponent<Engine::PhysicsRaycaster>();
        Engine::SceneObject& world = Engine::SceneObject::Create("World");
        Engine::SceneObject& truck = Engine::SceneObject::Create("Truck", &world.GetTransform());
        truck.GetTransform().SetPosition({3, 0, 10});
        truck.AddComponent<Engine::BoxCollider>().SetCenter({0, 2, 0});
        truck.AddComponent<TapLogger>();
        return truck;
    }

    TestSupport::TempFolder temp;
    Engine::LogCapture log;
    // The rectangle spans x 100 to 300 and y 100 to 200, so its centre is (200, 150), the point
    // from which the expected drag and rub positions are worked out.
    Engine::Button& button = Widget("play", {100, 100, 200, 100}).AddComponent<Engine::Button>();
    int clicks = 0;
};

TEST_F(AutoplayTest, ATapPressesAWidgetsCentreAndReleasesItInTheNextFrame) {
    EXPECT_EQ(Play(R"([{"tap": "canvas/play"}, {"wait": {"log": "clicked"}, "timeout": 0.1}])"),
              "");
    EXPECT_EQ(clicks, 1);
    // The point (600, 400) lies outside the button, so the count must stay at one.
    EXPECT_EQ(Play(R"([{"tap": {"x": 600, "y": 400}}])"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutoplayTest, ADragMovesFromAWidgetToAPointOverItsFramesAndLifts) {
    auto& logger = button.GetSceneObject().AddComponent<DragLogger>();
    EXPECT_EQ(Play(R"([{"drag": "canvas/play", "to": {"x": 280, "y": 150}, "frames": 4},
                       {"wait": {"log": "dragged 4"}, "timeout": 0.1}])"),
              "");
    // From the centre (200, 150) to (280, 150) is 80 pixels, which over 4 frames makes 20 a frame,
    // with the last position exactly on the target.
    EXPECT_EQ(logger.drags, (std::vector<Vector2>{{220, 150}, {240, 150}, {260, 150}, {280, 150}}));
    EXPECT_TRUE(logger.ended);
    // The finger lifts at x = 280, still inside the button, yet a press that became a drag must
    // not count as a click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(AutoplayTest, AHoldKeepsTheFingerDownUntilItsConditionThenLifts) {
    auto& timer = button.GetSceneObject().AddComponent<PressTimer>();
    EXPECT_EQ(Play(R"([{"hold": "canvas/play", "until": {"log": "held 10 frames"}}])"), "");
    EXPECT_FALSE(button.IsPressed());
    // The count returns to zero only in an Update that finds the button released, so this shows
    // that a frame ran after the lift.
    EXPECT_EQ(timer.frames, 0);
    // The finger never left the button, so lifting it completes one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutoplayTest, ARubSwingsTheFingerOverItsTargetUntilItsCondition) {
    auto& logger = button.GetSceneObject().AddComponent<DragLogger>();
    EXPECT_EQ(Play(R"([{"rub": "canvas/play", "until": {"log": "dragged 6"}}])"), "");
    // Exactly six shows that the rub stops as soon as its condition is met and that lifting adds
    // no further drag step.
    ASSERT_EQ(logger.drags.size(), 6u);
    // The swing goes 30 pixels to the right of the centre at x = 200 and then 30 to the left.
    EXPECT_EQ(logger.drags[0], (Vector2{230, 150}));
    EXPECT_EQ(logger.drags[1], (Vector2{170, 150}));
    EXPECT_TRUE(logger.ended);
}

TEST_F(AutoplayTest, TheBackKeyGoesDownForOneFrame) {
    Engine::SceneObject::Create("listener").AddComponent<BackListener>();
    EXPECT_EQ(Play(R"([{"key": "back"}, {"wait": {"log": "back pressed"}, "timeout": 0.1}])"), "");
    EXPECT_FALSE(player.GetInput().GetKey(Engine::KeyCode::Escape));
}

TEST_F(AutoplayTest, WaitsForObjectsAndWidgetsAsTheyBecomeReady) {
    button.SetInteractable(false);
    // Step numbers in failure lines count from one and start afresh with each script.
    EXPECT_EQ(Play(R"([{"wait": {"interactable": "canvas/play"}, "timeout": 0.2}])"),
              "step 1 (wait) timed out after 0.2 s waiting for canvas/play to be interactable");
    button.SetInteractable(true);
    EXPECT_EQ(Play(R"([{"wait": {"interactable": "canvas/play"}},
                       {"wait": {"active": "canvas/play"}}])"),
              "");
    button.GetSceneObject().SetActive(false);
    EXPECT_EQ(Play(R"([{"wait": {"active": "canvas/play"}, "timeout": 0.2}])"),
              "step 1 (wait) timed out after 0.2 s waiting for canvas/play to be active");
}

TEST_F(AutoplayTest, AStepThatCannotReachItsTargetFailsNamingTheStepAndTarget) {
    // This object exists but the scene has no main camera, which the last case needs: it must fail
    // for want of a camera rather than wait for a missing object.
    Engine::SceneObject::Create("Truck");
    const struct {
        const char* steps;
        const char* failure;
    } cases[] = {
        {R"([{"tap": "canvas/play"}, {"tap": "canvas/gone", "timeout": 0.5}])",
         "step 2 (tap) timed out after 0.5 s waiting for canvas/gone to tap"},
        {R"([{"drag": "canvas/play", "to": "canvas/gone", "timeout": 0.5}])",
         "step 1 (drag) timed out after 0.5 s waiting for canvas/play and canvas/gone to drag "
         "between"},
        {R"([{"hold": "canvas/play", "until": {"log": "never"}, "timeout": 0.5}])",
         "step 1 (hold) timed out after 0.5 s waiting for log line \"never\""},
        {R"([{"tap": "Truck"}])", "step 1 (tap) no main camera to place Truck"},
    };
    for (const auto& c : cases) {
        const std::string steps = c.steps;
        EXPECT_EQ(Play(steps), c.failure) << steps;
        // In the hold case the target is found and pressed and only the condition never comes, so
        // the finger is down when the step times out.
        EXPECT_FALSE(button.IsPressed()) << "a failed step lifts the finger: " << steps;
    }
}

TEST_F(AutoplayTest, ATapOnAWorldObjectPressesWhereTheMainCameraShowsIt) {
    MakeWorld();
    EXPECT_EQ(
        Play(R"([{"tap": "World/Truck"}, {"wait": {"log": "truck tapped"}, "timeout": 0.1}])"), "");
}

TEST_F(AutoplayTest, AWorldObjectTheMainCameraCannotShowFailsItsStepAtOnce) {
    Engine::SceneObject& truck = MakeWorld();
    // The camera stands at z = -10 and looks towards positive z. A truck at z = -20 is therefore
    // behind it, and one at x = 100 is 100 units aside at a depth of 20, well outside the view.
    const struct {
        Engine::Vector3 position;
        const char* steps;
        const char* failure;
    } cases[] = {
        {{0, 0, -20},
         R"([{"hold": "World/Truck", "until": {"log": "never"}}])",
         "step 1 (hold) World/Truck is behind the camera"},
        {{100, 0, 10},
         R"([{"wait": {"active": "World"}}, {"rub": "World/Truck", "until": {"log": "never"}}])",
         "step 2 (rub) World/Truck is off the screen"},
        {{100, 0, 10},
         R"([{"drag": "canvas/play", "to": "World/Truck"}])",
         "step 1 (drag) World/Truck is off the screen"},
    };
    for (const auto& c : cases) {
        const std::string steps = c.steps;
        truck.GetTransform().SetPosition(c.position);
        // The object exists, so waiting could not help. Measuring the player's own clock tells a
        // refusal at once from a timeout that happens to end in failure too.
        const double before = player.GetClock().UnscaledTime();
        EXPECT_EQ(Play(steps), c.failure) << steps;
        EXPECT_LT(player.GetClock().UnscaledTime() - before, 0.1) << "no waiting: " << steps;
        EXPECT_FALSE(button.IsPressed()) << steps;
    }
}

} // namespace
