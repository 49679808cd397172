/*
 * Gives the reflection system the field names by which stored graphs and links reach the two probe
 * components, and registers both in library "Test".
 */
#include "tests/components/ComponentFixture.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components::Testing {

void Pulse::Describe(Engine::TypeBuilder<Pulse>& t) {
    t.Base<LogicComponent>();
    t.Field("Out", &Pulse::Out);
    t.Field("Float", &Pulse::Float);
    t.Field("Int", &Pulse::Int);
    t.Field("Text", &Pulse::Text);
    t.Field("Any", &Pulse::Any);
    t.Field("Asset", &Pulse::Asset);
}

void Probe::Describe(Engine::TypeBuilder<Probe>& t) {
    t.Base<LogicComponent>();
    t.Field("In", &Probe::In);
    t.Field("Float", &Probe::Float);
    t.Field("Int", &Probe::Int);
    t.Field("Text", &Probe::Text);
    t.Field("Any", &Probe::Any);
    t.Field("Stamp", &Probe::Stamp);
}

// ComponentTest runs this before AssemblyHelper::Reset, so the reset is handed a registry that
// already holds the probes.
void RegisterProbes(Engine::TypeRegistry& registry) {
    registry.Register<Pulse>("Test", "Test.Pulse");
    registry.Register<Probe>("Test", "Test.Probe");
}

} // namespace Quelmar::Components::Testing
