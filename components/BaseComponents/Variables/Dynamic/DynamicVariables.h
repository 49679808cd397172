#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/Variable.h"

#include <memory>

namespace Quelmar::Components {

// The variables of shared containers: no stored form, they start null; assigning another
// container is a change, the same one is not (changes inside a container are nobody's event).

/// "Quelmar.Components.VariableHashtable": a shared shared_ptr<ValueTable> ("Hashtable" in the
/// catalogue).
class VariableHashtable : public Variable<std::shared_ptr<Engine::ValueTable>> {
public:
    static constexpr Engine::StoredName<VariableHashtable> STORED_NAME{
        "Quelmar.Components.VariableHashtable"};
    static void Describe(Engine::TypeBuilder<VariableHashtable>& t);
};

/// "Quelmar.Components.VariableList": a shared shared_ptr<ValueList> ("List" in the catalogue).
class VariableList : public Variable<std::shared_ptr<Engine::ValueList>> {
public:
    static constexpr Engine::StoredName<VariableList> STORED_NAME{
        "Quelmar.Components.VariableList"};
    static void Describe(Engine::TypeBuilder<VariableList>& t);
};

} // namespace Quelmar::Components
