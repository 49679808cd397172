/*
 * Replays a JSON list of steps as finger touches and key presses on a running player.
 * `ReadAutoplay` checks the steps up front and refuses the whole file at the first bad one, so a
 * list it returns holds only complete steps. From construction on, two listeners append bus
 * messages and log lines to `_events`, and `Met` matches conditions against that list from
 * `_cursor` on. `Drive` runs once a frame and takes the step at hand through its phases; `Next`
 * resets the step state and trims the list, while `Fail` ends the run for good.
 */
#include "tools/vehicle-game/Autoplay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/render/PointerRaycast.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "tools/vehicle-game/MessageWatch.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Demo {

namespace {

// The order must match `AutoplayStep::Kind`: `KindName` turns a kind into an index here and `Step`
// turns an index back into a kind, so "drag" at index 2 is `Kind::Drag`.
constexpr std::array<std::string_view, 6> kKindNames{"wait", "tap", "drag", "hold", "rub", "key"};
// How far a rubbing finger swings to each side of the object's centre, in pixels.
constexpr float kRubSwing = 30.0f;

std::string_view KindName(AutoplayStep::Kind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

// Reads one step; a problem is recorded on `view` (paths relative to the step) and `error` may
// name what the view cannot (a bus class that cannot be followed).
struct StepReader {
    MessageWatch& watch;
    std::string error;

    // Takes exactly one known word with a text value. The member callback has no way to return
    // from this method, so `refused` remembers a bad member until the walk is over; an empty
    // object leaves `found` unset and is refused after it.
    std::optional<AutoplayCondition> Condition(const Engine::JsonView& step, std::string_view key) {
        std::optional<Engine::JsonView> object = step.RequireObject(key);
        if (!object) {
            return std::nullopt;
        }
        static constexpr std::array<std::pair<std::string_view, AutoplayCondition::Kind>, 4> kinds{
            {{"message", AutoplayCondition::Kind::Message},
             {"log", AutoplayCondition::Kind::Log},
             {"active", AutoplayCondition::Kind::Active},
             {"interactable", AutoplayCondition::Kind::Interactable}}};
        std::optional<AutoplayCondition> found;
        bool refused = false;
        object->ForEachMember([&](const std::string& name, const Engine::JsonView&) {
            bool known = false;
            for (const auto& [word, kind] : kinds) {
                if (name != word) {
                    continue;
                }
                known = true;
                std::optional<std::string> what = object->Text(name);
                if (!what) {
                    // A second word is refused even when both are valid: {"log": "a", "active":
                    // "b"} does not wait for both.
                    refused = true;
                } else if (found) {
                    object->Problem(name, "a condition names one thing to wait for");
                    refused = true;
                } else {
                    found = AutoplayCondition{kind, *what};
                }
            }
            if (!known) {
                object->Problem(name, "not a condition (message, log, active, interactable)");
                refused = true;
            }
        });
        if (refused) {
            return std::nullopt;
        }
        if (!found) {
            object->Problem("expected one of message, log, active, interactable");
            return std::nullopt;
        }
        if (found->kind == AutoplayCondition::Kind::Message) {
            // Following starts while the file is read, and the name given is replaced by the full
            // one `Follow` returns, as `Met` compares it with the raised type for equality.
            std::string full = watch.Follow(found->what);
            if (full.empty()) {
                error = std::string(key) + ".message: no bus message class \"" + found->what +
                        "\" can be followed";
                return std::nullopt;
            }
            found->what = full;
        }
        return found;
    }

    std::optional<AutoplayTarget> Target(const Engine::JsonView& step, std::string_view key) {
        std::optional<Engine::JsonView> member = step.Member(key);
        if (!member) {
            step.Problem(key, "missing");
            return std::nullopt;
        }
        if (member->IsObject()) {
            std::optional<double> x = member->Number("x");
            std::optional<double> y = member->Number("y");
            if (!x || !y) {
                // A missing coordinate is named here: {"x": 5} reports "y", and an object with
                // neither reports "x".
                if (!member->Has("x") || !member->Has("y")) {
                    member->Problem(member->Has("x") ? "y" : "x", "missing");
                }
                return std::nullopt;
            }
            return AutoplayTarget{{}, {static_cast<float>(*x), static_cast<float>(*y)}};
        }
        std::optional<std::string> path = member->AsText();
        if (!path) {
            return std::nullopt;
        }
        // An empty path is what marks a point in `IsPoint`, so letting "" through would turn a bad
        // path into a touch on the screen.
        if (path->empty()) {
            member->Problem("expected a scene path");
            return std::nullopt;
        }
        return AutoplayTarget{*path, {}};
    }

    // Finds the kind first, then reads that kind's fields, then the timeout, and only then looks
    // for stray fields, so a problem in a needed field is reported ahead of a stray one.
    std::optional<AutoplayStep> Step(const Engine::JsonView& step) {
        if (!step.ExpectObject()) {
            return std::nullopt;
        }
        AutoplayStep result;
        std::optional<std::size_t> kind;
        bool refused = false;
        step.ForEachMember([&](const std::string& name, const Engine::JsonView&) {
            for (std::size_t i = 0; i < kKindNames.size(); ++i) {
                if (name == kKindNames[i]) {
                    if (kind) {
                        step.Problem(name, "a step does one thing");
                        refused = true;
                    }
                    kind = i;
                }
            }
        });
        if (refused) {
            return std::nullopt;
        }
        if (!kind) {
            step.Problem("expected one of wait, tap, drag, hold, rub, key");
            return std::nullopt;
        }
        result.kind = static_cast<AutoplayStep::Kind>(*kind);
        // The cases below add the fields their kind may also carry; a member that is not in this
        // list at the end is refused.
        std::vector<std::string_view> allowed{"timeout", kKindNames[*kind]};
        switch (result.kind) {
        case AutoplayStep::Kind::Wait: {
            std::optional<AutoplayCondition> until = Condition(step, "wait");
            if (!until) {
                return std::nullopt;
            }
            result.until = *until;
            break;
        }
        case AutoplayStep::Kind::Tap: {
            std::optional<AutoplayTarget> target = Target(step, "tap");
            if (!target) {
                return std::nullopt;
            }
            result.target = *target;
            break;
        }
        case AutoplayStep::Kind::Drag: {
            allowed.insert(allowed.end(), {"to", "frames"});
            std::optional<AutoplayTarget> from = Target(step, "drag");
            // The end is read only when the start was good, so `to` being set means both are.
            std::optional<AutoplayTarget> to = from ? Target(step, "to") : std::nullopt;
            if (!to) {
                return std::nullopt;
            }
            result.target = *from;
            result.to = *to;
            if (step.Has("frames")) {
                // With 1 the finger jumps to the end in a single move; 0 would make `Drive` lift
                // it at the start without moving.
                std::optional<std::int64_t> frames = step.Integer("frames", 1, 100000);
                if (!frames) {
                    return std::nullopt;
                }
                result.frames = static_cast<int>(*frames);
            }
            break;
        }
        case AutoplayStep::Kind::Hold:
        case AutoplayStep::Kind::Rub: {
            allowed.push_back("until");
            std::optional<AutoplayTarget> target = Target(step, kKindNames[*kind]);
            std::optional<AutoplayCondition> until =
                target ? Condition(step, "until") : std::nullopt;
            if (!until) {
                return std::nullopt;
            }
            result.target = *target;
            result.until = *until;
            break;
        }
        case AutoplayStep::Kind::Key: {
            std::optional<std::string> key = step.RequireText("key");
            if (!key) {
                return std::nullopt;
            }
            // The name is checked but not stored: `Drive` presses Escape for each step of this
            // kind.
            if (*key != "back") {
                step.Problem("key", "the only key is \"back\"");
                return std::nullopt;
            }
            break;
        }
        }
        if (step.Has("timeout")) {
            std::optional<double> timeout = step.Number("timeout");
            if (!timeout) {
                return std::nullopt;
            }
            // Negated so that a NaN, for which the comparison is false, is refused along with zero
            // and negative numbers.
            if (!(*timeout > 0.0)) {
                step.Problem("timeout", "expected seconds above 0");
                return std::nullopt;
            }
            result.timeout = *timeout;
        }
        step.ForEachMember([&](const std::string& name, const Engine::JsonView&) {
            bool known = false;
            for (std::string_view word : allowed) {
                known = known || name == word;
            }
            if (!known && !refused) {
                step.Problem(name, "not a field of a " + std::string(kKindNames[*kind]) + " step");
                refused = true;
            }
        });
        if (refused) {
            return std::nullopt;
        }
        return result;
    }
};

} // namespace

std::string AutoplayCondition::Describe() const {
    switch (kind) {
    case Kind::Message:
        return "message " + what;
    case Kind::Log:
        return "log line \"" + what + "\"";
    case Kind::Active:
        return what + " to be active";
    case Kind::Interactable:
        return what + " to be interactable";
    }
    return what;
}

std::string AutoplayTarget::Describe() const {
    return IsPoint() ? Engine::Format("({0}, {1})", point.x, point.y) : path;
}

std::optional<std::vector<AutoplayStep>> ReadAutoplay(const std::filesystem::path& file,
                                                      MessageWatch& watch, std::string& error) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json root;
    try {
        root = Engine::JsonParse(text.str());
    } catch (const Engine::JsonError& parse) {
        error = name + ": " + parse.what();
        return std::nullopt;
    }
    std::vector<Engine::JsonProblem> problems;
    Engine::JsonView list(root, problems);
    if (!list.ExpectArray()) {
        error = name + ": expected a list of steps";
        return std::nullopt;
    }
    std::vector<AutoplayStep> steps;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // A fresh list and view for each step keep the paths relative to it: a message reads "step
        // 3: until.log: ...", without the index in the list.
        std::vector<Engine::JsonProblem> stepProblems;
        Engine::JsonView step(list.At(i).Value(), stepProblems);
        StepReader reader{watch, {}};
        std::optional<AutoplayStep> read = reader.Step(step);
        if (!read) {
            std::string why = reader.error;
            if (why.empty() && !stepProblems.empty()) {
                const Engine::JsonProblem& first = stepProblems.front();
                why = (first.Path.empty() ? std::string() : first.Path + ": ") + first.Message;
            }
            error = name + ": step " + std::to_string(i + 1) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(*read));
    }
    return steps;
}

