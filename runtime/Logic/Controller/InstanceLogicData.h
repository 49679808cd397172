#pragma once

#include "runtime/Logic/Controller/HookMethodMap.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/IDisposable.h"

#include <memory>
#include <vector>

namespace Quelmar {

/// One running logic instance: its components (owned, in creation order), its hook methods
/// (one list per kind when made) and its disposable components. Kept by the logic controller.
struct InstanceLogicData {
    InstanceLogicData() { HookMethods.AddEmptyLists(); }

    std::vector<std::unique_ptr<LogicComponent>> ComponentInstances;
    HookMethodMap HookMethods;
    std::vector<IDisposable*> DisposableInstances;
};

} // namespace Quelmar
