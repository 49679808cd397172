#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/core/SceneObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/EventTrigger.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <string_view>
#include <vector>

namespace Quelmar::Components {

/// Turns pointer events of the scene object named by `EngineObject` into outputs
/// ("Quelmar.Components.EventTriggerComponent"). The start hook, and `Update` again, give the
/// object one event trigger of this component with one entry per element of `Events`, in list
/// order; each entry executes the output of its event's name (a type without an output, such as
/// `InitializePotentialDrag`, gets an entry that does nothing). Re-initialising reuses the
/// trigger it attached (moved to the new object when the reference changed), so each event
/// fires its entries once. A missing object only warns. Destroying the component removes its
/// trigger.
class EventTriggerComponent : public QuelObjectAbstract<Engine::SceneObject>,
                              public IOutputPointParse {
public:
    INPUT_POINT<> Update;
    OUTPUT_POINT<> PointerEnter;
    OUTPUT_POINT<> PointerExit;
    OUTPUT_POINT<> PointerDown;
    OUTPUT_POINT<> PointerUp;
    OUTPUT_POINT<> PointerClick;
    OUTPUT_POINT<> Drag;
    OUTPUT_POINT<> Drop;
    OUTPUT_POINT<> Scroll;
    OUTPUT_POINT<> UpdateSelected;
    OUTPUT_POINT<> Select;
    OUTPUT_POINT<> Deselect;
    OUTPUT_POINT<> Move;
    OUTPUT_POINT<> BeginDrag;
    OUTPUT_POINT<> EndDrag;
    OUTPUT_POINT<> Submit;
    OUTPUT_POINT<> Cancel;
    std::vector<Engine::EventTriggerType> Events;

    void Constructor() override;
    /// The output of each type of `Events` that has one, once per name.
    OutputPointMap GetOutputPoints() override;
    /// The start hook: attaches or refreshes the trigger.
    void OnStartHook();

    static constexpr Engine::StoredName<EventTriggerComponent> STORED_NAME{
        "Quelmar.Components.EventTriggerComponent"};
    static void Describe(Engine::TypeBuilder<EventTriggerComponent>& t);

protected:
    void OnDestroy() override;

private:
    void Initialize();
    void Attach();
    /// The output of that type, or null.
    OUTPUT_POINT<>* PointOf(Engine::EventTriggerType type);

    Engine::Ref<Engine::EventTrigger> _trigger;
};

} // namespace Quelmar::Components
