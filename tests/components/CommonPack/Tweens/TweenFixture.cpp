/*
 * Describes the helper components' fields for the engine and, before a tween test runs, registers
 * these types and clears the state they share through function-local statics.
 */
#include "tests/components/CommonPack/Tweens/TweenFixture.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components::Testing {

void ValueProbe::Describe(Engine::TypeBuilder<ValueProbe>& t) {
    t.Base<LogicComponent>();
    t.Field("V2", &ValueProbe::V2);
    t.Field("V3", &ValueProbe::V3);
    t.Field("Col", &ValueProbe::Col);
    t.Field("Done", &ValueProbe::Done);
}

void VectorPulse::Describe(Engine::TypeBuilder<VectorPulse>& t) {
    t.Base<LogicComponent>();
    t.Field("V3", &VectorPulse::V3);
}

void ObjectHolder::Describe(Engine::TypeBuilder<ObjectHolder>& t) {
    t.Base<LogicComponent>();
    t.Field("Object", &ObjectHolder::Object);
}

TweenTest::TweenTest() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Register<ValueProbe>("Test", "Test.ValueProbe");
    registry.Register<ObjectHolder>("Test", "Test.ObjectHolder");
    registry.Register<VectorPulse>("Test", "Test.VectorPulse");
    AssemblyHelper::Reset(registry);
    Samples().clear();
    // The maps outlive a test, so their raw pointers could refer to components of an earlier one;
    // the next graph's Constructor calls fill them again.
    ObjectHolder::All().clear();
    VectorPulse::All().clear();
    CurrentFrame() = 0;
}

} // namespace Quelmar::Components::Testing