Autoplay::Autoplay(Engine::Player& player, std::vector<AutoplayStep> steps, MessageWatch& watch)
    : _player(player)
    , _watch(watch)
    , _steps(std::move(steps)) {
    // Both listeners hold `this`, so the object cannot be copied and must unregister them in the
    // destructor. They share one list, which keeps messages and log lines in the order they came.
    _watchToken =
        _watch.AddListener([this](const std::string& type, const nlohmann::ordered_json&) {
            _events.push_back({true, type});
        });
    _logToken = Engine::Debug::AddListener([this](const Engine::LogEntry& entry) {
        _events.push_back({false, entry.text});
    });
    // The first step's timeout runs from construction, not from the first `Drive`.
    _stepStart = _player.GetClock().UnscaledTime();
}

Autoplay::~Autoplay() {
    _watch.RemoveListener(_watchToken);
    Engine::Debug::RemoveListener(_logToken);
}

// Looks the object up afresh on each call, as scenes and objects may come and go between frames;
// with the same path in two scenes the first scene wins.
Engine::SceneObject* Autoplay::FindObject(const std::string& path) const {
    const Engine::SceneManager& scenes = _player.GetWorld().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (Engine::Scene* scene = scenes.GetScene(i)) {
            if (Engine::SceneObject* object = scene->FindByPath(path)) {
                return object;
            }
        }
    }
    return nullptr;
}

