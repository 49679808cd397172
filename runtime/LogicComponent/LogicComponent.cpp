/*
 * Exposes the private host field to reflection and routes an engine destroy through `OnDestroy`.
 */
#include "runtime/LogicComponent/LogicComponent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

void LogicComponent::Describe(Engine::TypeBuilder<LogicComponent>& t) {
    t.Field("_logicHost", &LogicComponent::_logicHost, Engine::MemberAccess::Private);
}

void LogicComponent::OnDestroyNow() {
    Engine::RunHook([this] { OnDestroy(); });
    // Comes after the hook, so `OnDestroy` runs before the component is marked.
    MarkDestroyed();
}

} // namespace Quelmar
