#pragma once

#include "app/Core/Messages/MessageFieldTypes.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Events/BaseEvent.h"

#include <string_view>
#include <utility>

namespace Engine {
class TypeInfo;
class TypeRegistry;
} // namespace Engine

namespace GameApp::Messages::GUI {

/// The base of every message that opens a window or screen: the window that handles it keeps
/// both callbacks and its view calls `Opened` once it has finished opening and `Closed` once it
/// has finished closing, each only when set. Every constructor of a window message exists twice,
/// the second time with (opened, closed) appended; the short form leaves both empty.
template <class T>
class WindowEvent : public Quelmar::GlobalEvent::BaseEvent<T> {
public:
    const Callback Opened{};
    const Callback Closed{};

    /// Registers `WindowEvent<T>` for the message stored as `messageFullName`, under
    /// "GameApp.Messages.GUI.WindowEvent`1[[messageFullName]]"; `BaseEvent<T>` comes first.
    /// Defined in MessagesTypes.h, with the registration.
    static const Engine::TypeInfo& Register(Engine::TypeRegistry& registry,
                                            std::string_view messageFullName);

    static void Describe(Engine::TypeBuilder<WindowEvent>& t);

protected:
    WindowEvent() = default;
    WindowEvent(Callback opened, Callback closed)
        : Opened(std::move(opened))
        , Closed(std::move(closed)) {}
};

} // namespace GameApp::Messages::GUI