// Message and log conditions use up events; the other two just look at the present state and can
// be met again and again.
bool Autoplay::Met(const AutoplayCondition& condition) {
    switch (condition.kind) {
    case AutoplayCondition::Kind::Message:
    case AutoplayCondition::Kind::Log: {
        const bool message = condition.kind == AutoplayCondition::Kind::Message;
        for (std::size_t i = _cursor; i < _events.size(); ++i) {
            const Event& event = _events[i];
            if (event.message == message &&
                (message ? event.text == condition.what
                         : event.text.find(condition.what) != std::string::npos)) {
                // The match and everything before it are used up. With events A, B, A and the
                // cursor at 0, waiting for B moves it to 2, so a following wait for A takes the
                // last one.
                _cursor = i + 1;
                return true;
            }
        }
        return false;
    }
    case AutoplayCondition::Kind::Active: {
        const Engine::SceneObject* object = FindObject(condition.what);
        return object != nullptr && object->ActiveInHierarchy();
    }
    case AutoplayCondition::Kind::Interactable: {
        const Engine::SceneObject* object = FindObject(condition.what);
        const auto* widget =
            object != nullptr ? object->GetComponent<Engine::Selectable>() : nullptr;
        return widget != nullptr && widget->IsActiveAndEnabled() && widget->IsInteractable();
    }
    }
    return false;
}

