#pragma once

#include "engine/reflect/TypeInfo.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Quelmar {

/// Helpers of the logic runtime: the recursive field lookup and two list moves.
struct Extensions {
    /// Removes the first element equal to `item`, if any, and inserts `item` at index 0: the item
    /// ends first also when it was not in the list. `item` may be an element of `list`.
    template <class T>
    static void MoveItemToTop(std::vector<T>& list, const T& item) {
        T moved = item; // `item` may refer into the list, which the erase shifts
        if (auto found = std::find(list.begin(), list.end(), moved); found != list.end()) {
            list.erase(found);
        }
        list.insert(list.begin(), std::move(moved));
    }

    /// Removes the first element equal to `item`, if any, and appends `item`: the item ends last
    /// also when it was not in the list. `item` may be an element of `list`.
    template <class T>
    static void MoveItemToBottom(std::vector<T>& list, const T& item) {
        T moved = item; // `item` may refer into the list, which the erase shifts
        if (auto found = std::find(list.begin(), list.end(), moved); found != list.end()) {
            list.erase(found);
        }
        list.push_back(std::move(moved));
    }

    /// The non-public instance field `name`, looked for from `type`'s base class upwards (not in
    /// `type` itself); null when no base has one, also for a type without a base.
    static const Engine::FieldInfo* GetFieldRecursive(const Engine::TypeInfo& type,
                                                      std::string_view name) {
        return type.FindNonPublicFieldFromBase(name);
    }
};

} // namespace Quelmar
