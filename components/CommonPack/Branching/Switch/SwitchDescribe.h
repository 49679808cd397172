#pragma once

// The generic `Describe` bodies of the switch templates. Only a .cpp that registers an
// instantiation includes this (with TypeBuilder.h); the class headers stay free of the builder.

#include "components/CommonPack/Branching/Switch/SwitchAbstract.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

template <class T>
void SwitchAbstract<T>::Describe(Engine::TypeBuilder<SwitchAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("ValueToBeChecked", &SwitchAbstract::ValueToBeChecked);
    t.Field("SwitchValues", &SwitchAbstract::SwitchValues);
}

} // namespace Quelmar::Components
