#pragma once

#include <algorithm>
#include <vector>

/// Generic list operations (they join the class `Extensions` that also holds the recursive field
/// lookup).
namespace Quelmar::Extensions {

/// Removes the first element equal to `item`, if any, and inserts `item` at index 0: the item ends
/// first also when it was not in the list. `item` may be an element of `list`.
template <class T>
void MoveItemToTop(std::vector<T>& list, const T& item) {
    T moved = item; // `item` may refer into the list, which the erase shifts
    if (auto found = std::find(list.begin(), list.end(), moved); found != list.end()) {
        list.erase(found);
    }
    list.insert(list.begin(), std::move(moved));
}

/// Removes the first element equal to `item`, if any, and appends `item`: the item ends last also
/// when it was not in the list. `item` may be an element of `list`.
template <class T>
void MoveItemToBottom(std::vector<T>& list, const T& item) {
    T moved = item; // `item` may refer into the list, which the erase shifts
    if (auto found = std::find(list.begin(), list.end(), moved); found != list.end()) {
        list.erase(found);
    }
    list.push_back(std::move(moved));
}

} // namespace Quelmar::Extensions
