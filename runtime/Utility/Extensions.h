#pragma once

#include "engine/reflect/TypeInfo.h"

#include <string_view>

namespace Quelmar {

/// Reflection helpers of the logic runtime.
struct Extensions {
    /// The non-public instance field `name`, looked for from `type`'s base class upwards (not in
    /// `type` itself); null when no base has one, also for a type without a base.
    static const Engine::FieldInfo* GetFieldRecursive(const Engine::TypeInfo& type,
                                                      std::string_view name) {
        return type.FindNonPublicFieldFromBase(name);
    }
};

} // namespace Quelmar
