#include "runtime/Logic/Controller/HookMethodMap.h"

#include "runtime/Logic/Controller/LogicBuilder.h"

#include <algorithm>

namespace Quelmar {

void HookMethodMap::Sort() {
    for (Slot& slot : _slots) {
        // Most lists are in order already (one execute order for most methods).
        if (!std::is_sorted(slot.items.begin(), slot.items.end(),
                            &LogicBuilder::SortingHookMethods)) {
            std::stable_sort(slot.items.begin(), slot.items.end(),
                             &LogicBuilder::SortingHookMethods);
        }
    }
}

} // namespace Quelmar
