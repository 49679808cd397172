/*
 * Describes the test component classes to the reflection system and registers them under library
 * "Test". The Describe functions give the bases, fields, methods and attributes that the graph
 * builder looks up by text, so a pin or parameter name in a stored graph must match the string
 * given here. RegisterTestComponents ties the classes to the full type names stored in graphs;
 * GraphMaker joins library, dot and type, so "Emitter" becomes "Test.Emitter".
 */
#include "tests/runtime/Logic/Controller/GraphFixture.h"

#include "engine/describe/TypeBuilder.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"

namespace Quelmar::Testing {

void Emitter::Describe(Engine::TypeBuilder<Emitter>& t) {
    t.Base<LogicComponent>();
    t.Field("Fire", &Emitter::Fire);
    t.Field("Number", &Emitter::Number);
    t.Field("Trigger", &Emitter::Trigger);
    t.Field("Count", &Emitter::Count);
    t.Field("Label", &Emitter::Label);
}

void Receiver::Describe(Engine::TypeBuilder<Receiver>& t) {
    t.Base<LogicComponent>();
    t.Field("In", &Receiver::In);
    t.Field("Value", &Receiver::Value);
    t.Field("Any", &Receiver::Any);
    t.Field("Silent", &Receiver::Silent);
}

void Hooked::Describe(Engine::TypeBuilder<Hooked>& t) {
    t.Base<LogicComponent>();
    // The attribute makes a method a hook and carries its kind; the method name does not matter,
    // as Polish below is a frame hook just like Tick.
    t.Method("Start", &Hooked::Start).Attribute(HOOK_KIND_STR, HookValue(HookKind::StartHook));
    t.Method("Tick", &Hooked::Tick).Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook));
    t.Method("Paused", &Hooked::Paused).Attribute(HOOK_KIND_STR, HookValue(HookKind::PauseHook));
}

// Attaches only the order; the start hook kind comes from the description of Hooked::Start.
// Ordered<-2> is therefore a start hook with order -2.
template <int Order>
void Ordered<Order>::Describe(Engine::TypeBuilder<Ordered>& t) {
    t.template Base<Hooked>();
    t.Override("Start", &Ordered::Start).Attribute(ExecuteOrderAttribute::ATTRIBUTE_STR, Order);
}

void Pinned::Describe(Engine::TypeBuilder<Pinned>& t) {
    t.Base<LogicComponent>();
    t.Field("Shown", &Pinned::Shown);
    // Hidden and Closed are described although the pin maps leave them out, so a refused link to
    // them shows that the map decides, not the list of fields.
    t.Field("Hidden", &Pinned::Hidden);
    t.Field("Open", &Pinned::Open);
    t.Field("Closed", &Pinned::Closed);
}

void Disposer::Describe(Engine::TypeBuilder<Disposer>& t) {
    t.Base<LogicComponent>();
}

void IntVariable::Describe(Engine::TypeBuilder<IntVariable>& t) {
    t.Base<Variable<int>>();
}

void FloatVariable::Describe(Engine::TypeBuilder<FloatVariable>& t) {
    t.Base<Variable<float>>();
}

void Watcher::Describe(Engine::TypeBuilder<Watcher>& t) {
    t.Base<LogicComponent>();
    t.Field("Shared", &Watcher::Shared);
    t.Field("Plain", &Watcher::Plain);
}

void Broken::Describe(Engine::TypeBuilder<Broken>& t) {
    t.Base<Emitter>();
}

void Reordered::Describe(Engine::TypeBuilder<Reordered>& t) {
    t.Base<ModelLike>();
    // Gives the kind without an order: -2 is inherited from ModelLike, so this hook runs before
    // the one of PresenterLike at -1.
    t.Override("Start", &Reordered::Start).Attribute(HOOK_KIND_STR, HookValue(HookKind::StartHook));
}

void PrivatelyHooked::Describe(Engine::TypeBuilder<PrivatelyHooked>& t) {
    t.Base<LogicComponent>();
    t.Method("Polish", &PrivatelyHooked::Polish, Engine::MemberAccess::Private)
        .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook));
}

void PubliclyHooked::Describe(Engine::TypeBuilder<PubliclyHooked>& t) {
    t.Base<PrivatelyHooked>();
    t.Method("Tick", &PubliclyHooked::Tick)
        .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook));
}

// Names no base. The type is registered and can be found, but the builder must still refuse it as
// a component.
void Stranger::Describe(Engine::TypeBuilder<Stranger>&) {}

// Describe is defined in this source while the header declares these instantiations extern, so
// they must be emitted here. Another order used that way needs a line in both places.
template struct Ordered<-2>;
template struct Ordered<-1>;
template struct Ordered<0>;

void RegisterTestComponents(Engine::TypeRegistry& registry) {
    registry.Register<Emitter>("Test", "Test.Emitter");
    registry.Register<Receiver>("Test", "Test.Receiver");
    registry.Register<Hooked>("Test", "Test.Hooked");
    registry.Register<ModelLike>("Test", "Test.ModelLike");
    registry.Register<PresenterLike>("Test", "Test.PresenterLike");
    registry.Register<ViewLike>("Test", "Test.ViewLike");
    registry.Register<Pinned>("Test", "Test.Pinned");
    registry.Register<Disposer>("Test", "Test.Disposer");
    registry.Register<Variable<int>>("Test", "Test.Variable`1[System.Int32]");
    registry.Register<Variable<float>>("Test", "Test.Variable`1[System.Single]");
    registry.Register<IntVariable>("Test", "Test.IntVariable");
    registry.Register<FloatVariable>("Test", "Test.FloatVariable");
    registry.Register<Watcher>("Test", "Test.Watcher");
    registry.Register<Stranger>("Test", "Test.Stranger");
    registry.Register<Broken>("Test", "Test.Broken");
    registry.Register<Reordered>("Test", "Test.Reordered");
    registry.Register<PrivatelyHooked>("Test", "Test.PrivatelyHooked");
    registry.Register<PubliclyHooked>("Test", "Test.PubliclyHooked");
}

} // namespace Quelmar::Testing
