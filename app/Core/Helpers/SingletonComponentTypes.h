#pragma once

// The description of `SingletonComponent<T>`, apart from its class so that the components'
// headers need no type builder: included by the .cpp that registers a singleton component.

#include "app/Core/Helpers/SingletonComponent.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

template <class T>
void SingletonComponent<T>::Describe(Engine::TypeBuilder<SingletonComponent>& t) {
    t.template Base<LogicComponent>();
}

} // namespace Quelmar
