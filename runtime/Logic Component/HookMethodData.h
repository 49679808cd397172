#pragma once

#include "engine/reflect/Delegate.h"
#include "runtime/Logic Component/ExecuteOrderAttribute.h"

#include <cstdint>

namespace Quelmar {

/// One registered hook method: its execute order and the method bound to its component, without
/// an argument or, for the pause and focus hooks, taking the bool. Binding happens once, at
/// registration; a call is one bound callback, skipped once the component was destroyed.
struct HookMethodData {
    std::int32_t Order = ExecuteOrderAttribute::DEFAULT_ORDER;
    Engine::Delegate<void()> Method;
    Engine::Delegate<void(bool)> MethodWithParam;

    /// Calls a method without argument.
    void Call() const { Method(); }
    /// Calls a method taking the bool.
    void Call(bool value) const { MethodWithParam(value); }
};

} // namespace Quelmar
