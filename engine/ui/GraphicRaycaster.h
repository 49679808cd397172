#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

/// The pointer hit-testing switch of the root canvas on its object: while the raycaster is
/// disabled, the event system finds no widget of that canvas under a pointer, so nothing there
/// receives pointer events. A root canvas without a raycaster is always tested. The camera it
/// tests through is its canvas's (`Canvas::EventCamera`): a screen-space-camera canvas takes
/// pointers only inside that camera's rectangle.
class GraphicRaycaster : public Behaviour {
public:
    static constexpr StoredName<GraphicRaycaster> STORED_NAME{"Engine.GraphicRaycaster"};
    static void Describe(TypeBuilder<GraphicRaycaster>& t);
};

} // namespace Engine
