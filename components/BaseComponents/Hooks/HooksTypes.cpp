/*
 * Describes and registers four components that pass an engine hook on to an output pin. Their
 * descriptions differ only in names, member pointers and hook kind, so each one hands these to a
 * single template that does the work. Registration then lists the four classes under the
 * components library.
 */
#include "components/BaseComponents/Hooks/HooksTypes.h"

#include "components/BaseComponents/Hooks/FixedStepHookComponent.h"
#include "components/BaseComponents/Hooks/FrameHookComponent.h"
#include "components/BaseComponents/Hooks/LateFrameHookComponent.h"
#include "components/BaseComponents/Hooks/StartHookComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

namespace {
// Shared by the four relays, so they appear in the same catalogue folder with the same colour.
constexpr CatalogueFolder HOOKS_FOLDER{"Quelmar Components/Base/Hooks", "#00FF00FF"};

// The relays' shared description: the catalogue entry, the one output and its hook method.
template <class C, class M>
void DescribeRelay(Engine::TypeBuilder<C>& t, const char* name, const char* pin,
                   OUTPUT_POINT<> C::*point, const char* method, M hook, HookKind kind) {
    // The template keyword is required because the type of t depends on C; without it the angle
    // bracket would be read as a less-than sign.
    t.template Base<LogicComponent>();
    Catalogue(t, HOOKS_FOLDER, name);
    // The pin arrives as a pointer to member of C, so a pin of an unrelated class does not
    // compile. The text names are not checked against the members.
    t.Field(pin, point);
    // The kind and the order are attributes of the hook method itself. The order is fixed at 1
    // here, so changing it affects all four relays at once.
    t.Method(method, hook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(kind))
        .Attribute(ExecuteOrderAttribute::ATTRIBUTE_STR, 1);
}

} // namespace

// The arguments run in the order catalogue name, pin name and pin, method name and method, then
// kind. A wrong kind would still compile, since the four relays share one method signature.
void StartHookComponent::Describe(Engine::TypeBuilder<StartHookComponent>& t) {
    DescribeRelay(t, "StartHook", "DoStartHook", &StartHookComponent::DoStartHook, "OnStartHook",
                  &StartHookComponent::OnStartHook, HookKind::StartHook);
}

void FrameHookComponent::Describe(Engine::TypeBuilder<FrameHookComponent>& t) {
    DescribeRelay(t, "FrameHook", "DoFrameHook", &FrameHookComponent::DoFrameHook, "OnFrameHook",
                  &FrameHookComponent::OnFrameHook, HookKind::FrameHook);
}

void LateFrameHookComponent::Describe(Engine::TypeBuilder<LateFrameHookComponent>& t) {
    DescribeRelay(t, "LateFrameHook", "DoLateFrameHook", &LateFrameHookComponent::DoLateFrameHook,
                  "OnLateFrameHook", &LateFrameHookComponent::OnLateFrameHook,
                  HookKind::LateFrameHook);
}

void FixedStepHookComponent::Describe(Engine::TypeBuilder<FixedStepHookComponent>& t) {
    DescribeRelay(t, "FixedStepHook", "DoFixedStepHook", &FixedStepHookComponent::DoFixedStepHook,
                  "OnFixedStepHook", &FixedStepHookComponent::OnFixedStepHook,
                  HookKind::FixedStepHook);
}

// A new relay needs both a Describe built on DescribeRelay and a line here.
void RegisterHooksTypes(Engine::TypeRegistry& registry) {
    registry.Register<StartHookComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<FrameHookComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LateFrameHookComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<FixedStepHookComponent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
