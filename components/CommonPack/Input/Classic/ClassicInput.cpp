/*
 * Reads screen touches and breaks them down for the logic graph. TouchInput sends the current
 * touches through TouchDone on each frame hook while it is switched on; TouchComponent can take
 * such a touch and split it into position, phase and deltas; GetTouchPhase can take the phase and
 * execute the matching output. Constructor binds the input points to their handlers, so it has to
 * run before a value arrives at them.
 */
#include "components/CommonPack/Input/Classic/ClassicInputTypes.h"
#include "components/CommonPack/Input/Classic/GetTouchPhase.h"
#include "components/CommonPack/Input/Classic/InputEventsAbstract.h"
#include "components/CommonPack/Input/Classic/TouchComponent.h"
#include "components/CommonPack/Input/Classic/TouchInput.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/Utility/LibraryNames.h"

#include <algorithm>

namespace Quelmar::Components {

namespace {

// Shared by the three catalogued components, which keeps them in one folder. The two abstract
// bases have no catalogue entry.
constexpr CatalogueFolder CLASSIC_FOLDER{"Quelmar Components/Common Pack/Input/Classic", ""};

} // namespace

// --- InputAbstract, InputEventsAbstract ---

void InputAbstract::Describe(Engine::TypeBuilder<InputAbstract>& t) {
    t.Base<LogicComponent>();
    t.Field("SetState", &InputAbstract::SetState);
    t.Field("currentState", &InputAbstract::currentState);
}

OutputPointMap InputEventsAbstract::GetOutputPoints() {
    OutputPointMap points;
    for (InputEventType type : Events.GetEvents()) {
        switch (type) {
        case InputEventType::Down:
            // The markers are all alike, so the key alone tells which field is meant. It must
            // match the field name given in Describe.
            points.emplace("Down", FieldMarker{});
            break;
        case InputEventType::Up:
            points.emplace("Up", FieldMarker{});
            break;
        case InputEventType::Hold:
            points.emplace("Hold", FieldMarker{});
            break;
        }
    }
    return points;
}

void InputEventsAbstract::Describe(Engine::TypeBuilder<InputEventsAbstract>& t) {
    t.Base<InputAbstract>();
    t.Field("Down", &InputEventsAbstract::Down);
    t.Field("Up", &InputEventsAbstract::Up);
    t.Field("Hold", &InputEventsAbstract::Hold);
    t.Field("Events", &InputEventsAbstract::Events);
}

// --- TouchInput ---

void TouchInput::OnStartHook() {
    // The setting is applied whatever currentState says, since that flag gates only the frame
    // hook.
    if (Engine::Input* input = Engine::Input::Current()) {
        input->SetMultiTouchEnabled(MultiTouch);
    }
}

void TouchInput::OnFrameHook() {
    const Engine::Input* input = Engine::Input::Current();
    // Leaves before the copy below is made, so a frame without touches costs no allocation.
    if (!currentState || input == nullptr || input->TouchCount() == 0) {
        return;
    }
    // A copy: a linked handler may inject touches while this frame's are being sent.
    const std::vector<Engine::Touch> touches = input->Touches();
    const int count = static_cast<int>(touches.size());
    // Zero means no limit; other values are clamped to the number of touches. With 3 touches, a
    // limit of 2 sends 2, a limit of 5 sends 3 and a negative limit sends none.
    const int limit = TouchLimit == 0 ? count : std::clamp(TouchLimit, 0, count);
    // currentState is not read again inside the loop, so a handler that switches the component off
    // still gets the rest of this frame's touches; the change counts from the next frame hook.
    for (int i = 0; i < limit; ++i) {
        TouchDone.Execute(touches[static_cast<std::size_t>(i)]);
    }
}

void TouchInput::Describe(Engine::TypeBuilder<TouchInput>& t) {
    t.Base<InputAbstract>();
    Catalogue(t, CLASSIC_FOLDER, "TouchInput",
              "An component for processing the user interaction with the screen of the mobile "
              "device.\n\nNote: in case of multiple touches, the data for each touch will be "
              "transmitted to the output point in the cycle");
    t.Field("TouchDone", &TouchInput::TouchDone);
    t.Field("SimulateOverMouse", &TouchInput::SimulateOverMouse)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("TouchLimit", &TouchInput::TouchLimit);
    t.Field("MultiTouch", &TouchInput::MultiTouch);
    // The attributes mark which method is the start hook and which is the frame hook, so a new
    // hook method needs its own entry here.
    t.Method("OnStartHook", &TouchInput::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
    t.Method("OnFrameHook", &TouchInput::OnFrameHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::FrameHook));
}

// --- TouchComponent ---

void TouchComponent::Constructor() {
    TouchData.Handler = {this, &TouchComponent::TouchDataHandler};
}

void TouchComponent::TouchDataHandler(const Engine::Touch& touch) {
    // Finger 0 is a real filter; only negative values turn filtering off. With Finger at 1, a
    // touch whose fingerId is 0 is dropped before any output executes.
    if (Finger >= 0 && Finger != touch.fingerId) {
        return;
    }
    Position.Execute(touch.position);
    Phase.Execute(touch.phase);
    DeltaTime.Execute(touch.deltaTime);
    DeltaPosition.Execute(touch.deltaPosition);
}

void TouchComponent::Describe(Engine::TypeBuilder<TouchComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, CLASSIC_FOLDER, "Touch",
              "An component for interpreting data from interaction with the screen of the mobile "
              "device");
    t.Field("TouchData", &TouchComponent::TouchData);
    t.Field("Position", &TouchComponent::Position);
    t.Field("Phase", &TouchComponent::Phase);
    t.Field("DeltaTime", &TouchComponent::DeltaTime);
    t.Field("DeltaPosition", &TouchComponent::DeltaPosition);
    t.Field("Finger", &TouchComponent::Finger);
}

