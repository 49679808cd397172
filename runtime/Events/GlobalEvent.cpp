#include "runtime/Events/GlobalEvent.h"

#include "engine/log/Debug.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/Events/HandlerParameter.h"
#include "runtime/Events/ParameterEvent.h"

#include <deque>
#include <optional>

namespace Quelmar {

/// One message class's entries, with the raises of it in progress.
struct GlobalEvent::HandlerList {
    // A deque: entries keep their addresses while handlers append, so a raise calls each in
    // place, without copying its callable.
    std::deque<HandlerParameter> entries;
    // Raises of this list in progress; cancelled entries leave the list only when none is.
    int raising = 0;
    bool hasPassedRemoved = false;
};

namespace {

struct RaiseScope {
    explicit RaiseScope(int& raising)
        : _raising(raising) {
        ++_raising;
    }
    ~RaiseScope() { --_raising; }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

private:
    int& _raising;
};

} // namespace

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
    if (type->Library() != GlobalEvent::LIBRARY || !type->FullName().starts_with(baseEventPrefix) ||
        type->GenericArguments().size() != 1) {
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
            ListFor(*key).entries.emplace_back(target.identity, *method, *target.type, target.self);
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
                                 Engine::DynamicDelegate wrap) {
    ListFor(key).entries.emplace_back(std::move(callback), nullptr, std::move(wrap));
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
            list->entries.clear();
        }
    }
    _subscribers.clear();
}

void GlobalEvent::EventRaise(const std::type_info& key, const Engine::Value& message) {
    auto found = _subscribers.find(key);
    if (found == _subscribers.end()) {
        const Engine::TypeInfo* type = FindType(Registry(), key);
        if (type != nullptr && ParameterEvent::IsRequired(*type)) {
            LogHandlersNotFound(type->Name());
        }
        return;
    }
    // Held here, so a handler that clears or destroys the bus leaves this walk sound; nothing
    // below touches the bus itself.
    const std::shared_ptr<HandlerList> list = found->second;
    const std::size_t end = list->entries.size();
    {
        RaiseScope scope(list->raising);
        // Indices, not iterators: handlers may append (the list grows past `end`) or clear it.
        for (std::size_t i = 0; i < end && i < list->entries.size(); ++i) {
            HandlerParameter& entry = list->entries[i];
            if (entry.IsRemoved()) {
                entry._passedRemoved = true;
                list->hasPassedRemoved = true;
                continue;
            }
            // Called in place: a cancelled entry keeps its callable until it leaves the list,
            // so a handler may cancel its own entry.
            entry._wrapHandler(std::span<const Engine::Value>(&message, 1));
        }
    }
    // Removing while an outer raise of the list walks it would shift its place, so the outermost
    // raise removes what all of them passed. A raise ended by a failing handler removes nothing.
    if (list->raising == 0 && list->hasPassedRemoved) {
        std::erase_if(list->entries,
                      [](const HandlerParameter& entry) { return entry._passedRemoved; });
        list->hasPassedRemoved = false;
    }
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
