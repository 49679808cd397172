#pragma once

#include "components/BaseComponents/Abstraction/TypeShortName.h"
#include "engine/core/Component.h"
#include "engine/json/JsonApply.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/QuelObject.h"
#include "tests/components/ComponentFixture.h"
#include "tests/support/NameResolver.h"

#include <map>
#include <string>

// Graph tests of components that act on scene objects: the controller's scene object table maps
// ids to objects, a "VariableQuelObject" per id holds the reference, and two probes of typed
// values: `Source` fires a vector, a float or a bool on request, `Watch` notes what reaches it.
namespace Quelmar::Components::Testing {

struct Source : LogicComponent {
    OUTPUT_POINT<> Out;
    OUTPUT_POINT<Engine::Vector2> Vector;
    OUTPUT_POINT<float> Float;
    OUTPUT_POINT<bool> Bool;

    static std::map<std::string, Source*>& All() {
        static std::map<std::string, Source*> sources;
        return sources;
    }
    static Source& Find(const std::string& name) { return *All().at(name); }
    void Constructor() override { All()[GetName()] = this; }

    static void Describe(Engine::TypeBuilder<Source>& t);
};

// Notes "name.Pin what": objects by name, vectors and numbers as formatted.
struct Watch : LogicComponent {
    INPUT_POINT<> In;
    INPUT_POINT<QuelObject> Object;
    INPUT_POINT<Engine::Vector2> Vector;
    INPUT_POINT<float> Float;
    INPUT_POINT<bool> Bool;
    INPUT_POINT<Engine::Collider2D*> Collider;
    INPUT_POINT<Engine::Collision2D> Collision;
    INPUT_POINT<Engine::RaycastHit2D> Hit;

    void Constructor() override {
        In.Handler = [this] { Note("In"); };
        Object.Handler = [this](const QuelObject& object) { Note("Object " + NameOf(object)); };
        Vector.Handler = [this](Engine::Vector2 v) {
            Note(Engine::Format("Vector {0},{1}", v.x, v.y));
        };
        Float.Handler = [this](float value) { Note(Engine::Format("Float {0}", value)); };
        Bool.Handler = [this](bool value) { Note(value ? "Bool True" : "Bool False"); };
        Collider.Handler = [this](Engine::Collider2D* collider) {
            Note("Collider " + collider->GetSceneObject().GetName());
        };
        Collision.Handler = [this](const Engine::Collision2D& collision) {
            Note("Collision " + collision.sceneObject->GetName());
        };
        Hit.Handler = [this](Engine::RaycastHit2D hit) {
            Note("Hit " + hit.collider->GetSceneObject().GetName());
        };
    }
    void Note(const std::string& what) { Trace().push_back(GetName() + "." + what); }
    // A scene object by its name, a component as "Class@object".
    static std::string NameOf(const QuelObject& reference) {
        Engine::Object* object = reference.Obj();
        if (object == nullptr) {
            return "null";
        }
        if (auto* component = dynamic_cast<Engine::Component*>(object)) {
            return TypeShortName(typeid(*component)) + "@" + component->GetSceneObject().GetName();
        }
        return object->GetName();
    }

    static void Describe(Engine::TypeBuilder<Watch>& t);
};

class SceneObjectTest : public ComponentTest {
protected:
    SceneObjectTest();

    /// Names `object` by `id` in the controller's table (as the scene file would) and adds the
    /// variable `id` that references it; returns the variable's component id.
    std::string Reference(const std::string& id, Engine::Object& object) {
        resolver.objects[id] = &object;
        nlohmann::ordered_json links = nlohmann::ordered_json::array();
        for (const auto& [name, _] : resolver.objects) {
            links.push_back({{"_id", name}, {"_obj", name}});
        }
        const Engine::TypeInfo& type = *Engine::TypeRegistry::Global().Find<LogicController>();
        EXPECT_TRUE(Engine::JsonApply({{"_objectLinks", links}}, type.FromObject(controller), type,
                                      resolver)
                        .empty());
        return graph.Component("VariableQuelObject", id + "Ref",
                               nlohmann::ordered_json{{"_value", {{"_id", id}}}}.dump());
    }
    /// A component of `type` acting on the object of variable `reference`.
    std::string On(const std::string& type, const std::string& name, const std::string& reference,
                   const std::string& json = "{}") {
        std::string component = graph.Component(type, name, json);
        graph.VariableLink(component, "EngineObject", reference);
        return component;
    }
    std::string AddWatch(const std::string& name) { return graph.Add("Watch", name, "{}", "Test"); }
    std::string AddSource(const std::string& name) {
        return graph.Add("Source", name, "{}", "Test");
    }

    std::vector<std::string> Warnings() const { return log.Texts(Engine::LogType::Warning); }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogType::Error); }

    Graph graph;
    TestSupport::NameResolver resolver;
};

} // namespace Quelmar::Components::Testing
