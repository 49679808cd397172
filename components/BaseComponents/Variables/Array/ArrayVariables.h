#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/Utility/QuelObject.h"

#include <cstdint>
#include <string>

namespace Quelmar::Components {

// The variables of arrays: shared arrays, like lists. "_value" is a JSON array of the element form;
// without it the variable starts null. Assigning another array is a change even when its items
// are equal, assigning the same array is not (changes inside an array are nobody's event).

/// "Quelmar.Components.VariableArrayColor": a shared Color array ("Color []" in the catalogue).
class VariableArrayColor : public Variable<Engine::SharedArray<Engine::Color>> {
public:
    static constexpr Engine::StoredName<VariableArrayColor> STORED_NAME{
        "Quelmar.Components.VariableArrayColor"};
    static void Describe(Engine::TypeBuilder<VariableArrayColor>& t);
};

/// "Quelmar.Components.VariableArrayFloat": a shared float array ("Float []" in the catalogue).
class VariableArrayFloat : public Variable<Engine::SharedArray<float>> {
public:
    static constexpr Engine::StoredName<VariableArrayFloat> STORED_NAME{
        "Quelmar.Components.VariableArrayFloat"};
    static void Describe(Engine::TypeBuilder<VariableArrayFloat>& t);
};

/// "Quelmar.Components.VariableArrayInt": a shared int32_t array ("Int []" in the catalogue).
class VariableArrayInt : public Variable<Engine::SharedArray<std::int32_t>> {
public:
    static constexpr Engine::StoredName<VariableArrayInt> STORED_NAME{
        "Quelmar.Components.VariableArrayInt"};
    static void Describe(Engine::TypeBuilder<VariableArrayInt>& t);
};

/// "Quelmar.Components.VariableArrayString": a shared string array ("String []" in the
/// catalogue).
class VariableArrayString : public Variable<Engine::SharedArray<std::string>> {
public:
    static constexpr Engine::StoredName<VariableArrayString> STORED_NAME{
        "Quelmar.Components.VariableArrayString"};
    static void Describe(Engine::TypeBuilder<VariableArrayString>& t);
};

/// "Quelmar.Components.VariableArrayVector2": a shared Vector2 array ("Vector2 []" in the
/// catalogue).
class VariableArrayVector2 : public Variable<Engine::SharedArray<Engine::Vector2>> {
public:
    static constexpr Engine::StoredName<VariableArrayVector2> STORED_NAME{
        "Quelmar.Components.VariableArrayVector2"};
    static void Describe(Engine::TypeBuilder<VariableArrayVector2>& t);
};

/// "Quelmar.Components.VariableArrayVector3": a shared Vector3 array ("Vector3 []" in the
/// catalogue).
class VariableArrayVector3 : public Variable<Engine::SharedArray<Engine::Vector3>> {
public:
    static constexpr Engine::StoredName<VariableArrayVector3> STORED_NAME{
        "Quelmar.Components.VariableArrayVector3"};
    static void Describe(Engine::TypeBuilder<VariableArrayVector3>& t);
};

/// "Quelmar.Components.VariableArrayVector4": a shared Vector4 array ("Vector4 []" in the
/// catalogue).
class VariableArrayVector4 : public Variable<Engine::SharedArray<Engine::Vector4>> {
public:
    static constexpr Engine::StoredName<VariableArrayVector4> STORED_NAME{
        "Quelmar.Components.VariableArrayVector4"};
    static void Describe(Engine::TypeBuilder<VariableArrayVector4>& t);
};

/// "Quelmar.Components.VariableArrayQuelObject": a shared QuelObject array ("QuelObject []" in
/// the catalogue).
class VariableArrayQuelObject : public Variable<Engine::SharedArray<QuelObject>> {
public:
    static constexpr Engine::StoredName<VariableArrayQuelObject> STORED_NAME{
        "Quelmar.Components.VariableArrayQuelObject"};
    static void Describe(Engine::TypeBuilder<VariableArrayQuelObject>& t);
};

} // namespace Quelmar::Components
