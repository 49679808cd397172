/*
 * Passes bus messages on to listeners as a type name and JSON fields. Follow picks the classes
 * from the registry, Attach subscribes them on the current bus, and OnMessage converts what
 * arrives and calls the listeners. As long as _bus is alive, every class in _followed is
 * subscribed on it; Follow, Attach and Detach each keep to that rule.
 */
#include "tools/vehicle-game/MessageWatch.h"

#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/GlobalEvent.h"

#include <algorithm>
#include <exception>

namespace Demo {

MessageWatch::MessageWatch(const Engine::TypeRegistry& registry)
    : _registry(registry) {}

MessageWatch::~MessageWatch() {
    // The bus holds callbacks to this object, so they must be gone before it is.
    Detach();
}

std::string MessageWatch::Follow(std::string_view name) {
    // A full stored name in any library, else the first message class of that short name.
    std::vector<const Engine::TypeInfo*> candidates;
    // Full names are collected first and so win over a short name that happens to match.
    for (const std::string& library : _registry.Libraries()) {
        if (const Engine::TypeInfo* type = _registry.Find(library, name)) {
            candidates.push_back(type);
        }
    }
    for (const Engine::TypeInfo* type : _registry.Types()) {
        if (type->Name() == name) {
            candidates.push_back(type);
        }
    }
    for (const Engine::TypeInfo* type : candidates) {
        // A class that has the name but is no bus message is passed over, and the next candidate
        // gets its chance.
        if (!Quelmar::GlobalEvent::IsMessageClass(*type)) {
            continue;
        }
        // Following a class twice gives its name again but adds no second subscription, which
        // would deliver each message twice.
        if (std::find(_followed.begin(), _followed.end(), type) == _followed.end()) {
            _followed.push_back(type);
            if (Quelmar::GlobalEvent* bus = _bus.Get()) {
                bus->Subscribe(type->CppType(), Handler());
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
    // With no bus to be had, or the same one as before, nothing changes, so calling this every
    // frame does not pile up subscriptions.
    if (bus == nullptr || bus == _bus.Get()) {
        return;
    }
    // Must come before _bus is replaced, or an old bus that still lives would keep its callbacks
    // with no way left to remove them.
    Detach();
    _bus = bus;
    for (const Engine::TypeInfo* type : _followed) {
        bus->Subscribe(type->CppType(), Handler());
    }
}

void MessageWatch::Detach() {
    if (Quelmar::GlobalEvent* bus = _bus.Get()) {
        for (const Engine::TypeInfo* type : _followed) {
            // Handler builds a new delegate, so the removal relies on delegates matching by object
            // and method.
            bus->Unsubscribe(type->CppType(), Handler());
        }
    }
    _bus = nullptr;
}

void MessageWatch::OnMessage(const Engine::Value& message) {
    const Engine::TypeInfo* info = _registry.TypeOf(message);
    if (info == nullptr) {
        return;
    }
    nlohmann::ordered_json fields;
    // If writing fails, the listeners are still told of the message, with a JSON null for its
    // fields.
    try {
        fields = Engine::JsonWrite(message.InstancePointer().get(), *info);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[Trace]: the fields of " + info->FullName() +
                                " cannot be written: " + error.what());
    }
    for (const auto& [token, listener] : _listeners) {
        listener(info->FullName(), fields);
    }
}

} // namespace Demo
