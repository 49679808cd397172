/*
 * Behaviours that turn, narrate and touch a demo scene and leave time-stamped lines in the log.
 * Those that run per frame compare the clock or their object with what they kept from earlier
 * frames, so a line marks a due moment or a change. Announcer works on a routine instead, which it
 * starts in Start and stops in OnDestroy. Describe publishes a class's fields by name, and
 * RegisterDemoTypes enters the classes in the registry.
 */
#include "tools/vehicle-game/DemoBehaviours.h"

#include "engine/async/RoutineWaits.h"
#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"

namespace Demo {

using Engine::Clock;
using Engine::Debug;
using Engine::Format;

namespace {
// Pads the time to five characters so log lines stay aligned: 2.5 gives "[ 2.50s] ".
std::string Stamp() {
    return Format("[{0,5:0.00}s] ", Clock::Current().Time());
}
} // namespace

void Spinner::Update() {
    // Scaling by the frame's length keeps the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 s frame is a turn of 1.8 degrees.
    GetTransform().Rotate({0.0f, DegreesPerSecond * Clock::Current().DeltaTime(), 0.0f});
    // The small tolerance lets a frame whose summed time falls just short of the whole second
    // still report on it.
    if (Clock::Current().Time() + 1e-6 >= _nextReport) {
        // Stepping from the due time, not from now, keeps reports on whole seconds. After a jump
        // from 0.9 s to 3.2 s the reports due at 1, 2 and 3 come on three successive frames.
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
        // The wait follows the last line too: three lines one second apart are spoken at 0, 1 and
        // 2 s, and the target goes at 3 s. Without lines there is no wait at all.
        co_await Engine::WaitForSeconds(SecondsBetweenLines);
    }
    // Read after the waits, so a target that is unset or already gone by then is skipped.
    if (Engine::SceneObject* target = DestroyWhenDone.Get()) {
        Debug::Log(Stamp() + GetSceneObject().GetName() + ": destroying " + target->GetName());
        Destroy(target);
    }
}

void Announcer::OnDestroy() {
    // The suspended routine still refers to this object's Lines and target, so it must not resume
    // once the component is gone.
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

void TouchScript::Update() {
    Engine::Input* input = Engine::Input::Current();
    // Without an input the step stays as it is, so the touch is put off, not lost.
    if (input == nullptr || _step == Step::Done) {
        return;
    }
    // Tested before the start time, so the touch set in one update is lifted by the next.
    if (_step == Step::Down) {
        input->SetTouches({});
        _step = Step::Done;
    } else if (Clock::Current().Time() + 1e-6 >= TouchAt) {
        input->SetTouches({{0, {X, Y}}});
        _step = Step::Down;
        Debug::Log(Stamp() + Format("[Script]: a finger touches the screen at ({0}, {1})", X, Y));
    }
}

void TouchScript::Describe(Engine::TypeBuilder<TouchScript>& t) {
    t.Field("TouchAt", &TouchScript::TouchAt);
    t.Field("X", &TouchScript::X);
    t.Field("Y", &TouchScript::Y);
}

void HornStand::Awake() {
    auto& source = GetSceneObject().AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    // Clip is read here once; a later change of the field does not reach the source.
    source.SetClip(Clip.Get());
}

void HornStand::Describe(Engine::TypeBuilder<HornStand>& t) {
    t.Field("Clip", &HornStand::Clip);
}

void SignBoard::Awake() {
    // The label the scene authored (graphs refer to it), or one of its own.
    auto* label = GetSceneObject().GetComponent<Engine::Text>();
    if (label == nullptr) {
        label = &GetSceneObject().AddComponent<Engine::Text>();
    }
    label->SetText(Text);
    // Remembering the text and position now keeps the first Update from reporting the sign's own
    // text or taking its starting place for a move.
    _shown = Text;
    _lastPosition = GetTransform().Position();
}

void SignBoard::Update() {
    if (const auto* label = GetSceneObject().GetComponent<Engine::Text>();
        label != nullptr && label->GetText() != _shown) {
        _shown = label->GetText();
        Debug::Log(Stamp() + GetSceneObject().GetName() + " reads \"" + _shown + "\"");
    }
    const Engine::Vector3 position = GetTransform().Position();
    const bool moved = position != _lastPosition;
    // Rest is the first frame without a change after one with a change: x values of 0, 1, 2, 2
    // give one line, on the fourth. The comparison is between neighbouring frames, so even a pause
    // of one frame counts.
    if (_moving && !moved) {
        Debug::Log(Stamp() + Format("{0} comes to rest at ({1:0.0}, {2:0.0}, {3:0.0})",
                                    GetSceneObject().GetName(), position.x, position.y,
                                    position.z));
    }
    _moving = moved;
    _lastPosition = position;
}

void SignBoard::Describe(Engine::TypeBuilder<SignBoard>& t) {
    t.Field("Text", &SignBoard::Text);
}

void RegisterDemoTypes(Engine::TypeRegistry& registry) {
    registry.Register<Spinner>(DEMO_LIBRARY, "Demo.Spinner");
    registry.Register<Announcer>(DEMO_LIBRARY, "Demo.Announcer");
    registry.Register<LifeReporter>(DEMO_LIBRARY, "Demo.LifeReporter");
    registry.Register<TouchScript>(DEMO_LIBRARY, "Demo.TouchScript");
    registry.Register<HornStand>(DEMO_LIBRARY, "Demo.HornStand");
    registry.Register<SignBoard>(DEMO_LIBRARY, "Demo.SignBoard");
}

} // namespace Demo
