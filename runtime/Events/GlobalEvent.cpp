#include "runtime/Events/GlobalEvent.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/Events/HandlerList.h"
#include "runtime/Events/HandlerParameter.h"
#include "runtime/Events/ParameterEvent.h"
#include "runtime/Utility/LibraryNames.h"

#include <deque>
#include <optional>

namespace Quelmar {

void GlobalEvent::OnDisable() {
    HandleDisabled();
}

void GlobalEvent::Describe(Engine::TypeBuilder<GlobalEvent>&) {}

const Engine::TypeRegistry& GlobalEvent::Registry() {
    return Engine::TypeRegistry::Global();
}

const Engine::TypeInfo* GlobalEvent::FindType(const Engine::TypeRegistry& registry,
                                              const std::type_info& type) {
    return registry.Find(std::type_index(type));
}

std::string GlobalEvent::ShortName(const std::type_info& type) {
    if (const Engine::TypeInfo* registered = FindType(Registry(), type)) {
        return registered->Name();
    }
    std::string name = Engine::CppTypeName(type);
    name = name.substr(0, name.find('<'));
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

namespace {

// The message class that `method` handles: it carries the handler marker and takes one parameter
// whose class's topmost registered base is `GlobalEvent::BaseEvent<T>`, which makes `T` the key.
std::optional<std::type_index> MessageClassOf(const Engine::MethodInfo& method,
                                              std::string_view baseEventPrefix) {
    if (!method.Attributes().Has(GlobalEvent::HandlerEvent::NAME) ||
        method.Parameters().size() != 1) {
        return std::nullopt;
    }
    const Engine::TypeInfo* type = method.Parameters()[0].Info;
    if (type == nullptr) {
        return std::nullopt;
    }
    while (type->Base() != nullptr) {
        type = type->Base();
    }
    if (type->Library() != COMPONENTS_LIBRARY_STR ||
        !type->FullName().starts_with(baseEventPrefix) || type->GenericArguments().size() != 1) {
        return std::nullopt;
    }
    return type->GenericArguments()[0].Cpp;
}

} // namespace

void GlobalEvent::SubscribeObject(const Target& target) {
    if (target.type == nullptr) {
        return;
    }
    for (const Engine::MethodInfo* method : target.type->Methods()) {
        if (std::optional<std::type_index> key = MessageClassOf(*method, BASE_EVENT_PREFIX)) {
            ListFor(*key).Append(target.identity, *method, *target.type, target.self);
        }
    }
}

void GlobalEvent::UnsubscribeObject(const Target& target) {
    if (target.type == nullptr) {
        return;
    }
    for (const Engine::MethodInfo* method : target.type->Methods()) {
        std::optional<std::type_index> key = MessageClassOf(*method, BASE_EVENT_PREFIX);
        if (!key) {
            continue;
        }
        HandlerList* list = FindList(*key);
        if (list == nullptr) {
            continue;
        }
        for (HandlerParameter& entry : list->entries) {
            if (!entry.IsRemoved() && entry.Method() == method &&
                entry.Container() == target.identity) {
                entry.Remove();
                break;
            }
        }
    }
}

void GlobalEvent::AppendCallback(std::type_index key, Engine::Value callback,
                                 Engine::DynamicDelegate wrap, const TypedCallbackOps& ops,
                                 const void* typed) {
    ListFor(key)
        .Append(std::move(callback), nullptr, std::move(wrap))
        .HoldTypedCallback(ops, typed);
}

void GlobalEvent::CancelCallback(const std::type_info& key, const void* handler,
                                 bool (*matches)(const Engine::Value& callback,
                                                 const void* handler)) {
    HandlerList* list = FindList(key);
    if (list == nullptr) {
        LogHandlersNotFound(ShortName(key));
        return;
    }
    for (HandlerParameter& entry : list->entries) {
        if (!entry.IsRemoved() && matches(entry.Callback(), handler)) {
            entry.Remove();
            return;
        }
    }
}

GlobalEvent::HandlerList& GlobalEvent::ListFor(std::type_index key) {
    std::shared_ptr<HandlerList>& list = _subscribers[key];
    if (list == nullptr) {
        list = std::make_shared<HandlerList>();
    }
    return *list;
}

GlobalEvent::HandlerList* GlobalEvent::FindList(std::type_index key) const {
    auto found = _subscribers.find(key);
    return found != _subscribers.end() ? found->second.get() : nullptr;
}

const std::deque<GlobalEvent::HandlerParameter>*
GlobalEvent::FindHandlers(std::type_index messageClass) const {
    HandlerList* list = FindList(messageClass);
    return list != nullptr ? &list->entries : nullptr;
}

void GlobalEvent::LogHandlersNotFound(std::string_view shortName) {
    Engine::Debug::LogWarning(Engine::Format("[Quelmar]: handlers for [{0}] not found", shortName));
}

void GlobalEvent::HandleDisabled() {
    for (auto& [messageClass, list] : _subscribers) {
        if (list->raising > 0) {
            // A raise is calling into this list: cancel the entries, which it then skips; the
            // list goes with the last raise that holds it.
            for (HandlerParameter& entry : list->entries) {
                entry.Remove();
            }
        } else {
            list->Clear();
        }
    }
    _subscribers.clear();
}

void GlobalEvent::LogIfHandlersRequired(const std::type_info& key) {
    const Engine::TypeInfo* type = FindType(Registry(), key);
    if (type != nullptr && ParameterEvent::IsRequired(*type)) {
        LogHandlersNotFound(type->Name());
    }
}

void GlobalEvent::EventRaise(const std::type_info& key, const Engine::Value& message) {
    auto found = _subscribers.find(key);
    if (found == _subscribers.end()) {
        LogIfHandlersRequired(key);
        return;
    }
    // Held here, so a handler that clears or destroys the bus leaves this walk sound; nothing
    // below touches the bus itself.
    const std::shared_ptr<HandlerList> list = found->second;
    RaiseList(*list, [&message](HandlerParameter& entry) {
        entry.Details().wrapHandler(std::span<const Engine::Value>(&message, 1));
    });
}

bool GlobalEvent::ParameterEvent::IsRequired(const Engine::TypeInfo& messageClass) {
    for (const Engine::TypeInfo* type = &messageClass; type != nullptr; type = type->Base()) {
        if (const Engine::Value* argument = type->Attributes().Find(NAME)) {
            ParameterEvent marker;
            if (!argument->IsNull()) {
                marker.Requirement = argument->As<HandlerRequirementType>();
            }
            return marker.Requirement == HandlerRequirementType::Required;
        }
    }
    return false;
}

} // namespace Quelmar
