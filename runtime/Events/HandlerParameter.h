#pragma once

#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/GlobalEvent.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace Engine {
class TypeInfo;
}

namespace Quelmar {

/// One subscription in a list of the bus: a handler method of an object, or one callback.
///
/// The bus owns its entries; cancelling one (`Remove`) clears what it shows at once, while the
/// entry itself leaves its list only when a raise of its class passes it. Entries move (a list
/// closes up behind the ones that leave) but are not copied.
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

    HandlerParameter(HandlerParameter&& other) noexcept;
    HandlerParameter& operator=(HandlerParameter&& other) noexcept;
    HandlerParameter(const HandlerParameter&) = delete;
    HandlerParameter& operator=(const HandlerParameter&) = delete;
    ~HandlerParameter();

    /// The subscribed object as the address of its complete object (its identity); null for a
    /// callback subscription and once cancelled.
    const void* Container() const { return Details().container; }
    /// The subscribed callback (a `Callback` value); null for a handler-method subscription and
    /// once cancelled.
    const Engine::Value& Callback() const { return Details().callback; }
    /// The handler method; null for a callback subscription and once cancelled.
    const Engine::MethodInfo* Method() const { return Details().method; }
    /// Calls the handler with the message (one `Instance` value of the handler's message class);
    /// empty once cancelled.
    const Engine::DynamicDelegate& WrapHandler() const {
        static const Engine::DynamicDelegate none;
        return IsRemoved() ? none : Details().wrapHandler;
    }
    bool IsRemoved() const { return Has(REMOVED); }

    /// Cancels the subscription: sets `IsRemoved` and clears the container, callback, method and
    /// wrapper. The wrapper's callable itself stays until the entry leaves its list, so a raise
    /// that is calling this entry finishes that call safely.
    void Remove();

private:
    friend class GlobalEvent;

    // What a raise does not read, in a block of its own so that the entries of a list lie
    // together, one cache line each.
    struct alignas(8) Subscription {
        const void* container = nullptr;
        Engine::Value callback;
        const Engine::MethodInfo* method = nullptr;
        Engine::DynamicDelegate wrapHandler;
        // How to copy, move and destroy the typed delegate; null for a method subscription.
        const TypedCallbackOps* typedOps = nullptr;
    };

    static Engine::DynamicDelegate MakeHandlerDelegate(const Engine::MethodInfo& method,
                                                       const Engine::TypeInfo& containerType,
                                                       void* self);

    // Makes a callback entry hold a copy of `handler` (a delegate that `ops` were made for), so
    // that a raise of its class calls it straight. Once, right after the entry is made.
    void HoldTypedCallback(const TypedCallbackOps& ops, const void* handler) noexcept;
    bool IsTypedCallback() const { return Has(TYPED_CALLBACK); }
    // The held delegate, which must be a `D` (the type its operations were made for). Like the
    // wrapper it stays until the entry leaves its list.
    template <class D>
    const D& TypedCallback() const {
        return *std::launder(reinterpret_cast<const D*>(_typedCallback));
    }
    // A raise reached the entry while it was cancelled: it leaves the list once no raise of its
    // class is running.
    bool PassedRemoved() const { return Has(PASSED_REMOVED); }
    void MarkPassedRemoved() { _subscription |= PASSED_REMOVED; }

    static constexpr std::uintptr_t REMOVED = 1;
    static constexpr std::uintptr_t PASSED_REMOVED = 2;
    static constexpr std::uintptr_t TYPED_CALLBACK = 4;
    static constexpr std::uintptr_t FLAGS = REMOVED | PASSED_REMOVED | TYPED_CALLBACK;

    bool Has(std::uintptr_t flag) const { return (_subscription & flag) != 0; }
    Subscription& Details() const {
        return *reinterpret_cast<Subscription*>(_subscription & ~FLAGS);
    }
    // Releases the delegate and the block; the entry holds nothing afterwards.
    void Release() noexcept;
    // Takes what `other` holds and leaves it holding nothing.
    void TakeFrom(HandlerParameter& other) noexcept;

    // A raise reads the flags and the delegate only, so they fill the entry's one cache line:
    // the flags ride in the low bits of the pointer to the `Subscription` (aligned to 8), which
    // leaves the rest of the line to the delegate. Zero in an entry that was moved from.
    std::uintptr_t _subscription = 0;
    alignas(void*) unsigned char _typedCallback[TYPED_CALLBACK_SIZE];
};

static_assert(sizeof(GlobalEvent::HandlerParameter) == 64);

} // namespace Quelmar