// An empty result can mean two things: the object is absent or inactive and may be tried again
// next frame, or `Fail` has been called. `Drive` tells them apart by `_failure`.
std::optional<Engine::Vector2> Autoplay::Place(const AutoplayTarget& target) {
    if (target.IsPoint()) {
        return target.point;
    }
    const Engine::SceneObject* object = FindObject(target.path);
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const Engine::ScreenPlacement placement = Engine::PlaceOnScreen(*object);
    if (!placement.Placed()) {
        Fail(placement.Describe(target.path));
        return std::nullopt;
    }
    return placement.point;
}

// Replaces the whole touch list: one entry puts down or moves the finger, an empty list lifts it.
void Autoplay::Touch(std::optional<Engine::Vector2> at) {
    if (at) {
        _player.GetInput().SetTouches({{0, *at}});
    } else {
        _player.GetInput().SetTouches({});
    }
}

// Words for the timeout message. Holds and rubs first wait for their object and, once the finger
// is down, for their condition, which `_phase` tells apart.
std::string Autoplay::Waiting() const {
    const AutoplayStep& step = _steps[_step];
    switch (step.kind) {
    case AutoplayStep::Kind::Wait:
        return step.until.Describe();
    case AutoplayStep::Kind::Tap:
        return step.target.Describe() + " to tap";
    case AutoplayStep::Kind::Drag:
        return step.target.Describe() + " and " + step.to.Describe() + " to drag between";
    case AutoplayStep::Kind::Hold:
    case AutoplayStep::Kind::Rub:
        return _phase == 0 ? step.target.Describe() + " to " + std::string(KindName(step.kind))
                           : step.until.Describe();
    case AutoplayStep::Kind::Key:
        return "the back key";
    }
    return {};
}

void Autoplay::Fail(const std::string& why) {
    // The first reason is kept. Past this check `_step` must still point at a step, as its number
    // and kind go into the text.
    if (!_failure.empty()) {
        return;
    }
    _failure = Engine::Format("step {0} ({1}) {2}", _step + 1, KindName(_steps[_step].kind), why);
    Touch(std::nullopt);
}

void Autoplay::Next() {
    const AutoplayStep& step = _steps[_step];
    Engine::Debug::Log(
        Engine::Format("[Autoplay]: step {0} ({1}) done", _step + 1, KindName(step.kind)));
    // What the steps done have used up is no longer looked at.
    _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(_cursor));
    // Positions count from the front of the list, so they start over after the trim: with 5 events
    // and the cursor at 3, two stay and `_stepEvents` becomes 2.
    _cursor = 0;
    ++_step;
    _phase = 0;
    _frame = 0;
    _stepStart = _player.GetClock().UnscaledTime();
    _stepEvents = _events.size();
}

