#include "runtime/Logic/Controller/HookMethodMap.h"

#include "runtime/Logic/Controller/LogicBuilder.h"

#include <algorithm>

namespace Quelmar {

void HookMethodMap::Sort() {
    for (Slot& slot : _slots) {
        std::stable_sort(slot.items.begin(), slot.items.end(), &LogicBuilder::SortingHookMethods);
    }
}

} // namespace Quelmar
