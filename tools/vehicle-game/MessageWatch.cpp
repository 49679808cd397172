#include "tools/vehicle-game/MessageWatch.h"

#include "components/BaseComponents/Logic/Messages/LogicMessage.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Events/GlobalEvent.h"

#include <exception>

namespace Demo {

template <class T>
void MessageWatch::OnMessage(const T& message) {
    Seen(typeid(T), &message);
}

namespace {

template <class T>
MessageWatch::Followable FollowableOf() {
    return {typeid(T),
            [](Quelmar::GlobalEvent& bus, MessageWatch& watch) {
                bus.Subscribe<T>(
                    Engine::Delegate<void(const T&)>(&watch, &MessageWatch::OnMessage<T>));
            },
            [](Quelmar::GlobalEvent& bus, MessageWatch& watch) {
                bus.Unsubscribe<T>(
                    Engine::Delegate<void(const T&)>(&watch, &MessageWatch::OnMessage<T>));
            }};
}

// The message classes a watch can follow.
const std::vector<MessageWatch::Followable>& Followables() {
    static const std::vector<MessageWatch::Followable> table{
        FollowableOf<Quelmar::Components::LogicMessage>(),
    };
    return table;
}

} // namespace

MessageWatch::MessageWatch(const Engine::TypeRegistry& registry)
    : _registry(registry) {}

MessageWatch::~MessageWatch() {
    Detach();
}

std::string MessageWatch::Follow(std::string_view name) {
    for (const Followable& followable : Followables()) {
        const Engine::TypeInfo* type = _registry.Find(followable.type);
        if (type == nullptr || (type->FullName() != name && type->Name() != name)) {
            continue;
        }
        bool known = false;
        for (const Followable* followed : _followed) {
            known = known || followed == &followable;
        }
        if (!known) {
            _followed.push_back(&followable);
            if (Quelmar::GlobalEvent* bus = _bus.Get()) {
                followable.subscribe(*bus, *this);
            }
        }
        return type->FullName();
    }
    return {};
}

int MessageWatch::AddListener(Listener listener) {
    _listeners.emplace_back(++_nextToken, std::move(listener));
    return _nextToken;
}

void MessageWatch::RemoveListener(int token) {
    std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
}

void MessageWatch::Attach() {
    if (_followed.empty()) {
        return;
    }
    Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance();
    if (bus == nullptr || bus == _bus.Get()) {
        return;
    }
    Detach();
    _bus = bus;
    for (const Followable* followable : _followed) {
        followable->subscribe(*bus, *this);
    }
}

void MessageWatch::Detach() {
    if (Quelmar::GlobalEvent* bus = _bus.Get()) {
        for (const Followable* followable : _followed) {
            followable->unsubscribe(*bus, *this);
        }
    }
    _bus = nullptr;
}

void MessageWatch::Seen(const std::type_info& type, const void* message) {
    const Engine::TypeInfo* info = _registry.Find(std::type_index(type));
    if (info == nullptr) {
        return;
    }
    nlohmann::ordered_json fields;
    try {
        fields = Engine::JsonWrite(message, *info);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[Trace]: the fields of " + info->FullName() +
                                " cannot be written: " + error.what());
    }
    for (const auto& [token, listener] : _listeners) {
        listener(info->FullName(), fields);
    }
}

} // namespace Demo
