#pragma once

#include "app/Core/Messages/MessageFieldTypes.h"
#include "app/Core/Messages/WindowEvent.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"

#include <string_view>

namespace GameApp::Messages {

/// Registers the whole catalogue: the enumerations its messages carry, then the application,
/// game and analytics messages, so that graphs and argument arrays can build every one of them.
void RegisterMessagesTypes(Engine::TypeRegistry& registry);

// One per table (generated with the table).
void RegisterAppMessagesTypes(Engine::TypeRegistry& registry);
void RegisterGameMessagesTypes(Engine::TypeRegistry& registry);
void RegisterAnalyticsMessagesTypes(Engine::TypeRegistry& registry);

/// Registers the enumeration `E` unless it is registered already: the shared enumerations are
/// used by other folders too, and whichever registers first wins.
template <class E, class D>
void RegisterEnum(Engine::TypeRegistry& registry, std::string_view fullName, D describe,
                  std::string_view library = LIBRARY) {
    if (registry.Find<E>() == nullptr) {
        registry.Register<E>(library, fullName, describe);
    }
}

/// Registers the window message `T`: its `BaseEvent<T>`, its `WindowEvent<T>`, then `T`.
template <class T>
const Engine::TypeInfo& RegisterWindowMessage(Engine::TypeRegistry& registry,
                                              std::string_view library, std::string_view fullName) {
    Quelmar::GlobalEvent::BaseEvent<T>::Register(registry, fullName);
    GUI::WindowEvent<T>::Register(registry, fullName);
    return registry.Register<T>(library, fullName);
}

} // namespace GameApp::Messages
