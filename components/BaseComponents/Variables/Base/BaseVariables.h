#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/Utility/QuelObject.h"

#include <cstdint>
#include <string>

namespace Quelmar::Components {

// The variables of single values. Their one stored parameter is "_value": true/false, numbers,
// a text, {"r","g","b","a"}, {"x","y"(,"z"(,"w"))}, a curve's key list (engine/math/README.md)
// or {"_id"}.

/// "Quelmar.Components.VariableBool": a shared bool ("Bool" in the catalogue).
class VariableBool : public Variable<bool> {
public:
    static constexpr Engine::StoredName<VariableBool> STORED_NAME{
        "Quelmar.Components.VariableBool"};
    static void Describe(Engine::TypeBuilder<VariableBool>& t);
};

/// "Quelmar.Components.VariableInt": a shared int32_t ("Int" in the catalogue).
class VariableInt : public Variable<std::int32_t> {
public:
    static constexpr Engine::StoredName<VariableInt> STORED_NAME{"Quelmar.Components.VariableInt"};
    static void Describe(Engine::TypeBuilder<VariableInt>& t);
};

/// "Quelmar.Components.VariableFloat": a shared float ("Float" in the catalogue).
class VariableFloat : public Variable<float> {
public:
    static constexpr Engine::StoredName<VariableFloat> STORED_NAME{
        "Quelmar.Components.VariableFloat"};
    static void Describe(Engine::TypeBuilder<VariableFloat>& t);
};

/// "Quelmar.Components.VariableString": a shared string ("String" in the catalogue).
class VariableString : public Variable<std::string> {
public:
    static constexpr Engine::StoredName<VariableString> STORED_NAME{
        "Quelmar.Components.VariableString"};
    static void Describe(Engine::TypeBuilder<VariableString>& t);
};

/// "Quelmar.Components.VariableColor": a shared Color ("Color" in the catalogue).
class VariableColor : public Variable<Engine::Color> {
public:
    static constexpr Engine::StoredName<VariableColor> STORED_NAME{
        "Quelmar.Components.VariableColor"};
    static void Describe(Engine::TypeBuilder<VariableColor>& t);
};

/// "Quelmar.Components.VariableVector2": a shared Vector2 ("Vector2" in the catalogue).
class VariableVector2 : public Variable<Engine::Vector2> {
public:
    static constexpr Engine::StoredName<VariableVector2> STORED_NAME{
        "Quelmar.Components.VariableVector2"};
    static void Describe(Engine::TypeBuilder<VariableVector2>& t);
};

/// "Quelmar.Components.VariableVector3": a shared Vector3 ("Vector3" in the catalogue).
class VariableVector3 : public Variable<Engine::Vector3> {
public:
    static constexpr Engine::StoredName<VariableVector3> STORED_NAME{
        "Quelmar.Components.VariableVector3"};
    static void Describe(Engine::TypeBuilder<VariableVector3>& t);
};

/// "Quelmar.Components.VariableVector4": a shared Vector4 ("Vector4" in the catalogue).
class VariableVector4 : public Variable<Engine::Vector4> {
public:
    static constexpr Engine::StoredName<VariableVector4> STORED_NAME{
        "Quelmar.Components.VariableVector4"};
    static void Describe(Engine::TypeBuilder<VariableVector4>& t);
};

/// "Quelmar.Components.VariableAnimationCurve": a shared AnimationCurve ("AnimationCurve" in the
/// catalogue).
class VariableAnimationCurve : public Variable<Engine::AnimationCurve> {
public:
    static constexpr Engine::StoredName<VariableAnimationCurve> STORED_NAME{
        "Quelmar.Components.VariableAnimationCurve"};
    static void Describe(Engine::TypeBuilder<VariableAnimationCurve>& t);
};

/// "Quelmar.Components.VariableQuelObject": a shared QuelObject ("QuelObject" in the catalogue).
class VariableQuelObject : public Variable<QuelObject> {
public:
    static constexpr Engine::StoredName<VariableQuelObject> STORED_NAME{
        "Quelmar.Components.VariableQuelObject"};
    static void Describe(Engine::TypeBuilder<VariableQuelObject>& t);
};

} // namespace Quelmar::Components
