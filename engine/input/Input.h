#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/PointerListener.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <set>
#include <vector>

namespace Engine {

/// The player's touches, pointer and keys as they stand in the current frame. The player owns
/// one (`Input::Current()` while it lives) and updates it once per frame, before anything reads
/// it; main thread only.
///
/// Tests, scripts and a window inject what the player does: the fingers that are down and
/// where, the mouse position and buttons, the keys held. An injection holds until the next one;
/// a frame reads the last injection made before its input step or inside its input source. The
/// phases, deltas and down/up edges are derived from the previous frame: a new finger began, a
/// finger that moved moved, one that was not injected any more ended (or was cancelled) and is
/// reported once more in that phase.
class Input {
public:
    /// A finger that is down, as injected.
    struct Finger {
        int fingerId = 0;
        /// Screen position in pixels, origin at the bottom left.
        Vector2 position;
    };

    /// The current engine context's input, or null (code that also runs without a player tests for
    /// that).
    static Input* Current();
    static void SetCurrent(Input* input);

    // --- Reading: the current frame ---

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    /// The touches of this frame in report order (fingers held before first, in the order they
    /// began, then new ones in injection order).
    const std::vector<Touch>& Touches() const { return _touches; }
    /// Throws `std::out_of_range` for an index outside [0, TouchCount()).
    const Touch& GetTouch(int index) const;

    /// Whether more than one finger is reported (on by default). Off, only the first finger that
    /// touches is reported until it lifts; fingers down meanwhile stay unreported.
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    Vector2 MousePosition() const { return _mousePosition; }
    /// Mouse buttons: 0 left, 1 right, 2 middle (the keys `Mouse0`..`Mouse2`).
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(KeyCode key) const { return _held.count(key) != 0; }
    /// Whether the key went down (up) in this frame.
    bool GetKeyDown(KeyCode key) const { return GetKey(key) && _heldBefore.count(key) == 0; }
    bool GetKeyUp(KeyCode key) const { return !GetKey(key) && _heldBefore.count(key) != 0; }

    // --- Injection ---

    /// The fingers down from now on (an empty list lifts every finger). A finger id listed twice
    /// keeps its first entry.
    void SetTouches(std::vector<Finger> fingers);
    /// Lifts every finger with the phase `Canceled` instead of `Ended`.
    void CancelTouches();
    void SetMousePosition(Vector2 position) { _mousePosition = position; }
    void SetMouseButton(int button, bool down);
    void SetKey(KeyCode key, bool down);

    // --- The player's frame ---

    /// Starts a frame that lasted `unscaledDeltaTime`: the previous frame's touches become the
    /// base of this one, and this frame's state is derived from the injections so far.
    void Update(float unscaledDeltaTime);
    /// Derives this frame's state again after the input source injected (same base).
    void Refresh();
    /// Sends this frame's pointer changes to `pointers` (the event system): for each touch, a press
    /// when it began, a move when it moved, a release when it ended or was cancelled (pointer id =
    /// finger id); for the mouse, a move of the pointer -1 (and of each held button) when the
    /// position changed, then a press or release of the pointer -1 - button for each button edge.
    /// Call once per frame, after `Refresh`.
    void FeedPointers(PointerListener& pointers);

private:
    void Derive();

    std::vector<Touch> _touches;
    std::vector<Touch> _base;
    std::vector<Finger> _fingers;
    bool _cancel = false;
    bool _cancelApplied = false;
    bool _multiTouch = true;
    float _deltaTime = 0.0f;

    std::set<KeyCode> _requested;
    std::set<KeyCode> _held;
    std::set<KeyCode> _heldBefore;
    Vector2 _mousePosition;
    // Where the pointer listener last saw the mouse (the origin until a position is injected).
    Vector2 _fedMousePosition;
};

} // namespace Engine
