#include "app/Core/Utils/Animation.h"

#include "engine/ui/Button.h"
#include "runtime/Utility/QuelObject.h"
#include "tests/engine/ui/UiFixture.h"

namespace Quelmar::Utils {
namespace {

// Frames of a quarter second; scale changes are read on the x axis.
class AnimationTest : public Engine::Testing::UiFixture {
protected:
    AnimationTest() {
        player.Step(0.25f); // tweens started from here on see a quarter-second frame step
    }
    float Scale() const { return object.GetTransform().LocalScale().x; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step(0.25f);
        }
    }

    Engine::SceneObject& object = Widget("button", {0, 0, 100, 100});
    Engine::Button& button = object.AddComponent<Engine::Button>();
};

TEST_F(AnimationTest, ButtonScalingGrowsOnPressAndShrinksOnRelease) {
    Animation::ButtonScaling(QuelObject(&button), 2.0f, 0.5f);
    events.PointerDown(0, {50, 50});
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    events.PointerUp(0, {50, 50});
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(AnimationTest, ButtonScalingLeavesAButtonThatIsNotInteractableAlone) {
    Animation::ButtonScaling(QuelObject(&button), 2.0f, 0.5f);
    button.SetInteractable(false);
    events.PointerDown(0, {50, 50});
    Frames(2);
    events.PointerUp(0, {50, 50});
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(AnimationTest, PulsationPausesForThePressAndResumesFromTheStartScale) {
    std::shared_ptr<TweenQueue> pulse = Animation::ButtonPulsation(object, 2.0f, 1.0f);
    ASSERT_NE(pulse, nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);

    events.PointerDown(0, {50, 50}); // to the power scale in half the period
    EXPECT_FLOAT_EQ(Scale(), 1.75f);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);

    events.PointerUp(0, {50, 50}); // back in half the period, then the pulse again
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    Frames(4);
    EXPECT_FLOAT_EQ(Scale(), 1.75f); // rose to 2 and turned

    pulse->Clear();
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.75f);
    EXPECT_EQ(Animation::ButtonPulsation(Widget("plain", {0, 0, 1, 1}), 2.0f, 1.0f), nullptr);
}

TEST_F(AnimationTest, APulseOnADestroyedButtonStopsQuietly) {
    std::shared_ptr<TweenQueue> pulse = Animation::ButtonPulsation(QuelObject(&button), 2.0f, 1.0f);
    ASSERT_TRUE(pulse->IsBusy());
    Engine::Object::Destroy(&object);
    Frames(3); // the pulse dies with the button's relay and never writes a dead transform
    EXPECT_FALSE(pulse->IsBusy());
}

} // namespace
} // namespace Quelmar::Utils
