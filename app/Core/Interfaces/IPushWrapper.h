#pragma once

#include "engine/reflect/Value.h"

#include <span>

namespace GameApp {

/// An external push-messaging service. Nothing implements it; the hub's getter yields null.
class IPushWrapper {
public:
    virtual ~IPushWrapper() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::span<const Engine::Value> args) = 0;
    virtual void Trigger(std::span<const Engine::Value> args) = 0;
};

} // namespace GameApp
