#pragma once

#include "engine/object/Ref.h"

#include <map>
#include <string>

namespace Engine {
class SceneManager;
class SceneObject;
} // namespace Engine

namespace Demo {

/// The scene path of `object`: the names from its root down, joined by "/".
std::string ScenePath(const Engine::SceneObject& object);

/// Reports what a child would see and hear: each label's text when it first shows and whenever it
/// changes, and each sound as it starts, as one log line each ("[Trace]: label Workshop/Sign reads
/// ...", "[Trace]: sound Workshop/Horn starts Horn"). It looks once per frame, so a text set twice
/// within a frame shows its last words and a sound that starts and stops within a frame is missed.
class UiTrace {
public:
    /// Looks through the open scenes of `scenes`; once per frame, after the frame ran.
    void Look(const Engine::SceneManager& scenes);

private:
    void LookAt(Engine::SceneObject& object);

    // Keyed by component address; the ref tells a gone component from a new one at its address.
    struct Seen {
        Engine::Ref<Engine::Object> component;
        std::string text;
        bool shown = false;
        bool playing = false;
    };
    Seen& Find(Engine::Object& component);

    std::map<const void*, Seen> _seen;
};

} // namespace Demo
