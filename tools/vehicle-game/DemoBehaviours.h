#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/async/Routine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Demo {

/// Turns its object about the Y axis and reports the heading once per second.
class Spinner : public Engine::Behaviour {
public:
    float DegreesPerSecond = 90.0f;

    void Update() override;
    static void Describe(Engine::TypeBuilder<Spinner>& t);

private:
    double _nextReport = 1.0;
};

/// Speaks its lines one after another on a routine, then destroys its target.
class Announcer : public Engine::Behaviour {
public:
    std::vector<std::string> Lines;
    float SecondsBetweenLines = 1.0f;
    Engine::Ref<Engine::SceneObject> DestroyWhenDone;

    void Start() override;
    void OnDestroy() override;
    static void Describe(Engine::TypeBuilder<Announcer>& t);

private:
    Engine::Routine Speak();
};

/// Reports the hooks of its object's life: woken, started, disabled, destroyed.
class LifeReporter : public Engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Describe(Engine::TypeBuilder<LifeReporter>& t);
};

/// The script of the workshop: at `TouchAt` seconds of scaled time a finger touches the screen
/// at (`X`, `Y`) through the player's input injection, and lifts a frame later.
class TouchScript : public Engine::Behaviour {
public:
    float TouchAt = 2.5f;
    float X = 160.0f;
    float Y = 120.0f;

    void Update() override;
    static void Describe(Engine::TypeBuilder<TouchScript>& t);

private:
    enum class Step { Waiting, Down, Done };
    Step _step = Step::Waiting;
};

/// Gives its object an audio source playing `Clip` (not on awake), so the sound engine finds it
/// under the object's name in the default channel. Made in code: the engine's audio source is
/// not a scene-file type, and the demo needs only the clip.
class HornStand : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioClip> Clip;

    void Awake() override;
    static void Describe(Engine::TypeBuilder<HornStand>& t);
};

/// Sets its object's UI text (the one the scene gave it, else a new one) to `Text`, and reports
/// what the text reads whenever it changes and where the object comes to rest after it moved.
class SignBoard : public Engine::Behaviour {
public:
    std::string Text;

    void Awake() override;
    void Update() override;
    static void Describe(Engine::TypeBuilder<SignBoard>& t);

private:
    std::string _shown;
    Engine::Vector3 _lastPosition;
    bool _moving = false;
};

/// Library name of the demo's own classes in the registry.
inline constexpr const char* DEMO_LIBRARY = "Demo";

void RegisterDemoTypes(Engine::TypeRegistry& registry);

} // namespace Demo
