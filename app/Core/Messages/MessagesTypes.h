#pragma once

#include "app/Core/Messages/MessageFieldTypes.h"
#include "app/Core/Messages/WindowEvent.h"
#include "app/Core/Settings/Setting.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueContainers.h"
#include "engine/time/Stopwatch.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Utility/LibraryNames.h"

#include <string>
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
                  std::string_view library = Quelmar::GAME_LIBRARY_STR) {
    if (registry.Find<E>() == nullptr) {
        registry.Register<E>(library, fullName, describe);
    }
}

/// Registers the message `T` under its `STORED_NAME`, its `BaseEvent<T>` first.
template <class T>
const Engine::TypeInfo& RegisterMessage(Engine::TypeRegistry& registry) {
    return Quelmar::RegisterMessage<T>(registry, Quelmar::GAME_LIBRARY_STR);
}

/// Registers the window message `T`: its `BaseEvent<T>`, its `WindowEvent<T>`, then `T`.
template <class T>
const Engine::TypeInfo& RegisterWindowMessage(Engine::TypeRegistry& registry) {
    Quelmar::GlobalEvent::BaseEvent<T>::Register(registry, T::STORED_NAME.Text);
    GUI::WindowEvent<T>::Register(registry, T::STORED_NAME.Text);
    return registry.Register<T>(Quelmar::GAME_LIBRARY_STR);
}

} // namespace GameApp::Messages

namespace GameApp::Messages::GUI {

template <class T>
const Engine::TypeInfo& WindowEvent<T>::Register(Engine::TypeRegistry& registry,
                                                 std::string_view messageFullName) {
    std::string name = "GameApp.Messages.GUI.WindowEvent`1[[";
    name += messageFullName;
    name += "]]";
    return registry.Register<WindowEvent>(Quelmar::GAME_LIBRARY_STR, name);
}

template <class T>
void WindowEvent<T>::Describe(Engine::TypeBuilder<WindowEvent>& t) {
    t.template Base<Quelmar::GlobalEvent::BaseEvent<T>>().template GenericArguments<T>();
}

} // namespace GameApp::Messages::GUI
