#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/HandlerList.h"
#include "runtime/Events/MessageConstructor.h"
#include "runtime/Events/MessageConstructorError.h"
#include "runtime/Utility/LibraryNames.h"

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quelmar {

/// The base of every message class: a message class `M` derives from `BaseEvent<M>` (directly, or
/// through a generic base that passes `M` on) and is raised with `M::Call`.
///
///     class Ping : public GlobalEvent::BaseEvent<Ping> {
///     public:
///         Ping(int id, Engine::Delegate<void()> done);
///         Ping(Source source, Engine::Delegate<void()> done);
///         static constexpr Engine::StoredName<Ping> STORED_NAME{"GameApp.Messages.Ping"};
///         static void Describe(Engine::TypeBuilder<Ping>& t); // in a .cpp:
///         //     t.Base<GlobalEvent::BaseEvent<Ping>>();
///         //     t.Constructor<int, Engine::Delegate<void()>>();
///         //     t.Constructor<Source, Engine::Delegate<void()>>();
///     };
///     RegisterMessage<Ping>(registry, GAME_LIBRARY_STR);
///
/// `Describe` lists every public constructor (a C++ default constructor counts without being
/// listed). Messages are made as shared objects; a handler receives `const M&` and may keep what
/// it needs of it. Each `Call` raises on `GlobalEvent::Instance()`; with no bus the message is
/// still built (and its errors thrown) but reaches nobody. Whatever a handler throws reaches the
/// caller of `Call`.
template <class T>
class GlobalEvent::BaseEvent {
public:
    virtual ~BaseEvent() = default;

    /// Raises `message`, keyed by its own class. Throws `std::invalid_argument` for null.
    static void Call(const std::shared_ptr<T>& message) {
        if (message == nullptr) {
            throw std::invalid_argument("[Quelmar]: the message to raise is null");
        }
        if (GlobalEvent* bus = Instance()) {
            const Engine::Value boxed = Engine::Value::From(message);
            if (typeid(*message) == typeid(T)) {
                bus->EventRaise<T>(*message, boxed);
            } else {
                bus->EventRaise(typeid(*message), boxed); // keyed by its own class
            }
        }
    }

    /// Builds a new `T` with the public constructor that `arguments` select (see
    /// `SelectMessageConstructor`) and raises it. Throws `MissingConstructorError` or
    /// `AmbiguousConstructorError`, raising nothing, when no single constructor fits.
    static void Call(std::span<const Engine::Value> arguments) {
        const Engine::TypeInfo* type = FindType(Registry(), typeid(T));
        if (type == nullptr) {
            throw MissingConstructorError("[Quelmar]: the message class " +
                                          Engine::CppTypeName(typeid(T)) + " is not registered");
        }
        Engine::Value message = ConstructMessage(*type, arguments);
        if (GlobalEvent* bus = Instance()) {
            if (message.Is<std::shared_ptr<T>>()) {
                bus->EventRaise<T>(*message.InstancePointer<T>(), message);
            } else {
                bus->EventRaise(typeid(T), message);
            }
        }
    }

    /// Builds a new `T` with its public parameterless constructor and raises it; throws
    /// `MissingConstructorError` when it has none.
    static void Call() { Call(std::span<const Engine::Value>()); }

    /// The argument-array form for C++ callers: each argument is boxed as a `Value` (`nullptr`
    /// as null) and the constructor is chosen by the same rules.
    template <class... A>
    requires(sizeof...(A) > 0 &&
             !(sizeof...(A) == 1 && (std::is_same_v<A, std::nullptr_t> && ...)) &&
             (!std::is_convertible_v<const A&, std::span<const Engine::Value>> &&
              ...)) static void Call(const A&... arguments) {
        const Engine::Value values[] = {ToValue(arguments)...};
        Call(std::span<const Engine::Value>(values));
    }

    /// Registers `BaseEvent<T>` for the message class stored as `messageFullName`, under
    /// "Quelmar.GlobalEvent+BaseEvent`1[[messageFullName]]"; do it before registering `T`.
    static const Engine::TypeInfo& Register(Engine::TypeRegistry& registry,
                                            std::string_view messageFullName) {
        std::string name(BASE_EVENT_PREFIX);
        name += messageFullName;
        name += "]]";
        return registry.Register<BaseEvent>(COMPONENTS_LIBRARY_STR, name);
    }

    // Generic over every message class (the app's included), so the body stays here; it names
    // the builder only through `t`, complete wherever TypeBuilder.h lets `Register` run it.
    static void Describe(Engine::TypeBuilder<BaseEvent>& t) { t.template GenericArguments<T>(); }

protected:
    BaseEvent() = default;
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;

private:
    template <class A>
    static Engine::Value ToValue(const A& argument) {
        if constexpr (std::is_same_v<A, Engine::Value>) {
            return argument;
        } else if constexpr (std::is_same_v<A, std::nullptr_t>) {
            return Engine::Value();
        } else {
            return Engine::Value::From(argument);
        }
    }
};

/// Registers the message class `T` (and its `BaseEvent<T>` first) under `library` and `fullName`.
/// `T`'s `Describe` names `GlobalEvent::BaseEvent<T>` as its base.
template <class T>
const Engine::TypeInfo& RegisterMessage(Engine::TypeRegistry& registry, std::string_view library,
                                        std::string_view fullName) {
    GlobalEvent::BaseEvent<T>::Register(registry, fullName);
    return registry.Register<T>(library, fullName);
}

/// The same under `T`'s own `STORED_NAME`.
template <class T>
const Engine::TypeInfo& RegisterMessage(Engine::TypeRegistry& registry, std::string_view library) {
    static_assert(Engine::detail::HasOwnStoredName<T>,
                  "T needs its own static constexpr Engine::StoredName<T> STORED_NAME");
    return RegisterMessage<T>(registry, library, T::STORED_NAME.Text);
}

} // namespace Quelmar
