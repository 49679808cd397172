/*
 * Checks how a visibility fade changes the alpha of sprites and materials, when it reports
 * completion, and what a break or a missing object does. A test prepares renderers, builds a
 * graph, points the shared object variable at a scene object and fires the go pulse, then reads
 * the colours and the trace. Build has to come before Point, because the holder enters its map in
 * its Constructor. Time advances a quarter second per frame through Run.
 */
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/components/CommonPack/Tweens/TweenFixture.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

// Fades over one second in quarter-second frames; the first step runs inside `Start`.
class TweenVisibleTest : public TweenTest {
protected:
    // Tween and holder are linked to the same variable, so an object set through the holder is the
    // one the fade works on. The closing settle run empties Trace, which leaves just the entries
    // made after Build for a test to compare.
    void Build(const std::string& json) {
        std::string go = graph.Pulse("go");
        std::string halt = graph.Pulse("stop");
        std::string tween = graph.Component("TweenVisible", "fade", json);
        std::string variable = graph.Component("VariableQuelObject", "object");
        std::string holder = graph.Add("ObjectHolder", "holder", "{}", "Test");
        std::string done = graph.Probe("done");
        graph.VariableLink(tween, "SceneObject", variable);
        graph.VariableLink(holder, "Object", variable);
        graph.Link(go, "Out", tween, "Start");
        graph.Link(halt, "Out", tween, "Break");
        graph.Link(tween, "Complete", done, "In");
        JoinAndSettle();
    }
    // Call this after Build: at() throws when no holder has been constructed. When a test builds
    // several graphs, the map entry is overwritten, so the newest holder is reached.
    void Point(Engine::Object* object) {
        ObjectHolder::All().at("holder")->Object.SetValue(QuelObject(object));
    }
    Engine::SpriteRenderer& Sprite(Engine::SceneObject& object, float alpha) {
        auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
        renderer.SetColor({0.25f, 0.5f, 0.75f, alpha});
        return renderer;
    }

    Engine::SceneObject& root = Engine::SceneObject::Create("Sign");
};

TEST_F(TweenVisibleTest, SpritesFadeFromTheirOwnAlphaToTheTargetAndKeepTheirColour) {
    struct Case {
        const char* name;
        const char* json;
        float startAlpha;
        std::vector<float> alphas; // after the start, then after each of three frames
    };
    // With a duration of 1, four quarter steps cover the way from the start alpha to the target.
    // From 0.5 to 0.1 the distance is 0.4, so a step takes off 0.1 and gives 0.4, 0.3, 0.2 and
    // 0.1.
    const Case cases[] = {
        {"hide a visible sprite",
         R"({"VisibleType": 0, "Time": 1, "TargetVisible": 0, "IsSprite": true})",
         1.0f,
         {0.75f, 0.5f, 0.25f, 0.0f}},
        {"show a hidden sprite",
         R"({"VisibleType": 1, "Time": 1, "TargetVisible": 1, "IsSprite": true})",
         0.0f,
         {0.25f, 0.5f, 0.75f, 1.0f}},
        // As written, the fade would set a visible sprite's alpha to 0 on Show.
        {"show a visible sprite",
         R"({"VisibleType": 1, "Time": 1, "TargetVisible": 1, "IsSprite": true})",
         1.0f,
         {1.0f, 1.0f, 1.0f, 1.0f}},
        {"half way from a half-visible sprite",
         R"({"VisibleType": 0, "Time": 1, "TargetVisible": 0.1, "IsSprite": true})",
         0.5f,
         {0.4f, 0.3f, 0.2f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graph = Graph();
        Engine::SceneObject& sign = Engine::SceneObject::Create(c.name);
        Engine::SpriteRenderer& sprite = Sprite(sign, c.startAlpha);
        Build(c.json);
        Point(&sign);
        Pulse::Find("go").Out.Execute();
        // Read before any frame runs, this first entry shows the step taken inside Start.
        std::vector<float> seen{sprite.GetColor().a};
        for (int frame = 0; frame < 3; ++frame) {
            Run(1);
            seen.push_back(sprite.GetColor().a);
        }
        ASSERT_EQ(seen.size(), c.alphas.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.alphas[i], 1e-5f) << "step " << i;
        }
        EXPECT_EQ(sprite.GetColor().r, 0.25f);
        EXPECT_EQ(sprite.GetColor().b, 0.75f);
        EXPECT_EQ(Trace(), std::vector<std::string>{"done.In"});
        Trace().clear();
    }
}

// Start takes alpha from 1 to 0.75 and the single frame takes it on to 0.5, for the root and its
// active child alike.
TEST_F(TweenVisibleTest, MaterialsFadeOnTheRenderersOwnCopiesOfActiveObjectsOnly) {
    auto shared = std::make_unique<Engine::Material>("Paint");
    Engine::SceneObject& child = Engine::SceneObject::Create("Child");
    child.GetTransform().SetParent(&root.GetTransform());
    Engine::SceneObject& hidden = Engine::SceneObject::Create("Hidden");
    hidden.GetTransform().SetParent(&root.GetTransform());
    hidden.SetActive(false);
    std::vector<Engine::MeshRenderer*> renderers;
    for (Engine::SceneObject* object : {&root, &child, &hidden}) {
        auto& renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterials({shared.get()});
        renderers.push_back(&renderer);
    }
    Build(R"({"VisibleType": 0, "Time": 1, "TargetVisible": 0})");
    Point(&root);
    Pulse::Find("go").Out.Execute();
    Run(1);
    EXPECT_NEAR(renderers[0]->GetMaterials()[0]->GetColor().a, 0.5f, 1e-5f);
    EXPECT_NEAR(renderers[1]->GetMaterials()[0]->GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(renderers[2]->GetMaterials()[0]->GetColor().a, 1.0f); // inactive: not gathered
    EXPECT_EQ(shared->GetColor().a, 1.0f);                          // the shared one is untouched

    // A break stops the fade where it is.
    Pulse::Find("stop").Out.Execute();
    // Two more steps would have brought an unbroken fade to 0, so three frames are enough to show
    // that neither a new alpha nor Complete follows the break.
    Run(3);
    EXPECT_NEAR(renderers[0]->GetMaterials()[0]->GetColor().a, 0.5f, 1e-5f);
    EXPECT_TRUE(Trace().empty());
}

// Point is not called, so the variable holds no object. Half a second is two steps: the one inside
// Start leaves Trace empty, and frame 1 reaches the full time and completes.
TEST_F(TweenVisibleTest, WithoutAnObjectItWarnsAndStillCompletesAfterItsTime) {
    Build(R"({"Time": 0.5, "IsSprite": true})");
    Pulse::Find("go").Out.Execute();
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              std::vector<std::string>{
                  "[Quelmar]: SceneObject is null or was destroyed. [LogicComponent: fade]"});
    EXPECT_TRUE(Trace().empty());
    Run(1);
    EXPECT_EQ(Trace(), std::vector<std::string>{"done.In"});
}

// No Run follows the pulse, so both the target alpha and the Complete entry must come from the
// Start call itself.
TEST_F(TweenVisibleTest, AZeroTimeReachesTheTargetInsideStart) {
    Engine::SpriteRenderer& sprite = Sprite(root, 1.0f);
    Build(R"({"Time": 0, "TargetVisible": 0.2, "IsSprite": true})");
    Point(&root);
    Pulse::Find("go").Out.Execute();
    EXPECT_NEAR(sprite.GetColor().a, 0.2f, 1e-6f);
    EXPECT_EQ(Trace(), std::vector<std::string>{"done.In"});
}

} // namespace
} // namespace Quelmar::Components::Testing
