#pragma once

#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/GlobalEvent.h"

#include <cstddef>
#include <new>

namespace Engine {
class TypeInfo;
}

namespace Quelmar {

/// One subscription in a list of the bus: a handler method of an object, or one callback.
///
/// The bus owns its entries; cancelling one (`Remove`) clears what it shows at once, while the
/// entry itself leaves its list only when a raise of its class passes it.
class alignas(64) GlobalEvent::HandlerParameter {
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

    // The delegate of a callback subscription, held in place so that a raise of its class calls
    // it straight; empty for a method subscription. Like the wrapper it stays until the entry
    // leaves its list.
    class TypedCallback {
    public:
        TypedCallback() = default;
        TypedCallback(const TypedCallbackOps& ops, const void* handler) noexcept
            : _ops(&ops) {
            ops.copy(_storage, handler);
        }
        TypedCallback(const TypedCallback& other) noexcept { CopyFrom(other); }
        TypedCallback(TypedCallback&& other) noexcept { MoveFrom(other); }
        TypedCallback& operator=(const TypedCallback& other) noexcept {
            if (this != &other) {
                Reset();
                CopyFrom(other);
            }
            return *this;
        }
        TypedCallback& operator=(TypedCallback&& other) noexcept {
            if (this != &other) {
                Reset();
                MoveFrom(other);
            }
            return *this;
        }
        ~TypedCallback() { Reset(); }

        /// The delegate, which must be a `D` (the type its operations were made for).
        template <class D>
        const D& As() const {
            return *std::launder(reinterpret_cast<const D*>(_storage));
        }

    private:
        void CopyFrom(const TypedCallback& other) noexcept {
            if (other._ops != nullptr) {
                other._ops->copy(_storage, other._storage);
                _ops = other._ops;
            }
        }
        void MoveFrom(TypedCallback& other) noexcept {
            if (other._ops != nullptr) {
                other._ops->move(_storage, other._storage);
                _ops = other._ops;
                other.Reset();
            }
        }
        void Reset() noexcept {
            if (_ops != nullptr) {
                _ops->destroy(_storage);
                _ops = nullptr;
            }
        }

        // The delegate first: a raise reads it and not `_ops`.
        alignas(void*) unsigned char _storage[TYPED_CALLBACK_SIZE];
        const TypedCallbackOps* _ops = nullptr;
    };

    // A raise of a callback entry reads the flags and the delegate only: the first 64 bytes
    // (one cache line, hence the entry's alignment).
    bool _isRemoved = false;
    // A raise reached the entry while it was cancelled: it leaves the list once no raise of its
    // class is running.
    bool _passedRemoved = false;
    // `_typedCallback` holds the delegate of a callback subscription.
    bool _isTypedCallback = false;
    TypedCallback _typedCallback;
    const void* _container = nullptr;
    Engine::Value _callback;
    const Engine::MethodInfo* _method = nullptr;
    Engine::DynamicDelegate _wrapHandler;
};

} // namespace Quelmar
