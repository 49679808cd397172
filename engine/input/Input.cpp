/*
 * Turns injected fingers, keys and mouse state into per-frame touches and edges, then forwards
 * them as pointer events. Injections only change the requested state; Update and Refresh both run
 * Derive, which compares that state with a base that Update alone advances. Refresh can therefore
 * run repeatedly within a frame without losing a Began phase or a key edge. FeedPointers reads the
 * derived result, so it comes last.
 */
#include "engine/input/Input.h"

#include "engine/context/ContextSlots.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

bool ValidButton(int button) {
    return button >= 0 && button <= 2;
}

// Relies on Mouse0, Mouse1 and Mouse2 having consecutive values; callers check the button with
// ValidButton first.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// The result points into the given vector, so it is good only until that vector changes.
const Input::Finger* FindFinger(const std::vector<Input::Finger>& fingers, int id) {
    auto it = std::find_if(fingers.begin(), fingers.end(),
                           [id](const Input::Finger& f) { return f.fingerId == id; });
    return it != fingers.end() ? &*it : nullptr;
}

} // namespace

Input* Input::Current() {
    return ContextSlots::installed.input;
}

void Input::SetCurrent(Input* input) {
    ContextSlots::installed.input = input;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Input::GetTouch: index out of range");
    }
    return _touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && GetKey(MouseKey(button));
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && GetKeyDown(MouseKey(button));
}

bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && GetKeyUp(MouseKey(button));
}

void Input::SetTouches(std::vector<Finger> fingers) {
    _fingers.clear();
    for (const Finger& finger : fingers) {
        if (FindFinger(_fingers, finger.fingerId) == nullptr) {
            _fingers.push_back(finger);
        }
    }
}

void Input::CancelTouches() {
    _fingers.clear();
    // Stays set until the Update after a derivation has used it, so Refresh still reports Canceled
    // in the same frame.
    _cancel = true;
}

void Input::SetMouseButton(int button, bool down) {
    if (ValidButton(button)) {
        SetKey(MouseKey(button), down);
    }
}

void Input::SetKey(KeyCode key, bool down) {
    if (down) {
        _requested.insert(key);
    } else {
        _requested.erase(key);
    }
}

void Input::Update(float unscaledDeltaTime) {
    _deltaTime = unscaledDeltaTime;
    // Fingers that ended last frame were reported once; the rest carry over.
    _base.clear();
    for (const Touch& touch : _touches) {
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            _base.push_back(touch);
        }
    }
    if (_cancelApplied) {
        _cancel = false;
        _cancelApplied = false;
    }
    // Must precede Derive, which overwrites the held keys; the down and up edges compare the two
    // sets.
    _heldBefore = _held;
    Derive();
}

void Input::Refresh() {
    Derive();
}

// Rebuilds the touches from the base and the injected fingers, changing neither, so a second call
// replaces the first result.
void Input::Derive() {
    _touches.clear();
    for (const Touch& held : _base) {
        Touch touch = held;
        touch.deltaTime = _deltaTime;
        if (const Finger* finger = FindFinger(_fingers, held.fingerId)) {
            // A finger held at (10, 20) and now at (13, 20) gets the delta (3, 0) and the phase
            // Moved.
            touch.deltaPosition = finger->position - held.position;
            touch.position = finger->position;
            touch.phase =
                touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        } else {
            // The finger has no new position, so the touch keeps its last one for the release.
            touch.deltaPosition = {};
            touch.phase = _cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        }
        _touches.push_back(touch);
    }
    for (const Finger& finger : _fingers) {
        bool known = std::any_of(_base.begin(), _base.end(),
                                 [&](const Touch& t) { return t.fingerId == finger.fingerId; });
        // Without multi-touch a finger is reported only while no other one is.
        if (known || (!_multiTouch && !_touches.empty())) {
            continue;
        }
        _touches.push_back(Touch{finger.fingerId, finger.position, {}, 0.0f, TouchPhase::Began});
    }
    _cancelApplied = _cancel;
    // A key pressed and released between two derivations is no longer in the requested set, so it
    // leaves no edge.
    _held = _requested;
}

void Input::FeedPointers(PointerListener& pointers) {
    for (const Touch& touch : _touches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            pointers.PointerDown(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            pointers.PointerMove(touch.fingerId, touch.position);
            break;
        case TouchPhase::Ended:
        // The listener gets the same release for both phases and cannot tell a cancelled touch
        // from an ended one.
        case TouchPhase::Canceled:
            pointers.PointerUp(touch.fingerId, touch.position);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    if (_mousePosition != _fedMousePosition) {
        pointers.PointerMove(-1, _mousePosition);
        // The right and middle buttons are pointers of their own while held.
        for (int button = 1; button <= 2; ++button) {
            // A button that went down in this frame is left out, as its press below already
            // carries the new position.
            if (GetMouseButton(button) && !GetMouseButtonDown(button)) {
                pointers.PointerMove(-1 - button, _mousePosition);
            }
        }
        _fedMousePosition = _mousePosition;
    }
    constexpr PointerButton buttons[] = {PointerButton::Left, PointerButton::Right,
                                         PointerButton::Middle};
    // Runs after the moves, so a press lands where the pointer has already arrived. Buttons 0, 1
    // and 2 become pointers -1, -2 and -3, which also index the button table in step.
    for (int button = 0; button <= 2; ++button) {
        if (GetMouseButtonDown(button)) {
            pointers.PointerDown(-1 - button, _mousePosition, buttons[button]);
        } else if (GetMouseButtonUp(button)) {
            pointers.PointerUp(-1 - button, _mousePosition);
        }
    }
}

} // namespace Engine
