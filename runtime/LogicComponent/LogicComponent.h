#pragma once

#include "engine/object/Object.h"
#include "engine/reflect/StoredName.h"

namespace Engine {
class Behaviour;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Quelmar {

/// Base of every logic component: an engine object made by class name from a stored graph, with
/// its object name, its host and one construction hook.
///
/// The graph builder creates the component, applies its stored JSON parameters, sets its name
/// and host, then calls `Constructor`, all before any link of its graph is wired; the logic
/// controller that built it owns it. A component class adds public point fields, `VARIABLE_LINK`
/// fields and parameter fields, may implement `IOutputPointParse`, `IInputPointParse` and
/// `IDisposable`, and describes all of it in its `Describe` (see runtime/README.md).
///
/// `Engine::Object::Destroy` on a component (a stopped logic instance) runs `OnDestroy` when
/// the destroy takes effect; the memory stays valid until the controller frees it later.
class LogicComponent : public Engine::Object {
public:
    /// The construction hook, called once by the build after parameters and host are set and
    /// before any link of the graph exists: assign input handlers, register variable-link
    /// callbacks and bus subscriptions here. Empty in the base.
    virtual void Constructor() {}

    /// Describes the base: the hidden host field "_logicHost".
    static constexpr Engine::StoredName<LogicComponent> STORED_NAME{"Quelmar.LogicComponent"};
    static void Describe(Engine::TypeBuilder<LogicComponent>& t);

protected:
    LogicComponent() = default;

    /// The host object on which the component starts its timed routines (the logic controller
    /// that built it); null before the build set it.
    Engine::Behaviour* routineHost() const { return _logicHost; }

    /// The destroy hook: runs once, when a destroy of the component takes effect.
    virtual void OnDestroy() {}

    void OnDestroyNow() override;

private:
    // Set by the build through reflection (found by name), never by the component.
    Engine::Behaviour* _logicHost = nullptr;
};

} // namespace Quelmar
