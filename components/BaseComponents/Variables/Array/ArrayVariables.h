#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/Utility/QuelObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quelmar::Components {

// The variables of arrays; "_value" is a JSON array of the element form. Assigning an array with
// the same elements is no change.

/// "Quelmar.Components.VariableArrayColor": a shared vector<Color> ("Color []" in the catalogue).
class VariableArrayColor : public Variable<std::vector<Engine::Color>> {
public:
    static constexpr Engine::StoredName<VariableArrayColor> STORED_NAME{
        "Quelmar.Components.VariableArrayColor"};
    static void Describe(Engine::TypeBuilder<VariableArrayColor>& t);
};

/// "Quelmar.Components.VariableArrayFloat": a shared vector<float> ("Float []" in the catalogue).
class VariableArrayFloat : public Variable<std::vector<float>> {
public:
    static constexpr Engine::StoredName<VariableArrayFloat> STORED_NAME{
        "Quelmar.Components.VariableArrayFloat"};
    static void Describe(Engine::TypeBuilder<VariableArrayFloat>& t);
};

/// "Quelmar.Components.VariableArrayInt": a shared vector<int32_t> ("Int []" in the catalogue).
class VariableArrayInt : public Variable<std::vector<std::int32_t>> {
public:
    static constexpr Engine::StoredName<VariableArrayInt> STORED_NAME{
        "Quelmar.Components.VariableArrayInt"};
    static void Describe(Engine::TypeBuilder<VariableArrayInt>& t);
};

/// "Quelmar.Components.VariableArrayString": a shared vector<string> ("String []" in the
/// catalogue).
class VariableArrayString : public Variable<std::vector<std::string>> {
public:
    static constexpr Engine::StoredName<VariableArrayString> STORED_NAME{
        "Quelmar.Components.VariableArrayString"};
    static void Describe(Engine::TypeBuilder<VariableArrayString>& t);
};

/// "Quelmar.Components.VariableArrayVector2": a shared vector<Vector2> ("Vector2 []" in the
/// catalogue).
class VariableArrayVector2 : public Variable<std::vector<Engine::Vector2>> {
public:
    static constexpr Engine::StoredName<VariableArrayVector2> STORED_NAME{
        "Quelmar.Components.VariableArrayVector2"};
    static void Describe(Engine::TypeBuilder<VariableArrayVector2>& t);
};

/// "Quelmar.Components.VariableArrayVector3": a shared vector<Vector3> ("Vector3 []" in the
/// catalogue).
class VariableArrayVector3 : public Variable<std::vector<Engine::Vector3>> {
public:
    static constexpr Engine::StoredName<VariableArrayVector3> STORED_NAME{
        "Quelmar.Components.VariableArrayVector3"};
    static void Describe(Engine::TypeBuilder<VariableArrayVector3>& t);
};

/// "Quelmar.Components.VariableArrayVector4": a shared vector<Vector4> ("Vector4 []" in the
/// catalogue).
class VariableArrayVector4 : public Variable<std::vector<Engine::Vector4>> {
public:
    static constexpr Engine::StoredName<VariableArrayVector4> STORED_NAME{
        "Quelmar.Components.VariableArrayVector4"};
    static void Describe(Engine::TypeBuilder<VariableArrayVector4>& t);
};

/// "Quelmar.Components.VariableArrayQuelObject": a shared vector<QuelObject> ("QuelObject []" in
/// the catalogue).
class VariableArrayQuelObject : public Variable<std::vector<QuelObject>> {
public:
    static constexpr Engine::StoredName<VariableArrayQuelObject> STORED_NAME{
        "Quelmar.Components.VariableArrayQuelObject"};
    static void Describe(Engine::TypeBuilder<VariableArrayQuelObject>& t);
};

} // namespace Quelmar::Components
