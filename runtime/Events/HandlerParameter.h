#pragma once

#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/GlobalEvent.h"

namespace Engine {
class TypeInfo;
}

namespace Quelmar {

/// One subscription in a list of the bus: a handler method of an object, or one callback.
///
/// The bus owns its entries; cancelling one (`Remove`) clears what it shows at once, while the
/// entry itself leaves its list only when a raise of its class passes it.
class GlobalEvent::HandlerParameter {
public:
    /// A subscription that calls `wrapHandler` with the message. `callback` is the subscribed
    /// callback (a `Callback` value) for a callback subscription; `method` may be null.
    HandlerParameter(Engine::Value callback, const Engine::MethodInfo* method,
                     Engine::DynamicDelegate wrapHandler);

    /// A subscription of `method` of the object `container` (the address of its complete
    /// object); the wrapper binds the method on `self`, the same object's address as
    /// `containerType`, a class that lists `method`.
    HandlerParameter(const void* container, const Engine::MethodInfo& method,
                     const Engine::TypeInfo& containerType, void* self);

    /// The subscribed object as the address of its complete object (its identity); null for a
    /// callback subscription and once cancelled.
    const void* Container() const { return _container; }
    /// The subscribed callback (a `Callback` value); null for a handler-method subscription and
    /// once cancelled.
    const Engine::Value& Callback() const { return _callback; }
    /// The handler method; null for a callback subscription and once cancelled.
    const Engine::MethodInfo* Method() const { return _method; }
    /// Calls the handler with the message (one `Instance` value of the handler's message class);
    /// empty once cancelled.
    const Engine::DynamicDelegate& WrapHandler() const {
        static const Engine::DynamicDelegate none;
        return _isRemoved ? none : _wrapHandler;
    }
    bool IsRemoved() const { return _isRemoved; }

    /// Cancels the subscription: sets `IsRemoved` and clears the container, callback, method and
    /// wrapper. The wrapper's callable itself stays until the entry leaves its list, so a raise
    /// that is calling this entry finishes that call safely.
    void Remove();

private:
    friend class GlobalEvent;

    static Engine::DynamicDelegate MakeHandlerDelegate(const Engine::MethodInfo& method,
                                                       const Engine::TypeInfo& containerType,
                                                       void* self);

    const void* _container = nullptr;
    Engine::Value _callback;
    const Engine::MethodInfo* _method = nullptr;
    Engine::DynamicDelegate _wrapHandler;
    bool _isRemoved = false;
    // A raise reached the entry while it was cancelled: it leaves the list once no raise of its
    // class is running.
    bool _passedRemoved = false;
};

} // namespace Quelmar
