#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Utility/HostedSingleton.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {
class TypeInfo;
class TypeRegistry;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Quelmar {

/// The application-wide typed message bus.
///
/// A message is an object of a message class `M` that derives from `GlobalEvent::BaseEvent<M>`
/// (BaseEvent.h); senders raise it with the static `BaseEvent<M>::Call`, and the bus calls,
/// synchronously and in subscription order, every handler subscribed for `M`. An object subscribes
/// every handler method its class describes (see `Subscribe`), or code subscribes one callback for
/// one message class (`Subscribe<M>`). Handler methods and callbacks of one class share one list.
///
/// Re-entrancy: a handler may subscribe, cancel and raise (also the class being raised). An entry
/// appended during a raise is first called by the next raise; an entry cancelled during a raise is
/// skipped when reached; a nested raise of the same class is delivered completely before the outer
/// one goes on, and neither makes the other skip or repeat an entry. A handler that throws ends
/// the raise and the exception reaches the caller of `Call`. A handler may even disable or destroy
/// the bus: the raise in progress then calls nobody else. Main thread only.
///
/// Cost: a raise with N live entries is one table lookup and N calls; it allocates nothing.
///
/// The bus is a behaviour living on the scene object of the current logic controller, so
/// subscriptions end with the scene (`HandleDisabled`).
class GlobalEvent : public HostedSingleton<GlobalEvent> {
public:
    class HandlerParameter;
    template <class T>
    class BaseEvent;
    class HandlerEvent;
    class ParameterEvent;
    enum class HandlerRequirementType : std::int32_t;

    // `Instance()` (from the hosted singleton base) is the only way code reaches the bus: the
    // registered bus, made on the current logic controller's scene object on first use.

    /// Subscribes every handler method of `eventContainer`'s class: the methods its registered
    /// class describes (own of any access, its bases' public and protected ones) that carry the
    /// `HandlerEvent` marker and take exactly one parameter of a message class. Each appends one
    /// entry to the list of its message class. Other methods are ignored silently; an object whose
    /// class is not registered (at its dynamic class, nor as `C`) has no handler methods. The bus
    /// does not own the object: unsubscribe it before it goes (a destroyed engine object is
    /// skipped). Subscribing twice makes two entries. Throws `std::invalid_argument` for null.
    template <class C>
    void Subscribe(C* eventContainer) {
        Target target = Resolve(eventContainer);
        SubscribeObject(target);
    }

    /// For each handler method of `eventContainer` (as `Subscribe` finds them), cancels the first
    /// live entry of its message class's list that has this method and this very object (by
    /// address, not equality). Nothing is reported when no entry matches. Throws
    /// `std::invalid_argument` for null.
    template <class C>
    void Unsubscribe(C* eventContainer) {
        Target target = Resolve(eventContainer);
        UnsubscribeObject(target);
    }

    /// Appends `handler` to the list of message class `T`. The bus keeps a copy; cancel it with an
    /// equal delegate (`Unsubscribe<T>`). Throws `std::invalid_argument` for an empty delegate.
    template <class T>
    requires std::derived_from<T, BaseEvent<T>>
    void Subscribe(Engine::Delegate<void(const T&)> handler);

    /// Cancels the first live entry of `T`'s list whose callback equals `handler` (same member of
    /// the same object, or a copy of the same lambda delegate). When `T` has no list it logs
    /// "[Quelmar]: handlers for [{0}] not found" with `T`'s short name; no match is silent.
    template <class T>
    requires std::derived_from<T, BaseEvent<T>>
    void Unsubscribe(const Engine::Delegate<void(const T&)>& handler);

    /// Appends `handler` to the list of `messageClass`, a message class known only at run time
    /// (a tool that follows classes by name). A raise calls it with the boxed message (an
    /// instance value of that class), in the same list and order as the class's other
    /// subscriptions. The bus keeps a copy; cancel it with an equal delegate. Throws
    /// `std::invalid_argument` for an empty delegate or a class that `IsMessageClass` refuses.
    /// Takes a `std::type_index`, which is what the registry keeps of a class (`typeid` converts).
    void Subscribe(std::type_index messageClass,
                   Engine::Delegate<void(const Engine::Value&)> handler);

    /// Cancels the first live entry of `messageClass`'s list that a run-time subscription made
    /// with a delegate equal to `handler`; logs as `Unsubscribe<T>` does when there is no list.
    void Unsubscribe(std::type_index messageClass,
                     const Engine::Delegate<void(const Engine::Value&)>& handler);

    /// Whether `type` is a message class the bus delivers as itself: its topmost registered base
    /// is the `BaseEvent` registration of `type` itself.
    static bool IsMessageClass(const Engine::TypeInfo& type);

    /// Empties every list and then the table: every subscription is gone. The disable hook of the
    /// bus; safe inside a raise (the raise then calls nobody else).
    void HandleDisabled();

    /// The entries of message class `messageClass`, in order, cancelled ones included until a
    /// raise passes them; null when the class has no list. For diagnostics and tests; the pointer
    /// is valid until the bus changes.
    const std::deque<HandlerParameter>* FindHandlers(std::type_index messageClass) const;
    template <class T>
    const std::deque<HandlerParameter>* FindHandlers() const {
        return FindHandlers(typeid(T));
    }

    /// `HandleDisabled`: a disabled bus, or one whose scene unloads, forgets every subscription.
    void OnDisable() override;

    /// Describes the bus for the registry (a scene may hold one).
    static constexpr Engine::StoredName<GlobalEvent> STORED_NAME{"Quelmar.GlobalEvent"};
    static void Describe(Engine::TypeBuilder<GlobalEvent>& t);

private:
    struct HandlerList;