// --- GetTouchPhase ---

void GetTouchPhase::Constructor() {
    Phase.Handler = {this, &GetTouchPhase::PhaseHandler};
}

void GetTouchPhase::PhaseHandler(Engine::TouchPhase phase) {
    // There is no default label, so a compiler with switch warnings on can point out a phase that
    // is added to the enumeration but not handled here.
    switch (phase) {
    case Engine::TouchPhase::Began:
        Began.Execute();
        break;
    case Engine::TouchPhase::Moved:
        Moved.Execute();
        break;
    case Engine::TouchPhase::Stationary:
        Stationary.Execute();
        break;
    case Engine::TouchPhase::Ended:
        Ended.Execute();
        break;
    case Engine::TouchPhase::Canceled:
        Canceled.Execute();
        break;
    }
}

void GetTouchPhase::Describe(Engine::TypeBuilder<GetTouchPhase>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, CLASSIC_FOLDER, "GetTouchPhase",
              "An component used to interpret the events of interaction with the screen of a "
              "mobile device");
    t.Field("Phase", &GetTouchPhase::Phase);
    t.Field("Began", &GetTouchPhase::Began);
    t.Field("Ended", &GetTouchPhase::Ended);
    t.Field("Canceled", &GetTouchPhase::Canceled);
    t.Field("Moved", &GetTouchPhase::Moved);
    t.Field("Stationary", &GetTouchPhase::Stationary);
}

void RegisterClassicInputTypes(Engine::TypeRegistry& registry) {
    // Bases go in before the classes that name them in Describe: InputAbstract comes ahead of
    // InputEventsAbstract and TouchInput.
    registry.Register<InputAbstract>(COMPONENTS_LIBRARY_STR);
    registry.Register<InputEventsAbstract>(COMPONENTS_LIBRARY_STR);
    registry.Register<TouchInput>(COMPONENTS_LIBRARY_STR);
    registry.Register<TouchComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<GetTouchPhase>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
