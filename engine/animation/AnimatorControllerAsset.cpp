/*
 * Builds an animator controller from JSON text and registers that reader as an asset loader. The
 * sections are read in a fixed order, parameters, clips, states, default state and transitions,
 * because each may name entries of the earlier ones. Reader turns one JSON item at a time into a
 * controller entry, and an item that adds to the shared problem list is left out while reading
 * goes on. Bad items therefore cost only themselves and what refers to them, and the problems are
 * logged together at the end.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

namespace Engine {

namespace {

using ParamType = AnimatorControllerParameterType;

// The member `key` as a float (any JSON number), recording a problem when it is not finite.
std::optional<float> Float(const JsonView& view, std::string_view key) {
    // An empty result covers both an absent number and a refused one; callers then fill in a
    // default, and the problem list tells the two apart.
    std::optional<double> number = view.Number(key);
    if (!number) {
        return std::nullopt;
    }
    // The limits lie just inside the range of float, so the cast below cannot overflow; 1e39 is
    // refused. The negated test catches NaN as well.
    if (!(*number >= -3.0e38 && *number <= 3.0e38)) {
        view.Problem(key, "out of range");
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

// Ties the spelling used in the file to an enum value. The name is a view, so it must point at
// text that outlives the table, as string literals do.
template <class E>
struct Named {
    std::string_view name;
    E value;
};

// Spellings are matched exactly, upper and lower case included.
constexpr Named<ParamType> PARAMETER_TYPES[] = {{"Float", ParamType::Float},
                                                {"Int", ParamType::Int},
                                                {"Bool", ParamType::Bool},
                                                {"Trigger", ParamType::Trigger}};

// The same table drives both the matching and the error text in Choice, so a new mode needs one
// entry here.
constexpr Named<AnimatorConditionMode> CONDITION_MODES[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

// The required text member `key` as one of `names`; otherwise a problem listing them.
template <class E, std::size_t N>
std::optional<E> Choice(const JsonView& view, std::string_view key, const Named<E> (&names)[N]) {
    std::optional<std::string> text = view.RequireText(key);
    if (!text) {
        return std::nullopt;
    }
    for (const Named<E>& named : names) {
        if (named.name == *text) {
            return named.value;
        }
    }
    // The message is built from the table; for parameter types it reads "expected one of Float Int
    // Bool Trigger".
    std::string expected = "expected one of";
    for (const Named<E>& named : names) {
        expected += ' ';
        expected += named.name;
    }
    view.Problem(key, expected);
    return std::nullopt;
}

// Turns single JSON items into controller entries. Both references must outlive the reader, and
// the problem list must be the one the views write to, because each method compares its size
// before and after reading to decide whether its item is kept.
class Reader {
public:
    Reader(AnimatorController& controller, std::vector<JsonProblem>& problems)
        : _controller(controller)
        , _problems(problems) {}

    void Parameter(const JsonView& item) {
        // The count at the start is what separates this item's problems from those of earlier
        // items.
        const std::size_t before = _problems.size();
        if (!item.ExpectObject()) {
            return;
        }
        item.RefuseOtherMembers({"name", "type", "default"});
        AnimatorControllerParameter parameter;
        std::optional<std::string> name = item.RequireText("name");
        std::optional<ParamType> type = Choice(item, "type", PARAMETER_TYPES);
        if (name && _controller.FindParameter(*name) >= 0) {
            item.Problem("name", "a parameter of that name exists already");
        }
        if (name && name->empty()) {
            item.Problem("name", "empty");
        }
        // The default is read only once the type is known, because the type decides which kind of
        // JSON value is expected.
        if (type && item.Has("default")) {
            switch (*type) {
            case ParamType::Float:
                parameter.defaultFloat = Float(item, "default").value_or(0.0f);
                break;
            case ParamType::Int:
                // The bounds given here are those of a 32-bit integer, so that the cast to int
                // fits.
                parameter.defaultInt =
                    static_cast<int>(item.Integer("default", INT32_MIN, INT32_MAX).value_or(0));
                break;
            case ParamType::Bool:
            case ParamType::Trigger:
                parameter.defaultBool = item.Bool("default").value_or(false);
                break;
            }
        }
        // A fallback from `value_or` never hides a bad member, since the recorded problem already
        // rejects the parameter here.
        if (_problems.size() != before || !name || !type) {
            return;
        }
        parameter.name = *name;
        parameter.type = *type;
        // The result can be ignored: empty and repeated names, the reasons for a refusal, were
        // ruled out above.
        _controller.AddParameter(std::move(parameter));
    }

    // The clip is created only after its whole item has been read, so a fault in one event leaves
    // out the entire clip and not just that event.
    void Clip(const JsonView& item) {
        const std::size_t before = _problems.size();
        if (!item.ExpectObject()) {
            return;
        }
        item.RefuseOtherMembers({"name", "length", "frameRate", "loop", "events"});
        std::optional<std::string> name = item.RequireText("name");
        std::optional<float> length = Float(item, "length");
        std::optional<float> frameRate = Float(item, "frameRate");
        std::optional<bool> loop = item.Bool("loop");
        std::vector<AnimationEvent> events;
        if (std::optional<JsonView> list = item.Array("events")) {
            list->ForEach([&](const JsonView& entry) {
                if (!entry.ExpectObject()) {
                    // Leaves only this entry; the remaining events are still read, so their
                    // problems are reported too.
                    return;
                }
                entry.RefuseOtherMembers({"time", "functionName", "stringParameter"});
                AnimationEvent event;
                event.time = Float(entry, "time").value_or(0.0f);
                if (event.time < 0.0f) {
                    entry.Problem("time", "must be 0 or more");
                }
                // The empty fallback lets reading go on to the next member; it reaches a clip only
                // if no problem was recorded.
                event.functionName = entry.RequireText("functionName").value_or("");
                event.stringParameter = entry.Text("stringParameter").value_or("");
                events.push_back(std::move(event));
            });
        }
        if (name && FindClip(*name) >= 0) {
            item.Problem("name", "a clip of that name exists already");
        }
        if (_problems.size() != before || !name) {
            return;
        }
        // Optional members get their defaults here: 1 second long, 60 frames per second, not
        // looping.
        auto clip = std::make_unique<AnimationClip>(
            *name, length.value_or(1.0f), frameRate.value_or(60.0f), loop.value_or(false));
        for (AnimationEvent& event : events) {
            clip->AddEvent(std::move(event));
        }
        // The name list and the controller's clip list must grow together, because a position in
        // one is used as an index into the other.
        _clipNames.push_back(*name);
        _controller.AddOwnedClip(std::move(clip));
    }

    void State(const JsonView& item) {
        const std::size_t before = _problems.size();
        if (!item.ExpectObject()) {
            return;
        }
        item.RefuseOtherMembers({"name", "tag", "clip", "speed"});
        AnimatorState state;
        std::optional<std::string> name = item.RequireText("name");
        state.tag = item.Text("tag").value_or("");
        state.speed = Float(item, "speed").value_or(1.0f);
        if (std::optional<std::string> clip = item.Text("clip")) {
            // Only accepted clips are known here. If clip "Run" was left out for an event time of
            // -1, a state naming "Run" is left out too, and so are the transitions naming that
            // state, each with its own line in the log.
            state.clipIndex = FindClip(*clip);
            if (state.clipIndex < 0) {
                item.Problem("clip", "no clip called '" + *clip + "'");
            }
        }
        // Tested here although AddState tests it again, so that the message carries the item's
        // place in the file.
        if (name && (name->empty() || _controller.FindState(*name) >= 0)) {
            item.Problem("name", "empty, or a state of that name exists already");
        }
        if (_problems.size() != before || !name) {
            return;
        }
        state.name = *name;
        _controller.AddState(std::move(state));
    }

    void Transition(const JsonView& item) {
        const std::size_t before = _problems.size();
        if (!item.ExpectObject()) {
            return;
        }
        item.RefuseOtherMembers(
            {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
        AnimatorTransition transition;
        if (std::optional<std::string> from = item.Text("from")) {
            // Without a "from" member the transition keeps the value AnimatorTransition starts
            // with.
            transition.from = StateIndex(item, "from", *from);
        }
        if (std::optional<std::string> to = item.RequireText("to")) {
            transition.to = StateIndex(item, "to", *to);
        }
        transition.hasExitTime = item.Bool("hasExitTime").value_or(false);
        // The exit time is read and checked even when "hasExitTime" is false, so a negative one
        // still rejects the transition.
        transition.exitTime = Float(item, "exitTime").value_or(1.0f);
        if (transition.exitTime < 0.0f) {
            item.Problem("exitTime", "must be 0 or more");
        }
        transition.canTransitionToSelf = item.Bool("canTransitionToSelf").value_or(false);
        if (std::optional<JsonView> list = item.Array("conditions")) {
            list->ForEach([&](const JsonView& entry) {
                if (!entry.ExpectObject()) {
                    return;
                }
                entry.RefuseOtherMembers({"mode", "parameter", "threshold"});
                AnimatorCondition condition;
                condition.mode =
                    Choice(entry, "mode", CONDITION_MODES).value_or(AnimatorConditionMode::If);
                condition.parameter = entry.RequireText("parameter").value_or("");
                condition.threshold = Float(entry, "threshold").value_or(0.0f);
                // An empty name is not reported at this point. Should one get through,
                // AddTransition refuses it, since no parameter can have an empty name.
                if (!condition.parameter.empty() &&
                    _controller.FindParameter(condition.parameter) < 0) {
                    entry.Problem("parameter", "no parameter called '" + condition.parameter + "'");
                }
                transition.conditions.push_back(std::move(condition));
            });
        }
        if (_problems.size() != before) {
            return;
        }
        // What is left to refuse (a condition that does not fit its parameter's kind) the
        // controller reports itself.
        _controller.AddTransition(std::move(transition));
    }

private:
    // Gives the index of an accepted clip, or -1. It equals the controller's own index because the
    // controller starts without clips and gets them only through Clip.
    int FindClip(std::string_view name) const {
        auto it = std::find(_clipNames.begin(), _clipNames.end(), name);
        return it == _clipNames.end() ? -1
                                      : static_cast<int>(std::distance(_clipNames.begin(), it));
    }

    // The -1 for an unknown name never reaches the controller: the problem recorded here makes
    // Transition drop the item.
    int StateIndex(const JsonView& item, std::string_view key, const std::string& name) {
        const int index = _controller.FindState(name);
        if (index < 0) {
            item.Problem(key, "no state called '" + name + "'");
        }
        return index;
    }

    AnimatorController& _controller;
    std::vector<JsonProblem>& _problems;
    // Names of the accepted clips, in the order of their indices in the controller.
    std::vector<std::string> _clipNames;
};

} // namespace

// Returns null only when the text does not parse or its root is not an object. In other cases the
// caller gets a controller, possibly lacking the items that were refused, so a non-null result
// does not mean that the file had no problems.
std::unique_ptr<AnimatorController> ReadAnimatorControllerAsset(const std::string& name,
                                                                std::string_view text,
                                                                const std::string& file) {
    nlohmann::ordered_json json;
    try {
        json = JsonParse(text);
    } catch (const JsonError& error) {
        Debug::LogError("[Animation]: " + file + ": " + error.what());
        return nullptr;
    }
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    if (!root.ExpectObject()) {
        Debug::LogError("[Animation]: " + file + ": an animator controller is a JSON object");
        return nullptr;
    }
    root.RefuseOtherMembers({"parameters", "clips", "states", "defaultState", "transitions"});
    auto controller = std::make_unique<AnimatorController>(name);
    // The reader and the root view share one problem list, which puts everything into a single
    // report.
    Reader reader(*controller, problems);
    if (std::optional<JsonView> list = root.Array("parameters")) {
        list->ForEach([&](const JsonView& item) { reader.Parameter(item); });
    }
    if (std::optional<JsonView> list = root.Array("clips")) {
        list->ForEach([&](const JsonView& item) { reader.Clip(item); });
    }
    if (std::optional<JsonView> list = root.Array("states")) {
        list->ForEach([&](const JsonView& item) { reader.State(item); });
    }
    // Read after the states so that the name can be found. Without this member, or with an unknown
    // name, the first accepted state stays the default; if the first state in the file was
    // refused, that is the next one accepted.
    if (std::optional<std::string> state = root.Text("defaultState")) {
        if (controller->FindState(*state) < 0) {
            root.Problem("defaultState", "no state called '" + *state + "'");
        } else {
            controller->SetDefaultState(*state);
        }
    }
    if (std::optional<JsonView> list = root.Array("transitions")) {
        list->ForEach([&](const JsonView& item) { reader.Transition(item); });
    }
    // Each line gives the file, the path inside the JSON and the message, so several mistakes can
    // be corrected after one load.
    for (const JsonProblem& problem : problems) {
        Debug::LogError("[Animation]: " + file + ": " + problem.Path + ": " + problem.Message);
    }
    return controller;
}

// Must run before assets of this kind are loaded. The lambda captures nothing, so it depends on no
// object staying alive.
void RegisterAnimationLoaders(AssetLoaders& loaders) {
    loaders.Register("AnimatorController", [](const AssetSource& source) {
        return ReadAnimatorControllerAsset(source.Name(), source.Bytes(), source.File());
    });
}

} // namespace Engine