    // What a callback entry needs to hold its `Delegate<void(const T&)>` in place, so that a raise
    // of `T` calls it straight, without the checked wrapper. One per message class.
    struct TypedCallbackOps {
        void (*copy)(void* target, const void* source) noexcept;
        void (*move)(void* target, void* source) noexcept;
        void (*destroy)(void* handler) noexcept;
    };
    // Every `Delegate<void(const T&)>` has this size (the layout does not depend on `T`).
    static constexpr std::size_t TYPED_CALLBACK_SIZE = sizeof(Engine::Delegate<void()>);

    template <class T>
    static const TypedCallbackOps& TypedCallbackOpsFor();

    // The stored name of `BaseEvent<T>` is this, the message's full name and "]]".
    static constexpr std::string_view BASE_EVENT_PREFIX = "Quelmar.GlobalEvent+BaseEvent`1[[";

    // An object handed to Subscribe/Unsubscribe: its registered class, its address as that class
    // and its identity (the address of the complete object).
    struct Target {
        const Engine::TypeInfo* type;
        void* self;
        const void* identity;
    };

    template <class C>
    static Target Resolve(C* object) {
        static_assert(!std::is_const_v<C>, "handler methods need a non-const object");
        if (object == nullptr) {
            throw std::invalid_argument("[Quelmar]: the event container is null");
        }
        const Engine::TypeRegistry& registry = Registry();
        if constexpr (std::is_polymorphic_v<C>) {
            void* complete = dynamic_cast<void*>(object);
            if (const Engine::TypeInfo* dynamic = FindType(registry, typeid(*object))) {
                return Target{dynamic, complete, complete};
            }
            return Target{FindType(registry, typeid(C)), object, complete};
        } else {
            return Target{FindType(registry, typeid(C)), object, object};
        }
    }

    /// The registry that describes handler methods and message classes: the process registry.
    static const Engine::TypeRegistry& Registry();
    static const Engine::TypeInfo* FindType(const Engine::TypeRegistry& registry,
                                            const std::type_info& type);
    /// The registered short name of `type`, else its C++ name without namespaces.
    static std::string ShortName(const std::type_info& type);

    void SubscribeObject(const Target& target);
    void UnsubscribeObject(const Target& target);
    // Appends a callback entry: `wrap` is the checked call, `typed` the delegate itself (copied
    // into the entry with `ops`).
    void AppendCallback(std::type_index key, Engine::Value callback, Engine::DynamicDelegate wrap,
                        const TypedCallbackOps& ops, const void* typed);
    // Cancels the first live callback entry of `key`'s list that `matches` the wanted handler;
    // false when `key` has no list.
    bool CancelCallback(std::type_index key, const void* handler,
                        bool (*matches)(const Engine::Value& callback, const void* handler));
    HandlerList& ListFor(std::type_index key);
    HandlerList* FindList(std::type_index key) const;
    static void LogHandlersNotFound(std::string_view shortName);

    /// Delivers `message` (an instance of class `key`) to the list of `key`.
    void EventRaise(const std::type_info& key, const Engine::Value& message);
    /// The same for a message of exactly class `T` (`boxed` holds it): callback entries are
    /// called straight, handler methods through their wrappers (HandlerList.h).
    template <class T>
    void EventRaise(const T& message, const Engine::Value& boxed);
    /// The warning of a raise of `key` that finds no list, when its class requires handlers.
    static void LogIfHandlersRequired(const std::type_info& key);
    /// The walk of one raise over `list` (HandlerList.h); `call` calls one live entry.
    template <class CallEntry>
    static void RaiseList(HandlerList& list, CallEntry&& call);

    std::unordered_map<std::type_index, std::shared_ptr<HandlerList>> _subscribers;
};

template <class T>
requires std::derived_from<T, GlobalEvent::BaseEvent<T>>
void GlobalEvent::Subscribe(Engine::Delegate<void(const T&)> handler) {
    if (handler.IsEmpty()) {
        throw std::invalid_argument("[Quelmar]: the handler is null");
    }
    Engine::DynamicDelegate wrap([handler](std::span<const Engine::Value> message) {
        handler(*message[0].InstancePointer<T>());
    });
    AppendCallback(typeid(T), Engine::Value::From(handler), std::move(wrap),
                   TypedCallbackOpsFor<T>(), &handler);
}

template <class T>
const GlobalEvent::TypedCallbackOps& GlobalEvent::TypedCallbackOpsFor() {
    using D = Engine::Delegate<void(const T&)>;
    static_assert(sizeof(D) == TYPED_CALLBACK_SIZE && alignof(D) <= alignof(void*));
    static constexpr TypedCallbackOps ops{
        [](void* target, const void* source) noexcept {
            ::new (target) D(*static_cast<const D*>(source));
        },
        [](void* target, void* source) noexcept {
            ::new (target) D(std::move(*static_cast<D*>(source)));
        },
        [](void* handler) noexcept { static_cast<D*>(handler)->~D(); },
    };
    return ops;
}

template <class T>
requires std::derived_from<T, GlobalEvent::BaseEvent<T>>
void GlobalEvent::Unsubscribe(const Engine::Delegate<void(const T&)>& handler) {
    using D = Engine::Delegate<void(const T&)>;
    const bool listed =
        CancelCallback(typeid(T), &handler, [](const Engine::Value& callback, const void* wanted) {
            return callback.Is<D>() && callback.As<D>() == *static_cast<const D*>(wanted);
        });
    if (!listed) {
        LogHandlersNotFound(ShortName(typeid(T)));
    }
}

} // namespace Quelmar
