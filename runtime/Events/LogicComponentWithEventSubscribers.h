#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/IDisposable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

/// Base of logic components that receive bus messages: the component's marked handler methods
/// are subscribed in the construction hook and released when its graph is torn down. A derived
/// class that overrides `Constructor` or `Dispose` calls the base's.
class LogicComponentWithEventSubscribers : public LogicComponent, public IDisposable {
public:
    /// Subscribes this component's handler methods to the bus (made on first use on the current
    /// controller's object; without a controller nothing is subscribed).
    void Constructor() override;
    /// Unsubscribes them again; nothing happens when the bus is gone already.
    void Dispose() override;

    static constexpr Engine::StoredName<LogicComponentWithEventSubscribers> STORED_NAME{
        "Quelmar.LogicComponentWithEventSubscribers"};
    static void Describe(Engine::TypeBuilder<LogicComponentWithEventSubscribers>& t);

protected:
    LogicComponentWithEventSubscribers() = default;
};

} // namespace Quelmar
