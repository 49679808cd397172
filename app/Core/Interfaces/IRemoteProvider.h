#pragma once

#include "engine/reflect/Delegate.h"
#include "engine/reflect/Value.h"
#include "runtime/Utility/IDisposable.h"

#include <span>
#include <string>

namespace GameApp {

/// The remote-configuration service whose values override setting parameters.
class IRemoteProvider : public Quelmar::IDisposable {
public:
    /// Adds a callback raised when fetched values were activated.
    virtual void AddUpdated(Engine::Delegate<void()> callback) = 0;
    /// Removes a callback added before.
    virtual void RemoveUpdated(Engine::Delegate<void()> callback) = 0;
    virtual void Initialize(std::span<const Engine::Value> args) = 0;
    /// The remote value of `name`, or `defaultValue` (whose type says the type wanted).
    virtual Engine::Value GetValue(const std::string& name, const Engine::Value& defaultValue) = 0;
};

} // namespace GameApp
