#pragma once

#include "engine/reflect/Value.h"

#include <string>

namespace GameApp {

/// Named statistics values. Nothing implements it; the hub's getter yields null.
class IStatistics {
public:
    virtual ~IStatistics() = default;

    virtual void Set(const std::string& id, const Engine::Value& value) = 0;
    virtual Engine::Value Get(const std::string& id) = 0;
};

} // namespace GameApp
