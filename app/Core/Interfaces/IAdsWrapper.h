#pragma once

#include "engine/reflect/Value.h"

#include <span>
#include <string>

namespace GameApp {

/// The advertising service. Operations that take an argument array read its elements by
/// position; outcomes of `Show` and `ShowCrossPromo` arrive as bus messages, never as results.
class IAdsWrapper {
public:
    virtual ~IAdsWrapper() = default;

    /// The ads SDK finished its initialisation successfully.
    virtual bool IsInitialized() const = 0;
    /// The cross-promotion manager finished its initialisation successfully.
    virtual bool CrossPromoInitialized() const = 0;
    /// Every registered ad kind has an ad ready.
    virtual bool IsLoaded() const = 0;
    /// [0] `AdsTypeEnum`: an ad of that kind is ready (false before initialisation).
    virtual bool AdTypeLoaded(std::span<const Engine::Value> args) = 0;
    /// [0] int interstitial interval in seconds, [1] int interstitial delay in seconds, [2] list
    /// of `AdsTypeEnum`, [3] bool location collection, [4] completion action or none.
    virtual void Initialize(std::span<const Engine::Value> args) = 0;
    /// [0] the cross-promotion manager identifier (text).
    virtual void InitializeCrossPromo(std::span<const Engine::Value> args) = 0;
    virtual void ShowTestScreen() = 0;
    virtual void ABTest(const std::string& experiment, int variant) = 0;
    /// [0] `AdsTypeEnum`, [1] placement text or none.
    virtual void Show(std::span<const Engine::Value> args) = 0;
    virtual void ShowCrossPromo(const std::string& campain_id) = 0;
    /// A cross-promotion ad is ready.
    virtual bool CrossPromoReady() = 0;
    /// [0] `AdsTypeEnum`.
    virtual void Hide(std::span<const Engine::Value> args) = 0;
};

} // namespace GameApp
