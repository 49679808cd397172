#pragma once

#include "engine/reflect/Value.h"

#include <span>

namespace GameApp {

/// Local push notifications scheduled by the game itself.
class IInternalPushWrapper {
public:
    virtual ~IInternalPushWrapper() = default;

    /// A notification schedule was handed over in this process.
    virtual bool IsInitialized() const = 0;
    /// [0] the notification title (a localized text), [1] the schedule JSON text, [2] a map from
    /// localization tag to localized text.
    virtual void Initialize(std::span<const Engine::Value> args) = 0;
};

} // namespace GameApp
