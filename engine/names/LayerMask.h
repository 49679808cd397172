#pragma once

#include "engine/names/ContentNames.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// Layer lookups by name against the current content names (`ContentNames::Current()`), as
/// components write them: `LayerMask::NameToLayer("PlayerCar")`, `LayerMask::GetMask({...})`.
struct LayerMask {
    static int NameToLayer(std::string_view name) {
        return ContentNames::Current().NameToLayer(name);
    }
    static std::string LayerToName(int layer) { return ContentNames::Current().LayerToName(layer); }
    static std::int32_t GetMask(std::initializer_list<std::string_view> names) {
        return ContentNames::Current().GetMask(names);
    }
};

} // namespace Engine
