#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Quelmar {

/// Relays the pointer presses and releases of its scene object to two callbacks (the button
/// animations attach one to their button). A callback never registered is skipped.
class ESUpDownHelper : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler {
public:
    void RegisterHandlers(std::function<void()> downHandler, std::function<void()> upHandler) {
        _down = std::move(downHandler);
        _up = std::move(upHandler);
    }

    void OnPointerDown(Engine::PointerEventData&) override {
        if (_down) {
            _down();
        }
    }
    void OnPointerUp(Engine::PointerEventData&) override {
        if (_up) {
            _up();
        }
    }

private:
    std::function<void()> _down;
    std::function<void()> _up;
};

} // namespace Quelmar
