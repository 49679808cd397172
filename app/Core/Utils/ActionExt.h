#pragma once

#include "engine/reflect/MulticastDelegate.h"

namespace Quelmar::ActionExt {

/// Removes every callback from `list`, for callbacks of any number of arguments; a raise under
/// way still finishes its own list, later raises call nothing. A null list is left alone.
template <class... A>
void Unsubscribe(Engine::MulticastDelegate<void(A...)>* list) {
    if (list != nullptr) {
        list->Clear();
    }
}

template <class... A>
void Unsubscribe(Engine::MulticastDelegate<void(A...)>& list) {
    list.Clear();
}

} // namespace Quelmar::ActionExt
