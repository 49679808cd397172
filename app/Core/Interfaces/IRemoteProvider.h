#pragma once

#include "engine/reflect/Delegate.h"
#include "engine/reflect/Value.h"
#include "runtime/Utility/IDisposable.h"

#include <span>
#include <string>

namespace GameApp {

/// The remote-configuration service whose values override setting parameters, as the hub hands
/// it out: started once with an argument array, announcing each fetch completion through
/// `Updated`, and answering typed reads by name. `Dispose` empties `Updated` and stops listening
/// to the service.
class IRemoteProvider : public Quelmar::IDisposable {
public:
    /// Starts the service; the arguments depend on the implementation.
    virtual void Initialize(std::span<const Engine::Value> arguments) = 0;
    /// Adds a callback called after every fetch completion, failed ones included.
    virtual void AddUpdated(const Engine::Delegate<void()>& callback) = 0;
    /// Removes the most recently added equal callback.
    virtual void RemoveUpdated(const Engine::Delegate<void()>& callback) = 0;
    /// The remote value of `name` of the default's type, or `defaultValue` when there is none.
    virtual Engine::Value GetValue(const std::string& name, const Engine::Value& defaultValue) = 0;
};

} // namespace GameApp
