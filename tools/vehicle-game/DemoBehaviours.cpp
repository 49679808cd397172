#include "tools/vehicle-game/DemoBehaviours.h"

#include "engine/async/RoutineWaits.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"

namespace Demo {

using Engine::Clock;
using Engine::Debug;
using Engine::Format;

namespace {
std::string Stamp() {
    return Format("[{0,5:0.00}s] ", Clock::Current().Time());
}
} // namespace

void Spinner::Update() {
    GetTransform().Rotate({0.0f, DegreesPerSecond * Clock::Current().DeltaTime(), 0.0f});
    if (Clock::Current().Time() + 1e-6 >= _nextReport) {
        _nextReport += 1.0;
        Debug::Log(Stamp() + Format("{0} faces {1:0} degrees", GetSceneObject().GetName(),
                                    GetTransform().EulerAngles().y));
    }
}

void Spinner::Describe(Engine::TypeBuilder<Spinner>& t) {
    t.Field("DegreesPerSecond", &Spinner::DegreesPerSecond);
}

void Announcer::Start() {
    StartRoutine(Speak());
}

Engine::Routine Announcer::Speak() {
    for (const std::string& line : Lines) {
        Debug::Log(Stamp() + GetSceneObject().GetName() + ": " + line);
        co_await Engine::WaitForSeconds(SecondsBetweenLines);
    }
    if (Engine::SceneObject* target = DestroyWhenDone.Get()) {
        Debug::Log(Stamp() + GetSceneObject().GetName() + ": destroying " + target->GetName());
        Destroy(target);
    }
}

void Announcer::OnDestroy() {
    StopAllRoutines();
}

void Announcer::Describe(Engine::TypeBuilder<Announcer>& t) {
    t.Field("Lines", &Announcer::Lines);
    t.Field("SecondsBetweenLines", &Announcer::SecondsBetweenLines);
    t.Field("DestroyWhenDone", &Announcer::DestroyWhenDone);
}

void LifeReporter::Awake() {
    Debug::Log(Stamp() + GetSceneObject().GetName() + " wakes");
}
void LifeReporter::Start() {
    Debug::Log(Stamp() + GetSceneObject().GetName() + " starts");
}
void LifeReporter::OnDisable() {
    Debug::Log(Stamp() + GetSceneObject().GetName() + " is disabled");
}
void LifeReporter::OnDestroy() {
    Debug::Log(Stamp() + GetSceneObject().GetName() + " is destroyed");
}
void LifeReporter::Describe(Engine::TypeBuilder<LifeReporter>&) {}

void RegisterDemoTypes(Engine::TypeRegistry& registry) {
    registry.Register<Spinner>(DEMO_LIBRARY, "Demo.Spinner");
    registry.Register<Announcer>(DEMO_LIBRARY, "Demo.Announcer");
    registry.Register<LifeReporter>(DEMO_LIBRARY, "Demo.LifeReporter");
}

} // namespace Demo