// A step that ends without touching the input lets the loop go on in the same frame, so several
// waits already met pass at once and a tap after them starts right away.
void Autoplay::Drive() {
    while (Running()) {
        const AutoplayStep& step = _steps[_step];
        // Checked before the step acts, so a condition that comes true too late still fails. The
        // small margin absorbs rounding in the times.
        if (_player.GetClock().UnscaledTime() - _stepStart > step.timeout + 1e-9) {
            Fail(Engine::Format("timed out after {0} s waiting for {1}", step.timeout, Waiting()));
            return;
        }
        bool ended = false;
        bool injected = false;
        switch (step.kind) {
        case AutoplayStep::Kind::Wait:
            ended = Met(step.until);
            break;
        case AutoplayStep::Kind::Tap:
            // Down in one frame, up in the next; until the object can be placed the phase stays 0
            // and the search repeats each frame.
            if (_phase == 0) {
                if (std::optional<Engine::Vector2> at = Place(step.target)) {
                    Touch(at);
                    _phase = 1;
                    injected = true;
                }
            } else {
                Touch(std::nullopt);
                ended = injected = true;
            }
            break;
        case AutoplayStep::Kind::Drag:
            if (_phase == 0) {
                // Both ends must be placeable in the same frame and are then fixed, so objects
                // that move later do not bend the path.
                std::optional<Engine::Vector2> from = Place(step.target);
                std::optional<Engine::Vector2> to = from ? Place(step.to) : std::nullopt;
                if (to) {
                    _from = *from;
                    _to = *to;
                    Touch(_from);
                    _phase = 1;
                    injected = true;
                }
            } else if (_frame < step.frames) {
                // With 10 frames the touch passes 0.1, 0.2 and so on up to 1.0 of the way, so it
                // reaches the end before the lift; press, moves and lift take 12 frames.
                ++_frame;
                const float t = static_cast<float>(_frame) / static_cast<float>(step.frames);
                Touch(_from + (_to - _from) * t);
                injected = true;
            } else {
                Touch(std::nullopt);
                ended = injected = true;
            }
            break;
        case AutoplayStep::Kind::Hold:
        case AutoplayStep::Kind::Rub:
            // The condition is first tested in the frame after the press, so a hold whose
            // condition is already met still touches the object for a frame.
            if (_phase == 0) {
                if (std::optional<Engine::Vector2> at = Place(step.target)) {
                    _from = *at;
                    Touch(_from);
                    _phase = 1;
                    injected = true;
                }
            } else if (Met(step.until)) {
                Touch(std::nullopt);
                ended = injected = true;
            } else if (step.kind == AutoplayStep::Kind::Rub) {
                ++_frame;
                // Swings about the point fixed at the press: from x = 200 the finger goes to 230,
                // 170, 230 and so on.
                const float swing = (_frame % 2 == 1 ? kRubSwing : -kRubSwing);
                Touch(_from + Engine::Vector2{swing, 0.0f});
                injected = true;
            } else {
                injected = true;
            }
            break;
        case AutoplayStep::Kind::Key:
            if (_phase == 0) {
                _player.GetInput().SetKey(Engine::KeyCode::Escape, true);
                _phase = 1;
            } else {
                _player.GetInput().SetKey(Engine::KeyCode::Escape, false);
                ended = true;
            }
            injected = true;
            break;
        }
        // `Place` may have failed the run; `Next` must not count such a step as done.
        if (!_failure.empty()) {
            return;
        }
        if (ended) {
            const bool event = step.kind != AutoplayStep::Kind::Tap &&
                               step.kind != AutoplayStep::Kind::Drag &&
                               step.kind != AutoplayStep::Kind::Key;
            // What the touch or key caused counts for the steps after it, what came before not.
            if (!event) {
                // If 4 events stood when a tap began, the cursor moves to 4 and `Next` drops them;
                // those that came during the tap stay for the next step.
                _cursor = std::max(_cursor, _stepEvents);
            }
            Next();
        }
        // The finger or key did something this frame: the next step goes on in the next one.
        if (injected || !ended) {
            return;
        }
    }
}

} // namespace Demo
