#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace GameApp {

class ILogWrapper;

/// Connects the log file service to the engine: its creation starts the log file and keeps its
/// scene object through later scene loads; the quit hook disposes the service (closing and
/// deleting the file) when the service supports disposal.
///
/// It reaches the service through `SetServiceSource` (the hub wires its `LogWrapper` property
/// there); with no source set, or a source that gives null, the hooks do nothing.
class LogHostHelper : public Engine::Behaviour {
public:
    using ServiceSource = std::function<ILogWrapper*()>;

    /// Where the helpers find the log service from now on (empty: nowhere). Main thread only.
    static void SetServiceSource(ServiceSource source) { _serviceSource = std::move(source); }

    void Awake() override;
    void OnApplicationQuit() override;

private:
    static ILogWrapper* Service();

    static inline ServiceSource _serviceSource;
};

} // namespace GameApp
