#pragma once

#include "engine/math/Vector2.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Player;
class SceneManager;
class SceneObject;
} // namespace Engine

namespace Demo {

class MessageWatch;

/// What a step waits for: a message of a bus class raised, a log line holding a text, an object
/// active in the hierarchy, a widget that can be operated. Messages and log lines count from where
/// the step before left off, so two lines of one frame satisfy two waits one after the other.
struct AutoplayCondition {
    enum class Kind { Message, Log, Active, Interactable };
    Kind kind = Kind::Log;
    /// The message class's full stored name, the text, or the object's scene path.
    std::string what;

    /// "log line \"...\"", "message ...", "Canvas/Play to be active", ... for a failure line.
    std::string Describe() const;
};

/// Where the finger goes: an object by scene path (where `Engine::PlaceOnScreen` puts it: a
/// widget's centre, a world object through the main camera) or a point on the screen in pixels
/// (origin at the bottom left).
struct AutoplayTarget {
    std::string path;
    Engine::Vector2 point;
    bool IsPoint() const { return path.empty(); }
    std::string Describe() const;
};

/// One step of an autoplay file. Every step ends or fails within `timeout` seconds of game time.
struct AutoplayStep {
    enum class Kind { Wait, Tap, Drag, Hold, Rub, Key };
    Kind kind = Kind::Wait;
    AutoplayCondition until; // wait, hold, rub
    AutoplayTarget target;   // tap, hold, rub, the start of a drag
    AutoplayTarget to;       // the end of a drag
    int frames = 10;         // the frames a drag moves over
    double timeout = 10.0;
};

/// The steps of the autoplay file `file`: a JSON list of step objects, each with exactly one of
///     "wait": CONDITION
///     "tap": TARGET
///     "drag": TARGET, "to": TARGET, "frames": N (default 10)
///     "hold": TARGET, "until": CONDITION
///     "rub": TARGET, "until": CONDITION
///     "key": "back"
/// and an optional "timeout" in seconds (default 10). A CONDITION is an object with one of
/// "message" (a followable bus class), "log" (a text a log line holds), "active" or
/// "interactable" (a scene path); a TARGET is a scene path or {"x": X, "y": Y} in screen pixels.
/// Every bus class named is followed on `watch`. Nothing, with `error` set to one line naming the
/// file, the step (from 1) and the field, when the file cannot be read or a step is refused.
std::optional<std::vector<AutoplayStep>> ReadAutoplay(const std::filesystem::path& file,
                                                      MessageWatch& watch, std::string& error);

/// Plays the steps through injected touches and keys, one step after another, as a child would.
/// `Drive` is the player's input source: each frame it looks at the step at hand and injects what
/// the finger or the key does in that frame. Main thread only; one autoplay per player.
class Autoplay {
public:
    /// `watch` must outlive the autoplay.
    Autoplay(Engine::Player& player, std::vector<AutoplayStep> steps, MessageWatch& watch);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// One frame of input; called at the player's input step.
    void Drive();

    /// Every step ended.
    bool Finished() const { return _step >= _steps.size() && _failure.empty(); }
    /// Why the run failed (the step, its kind and what it waited for), or empty.
    const std::string& Failure() const { return _failure; }
    bool Running() const { return _step < _steps.size() && _failure.empty(); }
    /// The step at hand, counted from 1.
    std::size_t StepNumber() const { return _step + 1; }

private:
    struct Event {
        bool message;
        std::string text;
    };

    bool Met(const AutoplayCondition& condition);
    Engine::SceneObject* FindObject(const std::string& path) const;
    // The target's screen point; nothing while it is not there yet. A world object that cannot be
    // placed (no main camera, behind it, off the screen) fails the step at once.
    std::optional<Engine::Vector2> Place(const AutoplayTarget& target);
    void Touch(std::optional<Engine::Vector2> at);
    void Next();
    // Ends the run with `why` after the step's number and kind; lifts the finger.
    void Fail(const std::string& why);
    std::string Waiting() const;

    Engine::Player& _player;
    MessageWatch& _watch;
    std::vector<AutoplayStep> _steps;
    std::size_t _step = 0;
    int _phase = 0;
    int _frame = 0;
    double _stepStart = 0.0;
    Engine::Vector2 _from;
    Engine::Vector2 _to;
    std::vector<Event> _events;
    std::size_t _cursor = 0;
    // Where the events stood when the step at hand began.
    std::size_t _stepEvents = 0;
    int _logToken = -1;
    int _watchToken = -1;
    std::string _failure;
};

} // namespace Demo
