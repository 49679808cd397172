#pragma once

#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace Quelmar {
class GlobalEvent;
} // namespace Quelmar

namespace Demo {

/// Follows chosen message classes of the bus by their registered names and tells its listeners of
/// each message raised, with the message's described fields as JSON. The bus lives in the open
/// scene and forgets its subscriptions when the scene goes, so `Attach` subscribes again on each
/// new bus. Main thread only.
///
/// The bus subscribes callbacks by C++ class only, so a class can be followed when it is in the
/// table of `MessageWatch.cpp`; the table goes once the bus takes callbacks by registered class.
class MessageWatch {
public:
    /// Gets the message class's full stored name and its fields.
    using Listener = std::function<void(const std::string& type, const nlohmann::ordered_json&)>;

    explicit MessageWatch(const Engine::TypeRegistry& registry);
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    /// Starts following the class named `name` (its full stored name or its short name). Gives
    /// its full stored name, or an empty text when no followable class has that name.
    std::string Follow(std::string_view name);
    /// Called with every followed message from now on, in the order the listeners were added;
    /// gives a token for `RemoveListener`. Not from inside a listener.
    int AddListener(Listener listener);
    void RemoveListener(int token);
    /// Subscribes the followed classes on the current bus (the logic controller's, made there
    /// when missing) when it is not the one subscribed last; once per frame.
    void Attach();

    /// Unsubscribes from the bus it attached to (when that is still alive).
    void Detach();

    /// One followable class: how to subscribe a watch to it and back.
    struct Followable {
        std::type_index type;
        void (*subscribe)(Quelmar::GlobalEvent& bus, MessageWatch& watch);
        void (*unsubscribe)(Quelmar::GlobalEvent& bus, MessageWatch& watch);
    };

    /// The bus's callback for a followed class `T` (instantiated for the table's classes).
    template <class T>
    void OnMessage(const T& message);

private:
    void Seen(const std::type_info& type, const void* message);

    const Engine::TypeRegistry& _registry;
    std::vector<const Followable*> _followed;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextToken = 0;
    Engine::Ref<Quelmar::GlobalEvent> _bus;
};

} // namespace Demo
