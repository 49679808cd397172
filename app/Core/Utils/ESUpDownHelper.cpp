/*
 * Forwards pointer events to two stored callbacks, testing each for emptiness first, because an
 * event can arrive before `RegisterHandlers` has run or after it was given an empty callback.
 */
#include "app/Core/Utils/ESUpDownHelper.h"

#include "engine/describe/TypeBuilder.h"

#include <utility>

namespace Quelmar {

void ESUpDownHelper::RegisterHandlers(Engine::Delegate<void()> downHandler,
                                      Engine::Delegate<void()> upHandler) {
    _down = std::move(downHandler);
    _up = std::move(upHandler);
}

void ESUpDownHelper::OnPointerDown(Engine::PointerEventData&) {
    if (!_down.IsEmpty()) {
        _down();
    }
}

void ESUpDownHelper::OnPointerUp(Engine::PointerEventData&) {
    if (!_up.IsEmpty()) {
        _up();
    }
}

void ESUpDownHelper::Describe(Engine::TypeBuilder<ESUpDownHelper>&) {}

} // namespace Quelmar
