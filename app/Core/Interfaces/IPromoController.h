#pragma once

#include "engine/async/Task.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/Value.h"

#include <span>
#include <string>

namespace GameApp {

/// The promotion scheduler: runs at most one promotional tool per place.
class IPromoController {
public:
    virtual ~IPromoController() = default;

    /// [0] the application id text, [1] the "PromotionalSetting" asset, [2] the promotion
    /// server address.
    virtual Engine::Task<> Initialize(std::span<const Engine::Value> args) = 0;
    /// Runs at most one tool for the place `param`; `result` (may be empty) receives true when a
    /// tool was used.
    virtual void Show(const std::string& param, Engine::Delegate<void(bool)> result,
                      Engine::Delegate<void()> start, Engine::Delegate<void()> complete) = 0;
};

} // namespace GameApp
