#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/GraphicRaycaster.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Switches pointer hit-testing of the user interface on or off
/// ("Quelmar.Components.EventSystemInputState"). The raycasters are fixed at construction: with
/// `Auto` every raycaster on the active scene objects of the loaded scenes, otherwise the one
/// `RayCaster` refers to. `SetExternal` (its value) or `SetInternal` (`State`) enables or
/// disables each of them, skipping those gone, then executes `Complete`.
class EventSystemInputState : public LogicComponent {
public:
    INPUT_POINT<bool> SetExternal;
    INPUT_POINT<> SetInternal;
    OUTPUT_POINT<> Complete;
    bool State = false;
    bool Auto = true;
    QuelObject RayCaster;

    void Constructor() override;

    static constexpr Engine::StoredName<EventSystemInputState> STORED_NAME{
        "Quelmar.Components.EventSystemInputState"};
    static void Describe(Engine::TypeBuilder<EventSystemInputState>& t);

private:
    void SetExternalHandler(bool state);
    void SetInternalHandler();

    std::vector<Engine::Ref<Engine::GraphicRaycaster>> _raycasters;
};

} // namespace Quelmar::Components
