/*
 * Registers the probe components Source and Watch under the "Test" names that graphs use to create
 * them, and describes their pins as fields.
 */
#include "tests/components/CommonPack/SceneObjectFixture.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components::Testing {

void Source::Describe(Engine::TypeBuilder<Source>& t) {
    t.Base<LogicComponent>();
    t.Field("Out", &Source::Out);
    t.Field("Vector", &Source::Vector);
    t.Field("Float", &Source::Float);
    t.Field("Bool", &Source::Bool);
}

void Watch::Describe(Engine::TypeBuilder<Watch>& t) {
    t.Base<LogicComponent>();
    t.Field("In", &Watch::In);
    t.Field("Object", &Watch::Object);
    t.Field("Vector", &Watch::Vector);
    t.Field("Float", &Watch::Float);
    t.Field("Bool", &Watch::Bool);
    t.Field("Collider", &Watch::Collider);
    t.Field("Collision", &Watch::Collision);
    t.Field("Hit", &Watch::Hit);
}

SceneObjectTest::SceneObjectTest() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Register<Source>("Test", "Test.Source");
    registry.Register<Watch>("Test", "Test.Watch");
    // The map is static and holds raw pointers, so entries left by an earlier test would dangle.
    Source::All().clear();
}

} // namespace Quelmar::Components::Testing
