#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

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

/// Library name of the demo's own classes in the registry.
inline constexpr const char* DEMO_LIBRARY = "Demo";

void RegisterDemoTypes(Engine::TypeRegistry& registry);

} // namespace Demo
