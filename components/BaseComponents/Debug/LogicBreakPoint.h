#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// A marker where an editor pauses a graph ("Quelmar.Components.LogicBreakPoint"); `Break`
/// does nothing in the running game.
class LogicBreakPoint : public LogicComponent {
public:
    INPUT_POINT<> Break;

    void Constructor() override {
        Break.Handler = Engine::Delegate<void()>([] {});
    }

    static constexpr Engine::StoredName<LogicBreakPoint> STORED_NAME{
        "Quelmar.Components.LogicBreakPoint"};
    static void Describe(Engine::TypeBuilder<LogicBreakPoint>& t);
};

} // namespace Quelmar::Components
