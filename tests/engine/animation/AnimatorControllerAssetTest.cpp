/*
 * Feeds JSON text to ReadAnimatorControllerAsset and checks what comes back on three levels. Good
 * text gives a controller whose parameters, states, clip and events can be read back. Text with a
 * bad item still gives a controller, without that item and with an error line about it, while text
 * that is broken as a whole gives null and one error line. The last test puts a read controller on
 * a live Animator to see how resetting a trigger treats other parameter types.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The default state is listed second, so a reader that just took the first state would be caught.
// "Arrive" names a trigger, a state and a tag at once, which shows that the three kinds of name do
// not clash.
constexpr const char* kStation = R"({
    "parameters": [{"name": "Arrive", "type": "Trigger"}, {"name": "Fill", "type": "Float",
                    "default": 0.5}, {"name": "Intro", "type": "Bool", "default": true}],
    "clips": [{"name": "Idle", "length": 2, "loop": true,
               "events": [{"time": 0.5, "functionName": "Step", "stringParameter": "left"}]}],
    "states": [{"name": "Idle", "tag": "Wait", "clip": "Idle"}, {"name": "Arrive", "tag": "Arrive"}],
    "defaultState": "Arrive",
    "transitions": [{"from": "Idle", "to": "Arrive",
                     "conditions": [{"mode": "If", "parameter": "Arrive"}]}]
})";

TEST(AnimatorControllerAssetTest, AControllerReadsWithParametersStatesTagsClipsAndEvents) {
    auto controller = ReadAnimatorControllerAsset("Station", kStation, "station.json");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->HasParameter("Fill", AnimatorControllerParameterType::Float));
    // The same name asked for with another type must miss, so the lookup goes by name and type
    // together.
    EXPECT_FALSE(controller->HasParameter("Fill", AnimatorControllerParameterType::Int));
    EXPECT_TRUE(controller->HasStateWithTag("Wait"));
    EXPECT_FALSE(controller->HasStateWithTag("Final"));
    EXPECT_EQ(controller->DefaultState(), controller->FindState("Arrive"));
    ASSERT_EQ(controller->Transitions().size(), 1u);
    AnimationClip* clip = controller->StateClip(controller->FindState("Idle"));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_FLOAT_EQ(clip->GetLength(), 2.0f);
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].stringParameter, "left");
    // Index 1 is "Fill", because parameters keep the order they have in the text.
    EXPECT_FLOAT_EQ(controller->Parameters()[1].defaultFloat, 0.5f);
}

// Each text goes through the reader with its own log. The counts show that the bad item is gone
// and the good ones stayed, and the error text shows that the message leads to the right field.
TEST(AnimatorControllerAssetTest,
     BadItemsAreRefusedWithALineNamingFilePathAndFieldAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* error; // what the one error line holds
        int parameters;    // of the two in every case below
        int states;
    };
    // Some texts hold two bad items but list one error. In the third, 1.5 is no Int default and 3
    // is no tag, which leaves one parameter and one state. In the fourth, the second "A" is a
    // duplicate and state "S" names a clip that is not there, so again one of each stays.
    const Case cases[] = {
        {R"({"parameters": [{"name": "A", "type": "Bool"}, {"name": "B", "type": "Colour"}],
             "states": [{"name": "S"}]})",
         "parameters[1].type: expected one of", 1, 1},
        {R"({"parameters": [{"name": "A", "type": "Bool", "deflt": 1}, {"name": "B", "type": "Int"}],
             "states": [{"name": "S"}]})",
         "parameters[0].deflt: unknown field", 1, 1},
        {R"({"parameters": [{"name": "A", "type": "Int", "default": 1.5}, {"name": "B", "type": "Int"}],
             "states": [{"name": "S"}, {"name": "T", "tag": 3}]})",
         "parameters[0].default", 1, 1},
        {R"({"parameters": [{"name": "A", "type": "Bool"}, {"name": "A", "type": "Int"}],
             "states": [{"name": "S", "clip": "Missing"}, {"name": "T"}]})",
         "states[0].clip: no clip called 'Missing'", 1, 1},
        {R"({"parameters": [{"name": "A", "type": "Bool"}, {"name": "B", "type": "Int"}],
             "states": [{"name": "S"}], "transitions": [{"to": "Nowhere"}], "extra": 1})",
         "transitions[0].to: no state called 'Nowhere'", 2, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto controller = ReadAnimatorControllerAsset("C", c.text, "bad.json");
        ASSERT_NE(controller, nullptr) << c.text;
        EXPECT_EQ(static_cast<int>(controller->Parameters().size()), c.parameters) << c.text;
        EXPECT_EQ(static_cast<int>(controller->States().size()), c.states) << c.text;
        bool named = false;
        for (const std::string& line : log.Texts(LogType::Error)) {
            // File name and problem must stand in the same line; finding them in two different
            // lines does not count.
            named = named || (line.find("bad.json") != std::string::npos &&
                              line.find(c.error) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.error;
    }
}

TEST(AnimatorControllerAssetTest, MalformedTextIsOneErrorLineAndNoController) {
    // The 200 opening brackets are matched by 200 closing ones, so unlike "{" this text does not
    // fail for a missing bracket.
    const std::string deep = "{\"states\": " + std::string(200, '[') + std::string(200, ']') + "}";
    for (const std::string& text :
         {std::string("{"), std::string("[]"), std::string("{\"states\": [}"), deep}) {
        LogCapture log;
        EXPECT_EQ(ReadAnimatorControllerAsset("C", text, "broken.json"), nullptr) << text;
        // This has to stop the test on a wrong count, since the next line reads element 0.
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u) << text;
        EXPECT_NE(log.Texts(LogType::Error)[0].find("broken.json"), std::string::npos);
    }
}

TEST(AnimatorControllerAssetTest, ResetTriggerOnABoolParameterSetsItFalseWithoutAWarning) {
    Player player;
    auto controller = ReadAnimatorControllerAsset("Station", kStation, "station.json");
    auto& animator = SceneObject::Create("Car").AddComponent<Animator>();
    // The animator gets a plain pointer, so the local variable stays the owner and must be kept
    // while the animator is used.
    animator.SetController(controller.get());
    // "Intro" starts true through its default in the text; without that, the false after the reset
    // would prove nothing.
    ASSERT_TRUE(animator.GetBool("Intro"));
    LogCapture log;
    animator.ResetTrigger("Intro");
    EXPECT_FALSE(animator.GetBool("Intro"));
    EXPECT_TRUE(log.Texts(LogType::Warning).empty());
    animator.ResetTrigger("Fill"); // a float is still a mistake
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 1u);
}

} // namespace
} // namespace Engine
