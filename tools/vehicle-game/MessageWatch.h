#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class TypeInfo;
class TypeRegistry;
class Value;
} // namespace Engine

namespace Quelmar {
class GlobalEvent;
} // namespace Quelmar

namespace Demo {

/// Follows chosen message classes of the bus by their registered names and tells its listeners of
/// each message raised, with the message's described fields as JSON. The bus lives in the open
/// scene and forgets its subscriptions when the scene goes, so `Attach` subscribes again on each
/// new bus. `registry` is the one the bus reads (the process registry). Main thread only.
class MessageWatch {
public:
    /// Gets the message class's full stored name and its fields.
    using Listener = std::function<void(const std::string& type, const nlohmann::ordered_json&)>;

    explicit MessageWatch(const Engine::TypeRegistry& registry);
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    /// Starts following the message class stored under the full name `name` (in any library),
    /// else the first registered one of that short name ("LogicMessage"). Gives its full name,
    /// or an empty text when no registered message class has the name.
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

private:
    // The bus's callback for every followed class: the boxed message of one of them.
    void OnMessage(const Engine::Value& message);
    Engine::Delegate<void(const Engine::Value&)> Handler() {
        return Engine::Delegate<void(const Engine::Value&)>(this, &MessageWatch::OnMessage);
    }

    const Engine::TypeRegistry& _registry;
    std::vector<const Engine::TypeInfo*> _followed;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextToken = 0;
    Engine::Ref<Quelmar::GlobalEvent> _bus;
};

} // namespace Demo
