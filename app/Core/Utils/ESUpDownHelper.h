#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/PointerEvents.h"

namespace Quelmar {

/// Relays the pointer presses and releases of its scene object to two callbacks (the button
/// animations add it to a button and register their handlers). The event system calls the
/// handlers; a callback that was never registered is skipped.
class ESUpDownHelper : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler {
public:
    /// Replaces both callbacks; an empty one stops relaying that event.
    void RegisterHandlers(Engine::Delegate<void()> downHandler, Engine::Delegate<void()> upHandler);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    static constexpr Engine::StoredName<ESUpDownHelper> STORED_NAME{"Quelmar.ESUpDownHelper"};
    static void Describe(Engine::TypeBuilder<ESUpDownHelper>& t);

private:
    Engine::Delegate<void()> _down;
    Engine::Delegate<void()> _up;
};

} // namespace Quelmar
