#pragma once

#include "engine/reflect/ValueContainers.h"
#include "runtime/Utility/NullReferenceError.h"

#include <vector>

namespace Quelmar::Components {

/// The items of the shared array `array`. Throws `NullReferenceError` for a null array (a
/// variable no array was assigned to), as reaching into a missing array did on the original
/// platform. The reference lives as long as someone holds the array: a caller that fires points
/// while it reads keeps its own handle, since a handler may assign the variable another array.
template <class T>
const std::vector<T>& ArrayItems(const Engine::SharedArray<T>& array) {
    if (array == nullptr) {
        throw NullReferenceError("the array is null");
    }
    return *array;
}

} // namespace Quelmar::Components
