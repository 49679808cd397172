/*
 * Checks how a component reads and writes an object's own active flag, as opposed to the state it
 * inherits from its parent. A test first builds the graph around one object, which also joins it,
 * then fires sources by name and compares what the watches noted with the flag on the object
 * itself. The trace is emptied before each firing through the two helpers, so an expectation
 * covers that one call alone.
 */
#include "tests/components/CommonPack/SceneObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;

// A lamp under an inactive stand; the component's set, get and completion go through sources and
// a watch.
class SceneObjectActiveTest : public SceneObjectTest {
protected:
    void Build(Engine::Object& object, const std::string& json = "{}") {
        std::string active = On("SceneObjectActive", "active", Reference("target", object), json);
        graph.Link(AddSource("get"), "Out", active, "Get");
        graph.Link(AddSource("set"), "Bool", active, "SetExternal");
        graph.Link(AddSource("internal"), "Out", active, "SetInternal");
        graph.Link(active, "ReturnValue", AddWatch("value"), "Bool");
        graph.Link(active, "CompleteSet", AddWatch("done"), "In");
        Join(graph);
    }
    std::vector<std::string> Set(bool value) {
        Trace().clear();
        Testing::Source::Find("set").Bool.Execute(value);
        return Trace();
    }
    std::vector<std::string> Call(const std::string& source) {
        Trace().clear();
        Testing::Source::Find(source).Out.Execute();
        return Trace();
    }

    Engine::SceneObject& stand = Engine::SceneObject::Create("Stand");
    Engine::SceneObject& lamp = Engine::SceneObject::Create("Lamp", &stand.GetTransform());
};

TEST_F(SceneObjectActiveTest, ReadsAndWritesTheObjectsOwnActiveFlag) {
    // With the stand switched off the lamp is inactive in the scene, yet its own flag is still
    // true, and that flag is what the read must return.
    stand.SetActive(false);
    Build(lamp, R"({"InternalValue": true})");
    EXPECT_THAT(Call("get"), ElementsAre("value.Bool True")); // its parent does not count

    EXPECT_THAT(Set(false), ElementsAre("done.In"));
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_THAT(Call("get"), ElementsAre("value.Bool False"));
    // SetInternal takes no value from the link: it writes the stored InternalValue, here true,
    // over the false written before.
    EXPECT_THAT(Call("internal"), ElementsAre("done.In"));
    EXPECT_TRUE(lamp.ActiveSelf());
    EXPECT_TRUE(log.Texts(Engine::LogType::Warning).empty());
}

TEST_F(SceneObjectActiveTest, AMissingObjectWarnsYetCompletesAndReadsFalse) {
    Build(lamp);
    // The graph is joined while the lamp still exists, so the component loses an object it was
    // already built with.
    Engine::Object::Destroy(&lamp);
    Frames(1);
    EXPECT_THAT(Call("get"), ElementsAre("value.Bool False"));
    EXPECT_THAT(Set(true), ElementsAre("done.In"));
    const char* warning = "[Quelmar]: engineObject [SceneObject] is null or was destroyed. "
                          "[LogicComponent: active]";
    // One warning comes from the read and one from the write.
    EXPECT_THAT(Warnings(), ElementsAre(warning, warning));
}

} // namespace
} // namespace Quelmar::Components::Testing
