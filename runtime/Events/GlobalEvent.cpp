/*
 * Keeps one handler list per message class and delivers raised messages to it. Subscribing turns
 * an object's marked methods, or one callback, into entries of the list found under the message's
 * key; raising looks the list up by class and calls the live entries. Cancelling marks an entry
 * instead of erasing it, so a walk in progress keeps its place. Lists are held by shared pointer,
 * which lets a raise outlive the table. The registry supplies the keys for handler methods and
 * run-time subscriptions, so classes must be registered before those are made.
 */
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
    // The template arguments go first, because a "::" inside them would otherwise be taken for the
    // last separator: "Quelmar::Box<App::Item>" becomes "Quelmar::Box" and then "Box".
    name = name.substr(0, name.find('<'));
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

namespace {

// The key of messages of class `type`: the `T` of its topmost registered base, when that is a
// `GlobalEvent::BaseEvent<T>` registration.
std::optional<std::type_index> MessageKeyOf(const Engine::TypeInfo& type,
                                            std::string_view baseEventPrefix) {
    const Engine::TypeInfo* top = &type;
    while (top->Base() != nullptr) {
        top = top->Base();
    }
    // With Ping deriving from BaseEvent<Ping>, the walk ends at BaseEvent<Ping>, whose single
    // generic argument gives Ping. A class derived from Ping ends at the same top, so it gets the
    // key Ping as well.
    if (top->Library() != COMPONENTS_LIBRARY_STR || !top->FullName().starts_with(baseEventPrefix) ||
        top->GenericArguments().size() != 1) {
        return std::nullopt;
    }
    return top->GenericArguments()[0].Cpp;
}

// The message class that `method` handles: it carries the handler marker and takes one parameter
// of a class whose messages have a key.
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
    return MessageKeyOf(*type, baseEventPrefix);
}

using ValueHandler = Engine::Delegate<void(const Engine::Value&)>;

} // namespace

void GlobalEvent::SubscribeObject(const Target& target) {
    if (target.type == nullptr) {
        return;
    }
    for (const Engine::MethodInfo* method : target.type->Methods()) {
        if (std::optional<std::type_index> key = MessageClassOf(*method, BASE_EVENT_PREFIX)) {
            // The method is called on self, while identity is what UnsubscribeObject compares. For
            // a polymorphic object identity is the start of the complete object, so it is the same
            // whichever base pointer was handed in.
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
                // One entry per method and call: an object subscribed twice is still subscribed
                // once after this.
                break;
            }
        }
    }
}

void GlobalEvent::AppendCallback(std::type_index key, Engine::Value callback,
                                 Engine::DynamicDelegate wrap, const TypedCallbackOps& ops,
                                 const void* typed) {
    // Append returns the new entry, which then takes its own copy of the typed delegate, so what
    // typed points at need only live through this call.
    ListFor(key)
        .Append(std::move(callback), nullptr, std::move(wrap))
        .HoldTypedCallback(ops, typed);
}

bool GlobalEvent::IsMessageClass(const Engine::TypeInfo& type) {
    std::optional<std::type_index> key = MessageKeyOf(type, BASE_EVENT_PREFIX);
    // A class derived from another message class fails here: its key is the class named at the
    // top, not itself.
    return key && *key == type.CppType();
}

void GlobalEvent::Subscribe(std::type_index messageClass, ValueHandler handler) {
    if (handler.IsEmpty()) {
        throw std::invalid_argument("[Quelmar]: the handler is null");
    }
    const Engine::TypeInfo* type = Registry().Find(messageClass);
    if (type == nullptr || !IsMessageClass(*type)) {
        // Only the registry knows a readable name of a class held as a `type_index`.
        throw std::invalid_argument(
            "[Quelmar]: " + (type != nullptr ? type->Name() : messageClass.name()) +
            " is not a registered message class");
    }
    // No typed delegate in the entry: a typed raise of the class calls it through the wrapper,
    // as it does handler methods, so the typed path stays as it was.
    Engine::DynamicDelegate wrap(
        [handler](std::span<const Engine::Value> message) { handler(message[0]); });
    // The delegate is kept twice: boxed here, for Unsubscribe to compare, and captured by value in
    // the wrapper, for the raise to call.
    ListFor(messageClass).Append(Engine::Value::From(handler), nullptr, std::move(wrap));
}

void GlobalEvent::Unsubscribe(std::type_index messageClass, const ValueHandler& handler) {
    const bool listed = CancelCallback(
        messageClass, &handler, [](const Engine::Value& callback, const void* wanted) {
            // The type test comes first because the list also holds other kinds of callback, such
            // as typed delegates, which must not be read as a ValueHandler.
            return callback.Is<ValueHandler>() &&
                   callback.As<ValueHandler>() == *static_cast<const ValueHandler*>(wanted);
        });
    if (!listed) {
        const Engine::TypeInfo* type = Registry().Find(messageClass);
        LogHandlersNotFound(type != nullptr ? type->Name() : messageClass.name());
    }
}

bool GlobalEvent::CancelCallback(std::type_index key, const void* handler,
                                 bool (*matches)(const Engine::Value& callback,
                                                 const void* handler)) {
    HandlerList* list = FindList(key);
    if (list == nullptr) {
        return false;
    }
    for (HandlerParameter& entry : list->entries) {
        if (!entry.IsRemoved() && matches(entry.Callback(), handler)) {
            entry.Remove();
            break;
        }
    }
    // True means that the list exists, not that an entry was cancelled; the callers log only when
    // the list is missing.
    return true;
}

GlobalEvent::HandlerList& GlobalEvent::ListFor(std::type_index key) {
    // For a new key operator[] inserts a null pointer, which is filled at once, so HandleDisabled
    // and EventRaise can dereference a list without a check.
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
    // Only a missing list leads to the warning; a list whose entries were all cancelled is walked
    // silently.
    auto found = _subscribers.find(key);
    if (found == _subscribers.end()) {
        LogIfHandlersRequired(key);
        return;
    }
    // Held here, so a handler that clears or destroys the bus leaves this walk sound; nothing
    // below touches the bus itself.
    const std::shared_ptr<HandlerList> list = found->second;
    RaiseList(*list, [&message](HandlerParameter& entry) {
        // The wrapper takes a span of arguments, so the one message is passed as a span of length
        // 1 that points at it without copying.
        entry.Details().wrapHandler(std::span<const Engine::Value>(&message, 1));
    });
}

bool GlobalEvent::ParameterEvent::IsRequired(const Engine::TypeInfo& messageClass) {
    for (const Engine::TypeInfo* type = &messageClass; type != nullptr; type = type->Base()) {
        // The nearest marker wins: a class marked NonRequired under a base marked Required gives
        // false, and the base is not consulted.
        if (const Engine::Value* argument = type->Attributes().Find(NAME)) {
            ParameterEvent marker;
            // A marker with a null argument keeps the requirement that a new ParameterEvent starts
            // with.
            if (!argument->IsNull()) {
                marker.Requirement = argument->As<HandlerRequirementType>();
            }
            return marker.Requirement == HandlerRequirementType::Required;
        }
    }
    return false;
}

} // namespace Quelmar
