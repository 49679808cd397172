#pragma once

#include "runtime/Events/BaseEvent.h"

#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace GameApp::Messages::Network {

/// Raised by the HTTP client for every request that failed at the connection, at the server or
/// in decoding its content (not for cancelled ones): its URL, response code and error text.
class Error : public Quelmar::GlobalEvent::BaseEvent<Error> {
public:
    Error(std::string url, std::int64_t code, std::string message)
        : Url(std::move(url))
        , Code(code)
        , Message(std::move(message)) {}

    std::string Url;
    std::int64_t Code;
    std::string Message;

    static void Describe(Engine::TypeBuilder<Error>& t) {
        t.Base<Quelmar::GlobalEvent::BaseEvent<Error>>();
        t.Constructor<std::string, std::int64_t, std::string>();
    }
};

} // namespace GameApp::Messages::Network

namespace GameApp {

/// Registers the classes of app/Core/Network that message arrays can name
/// ("GameApp.Messages.Network.Error").
void RegisterNetworkTypes(Engine::TypeRegistry& registry);

} // namespace GameApp
