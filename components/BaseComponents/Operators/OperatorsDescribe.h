/*
 * Lists for the reflection builder what each operator template exposes: its base class, its type
 * argument and its named fields. Every body runs in the same order, first the base and the
 * argument in one chained call, then a `Field` call per member that ties a text name to a member
 * pointer. The bodies are templates, so one is compiled for a given `T` only where it is
 * instantiated. Working state that a class keeps for itself while running is left out, as with the
 * stored ends of the interpolation.
 */
#pragma once

// The generic `Describe` bodies of the operator templates. Only a .cpp that registers an
// instantiation includes this (with TypeBuilder.h); the class headers stay free of the builder.

#include "components/BaseComponents/Operators/ArrayItemsAbstract.h"
#include "components/BaseComponents/Operators/ArraySamplingAbstract.h"
#include "components/BaseComponents/Operators/CastToTypeAbstract.h"
#include "components/BaseComponents/Operators/ForEachLoopAbstract.h"
#include "components/BaseComponents/Operators/IfConditionAbstract.h"
#include "components/BaseComponents/Operators/IfEqualAbstract.h"
#include "components/BaseComponents/Operators/MathInterpolationAbstract.h"
#include "components/BaseComponents/Operators/MathMinMaxAbstract.h"
#include "components/BaseComponents/Operators/MathMultiplyOperationAbstract.h"
#include "components/BaseComponents/Operators/MathSingleOperationAbstract.h"
#include "components/BaseComponents/Operators/RandomRangeAbstract.h"
#include "components/BaseComponents/Operators/SendAbstract.h"
#include "components/BaseComponents/Operators/SetGetVariableAbstract.h"
#include "components/BaseComponents/Operators/StringToAbstract.h"
#include "components/BaseComponents/Operators/SubscriberVariableAbstract.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

template <class T>
void ArrayItemsAbstract<T>::Describe(Engine::TypeBuilder<ArrayItemsAbstract>& t) {
    // `t` has a type that depends on `T`, so the word `template` is needed before `Base` and
    // `GenericArguments`; without it the compiler reads the `<` as a comparison.
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("GetItem", &ArrayItemsAbstract::GetItem);
    t.Field("ContainsItem", &ArrayItemsAbstract::ContainsItem);
    t.Field("ItemValue", &ArrayItemsAbstract::ItemValue);
    t.Field("ContainsResult", &ArrayItemsAbstract::ContainsResult);
    t.Field("Variable", &ArrayItemsAbstract::Variable);
}

// The text names are independent of the C++ names: renaming a member changes only the pointer, and
// the string has to stay if the field is to keep its registered name.
template <class T>
void ArraySamplingAbstract<T>::Describe(Engine::TypeBuilder<ArraySamplingAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("DoStep", &ArraySamplingAbstract::DoStep);
    t.Field("Reset", &ArraySamplingAbstract::Reset);
    t.Field("ItemValue", &ArraySamplingAbstract::ItemValue);
    t.Field("Complete", &ArraySamplingAbstract::Complete);
    t.Field("Variable", &ArraySamplingAbstract::Variable);
    t.Field("Sampling", &ArraySamplingAbstract::Sampling);
    t.Field("Loop", &ArraySamplingAbstract::Loop);
}

template <class T>
void CastToTypeAbstract<T>::Describe(Engine::TypeBuilder<CastToTypeAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    // The only field described at this level. Pins that a derived class adds have to be listed in
    // that class's own `Describe`.
    t.Field("Value", &CastToTypeAbstract::Value);
}

template <class T>
void ForEachLoopAbstract<T>::Describe(Engine::TypeBuilder<ForEachLoopAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("Do", &ForEachLoopAbstract::Do);
    t.Field("ReturnValue", &ForEachLoopAbstract::ReturnValue);
    t.Field("Complete", &ForEachLoopAbstract::Complete);
    // Named "ArrayVariable" here, while the two array templates above register their link as
    // "Variable"; the names are not interchangeable.
    t.Field("ArrayVariable", &ForEachLoopAbstract::ArrayVariable);
}

// All three input pins are described whatever `HideFlag` says. The flag is read later by
// `GetInputPoints`, which narrows the inputs offered for linking, so the set of described fields
// is the same for every instance.
template <class T>
void IfConditionAbstract<T>::Describe(Engine::TypeBuilder<IfConditionAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("CompareWithInternal", &IfConditionAbstract::CompareWithInternal);
    t.Field("FirstCompareValue", &IfConditionAbstract::FirstCompareValue);
    t.Field("SecondCompareValue", &IfConditionAbstract::SecondCompareValue);
    t.Field("True", &IfConditionAbstract::True);
    t.Field("False", &IfConditionAbstract::False);
    t.Field("HideFlag", &IfConditionAbstract::HideFlag);
    // This field and `HideFlag` are enums that `RegisterOperatorsTypes` registers with their
    // member names.
    t.Field("Condition", &IfConditionAbstract::Condition);
    t.Field("ValueForCompare", &IfConditionAbstract::ValueForCompare);
}

// Same fields as `IfConditionAbstract` except `Condition`: the test here is equality alone,
// through `CompareEqual`. The two templates share no described base, so a field added to both must
// be added in both bodies.
template <class T>
void IfEqualAbstract<T>::Describe(Engine::TypeBuilder<IfEqualAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("CompareWithInternal", &IfEqualAbstract::CompareWithInternal);
    t.Field("FirstCompareValue", &IfEqualAbstract::FirstCompareValue);
    t.Field("SecondCompareValue", &IfEqualAbstract::SecondCompareValue);
    t.Field("True", &IfEqualAbstract::True);
    t.Field("False", &IfEqualAbstract::False);
    t.Field("HideFlag", &IfEqualAbstract::HideFlag);
    t.Field("ValueForCompare", &IfEqualAbstract::ValueForCompare);
}

template <class T>
void MathInterpolationAbstract<T>::Describe(Engine::TypeBuilder<MathInterpolationAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("SetFrom", &MathInterpolationAbstract::SetFrom);
    t.Field("SetTo", &MathInterpolationAbstract::SetTo);
    t.Field("Tt", &MathInterpolationAbstract::Tt);
    t.Field("Result", &MathInterpolationAbstract::Result);
    // `Constructor` copies the two defaults into the private ends once, so they must be filled in
    // before it runs. A later value on `SetFrom` changes only the private copy: with `DefaultFrom`
    // 0 and 5 sent to the pin, interpolation starts from 5 while this field still holds 0.
    t.Field("DefaultFrom", &MathInterpolationAbstract::DefaultFrom);
    t.Field("DefaultTo", &MathInterpolationAbstract::DefaultTo);
    t.Field("Curve", &MathInterpolationAbstract::Curve);
}

// The base is `MathSingleOperationAbstract<T>` and not `LogicComponent`, so `Operand` and `Result`
// come from that description and are not repeated. This is also why the base instantiation for the
// same `T` has to be registered first.
template <class T>
void MathMinMaxAbstract<T>::Describe(Engine::TypeBuilder<MathMinMaxAbstract>& t) {
    t.template Base<MathSingleOperationAbstract<T>>().template GenericArguments<T>();
    t.Field("SetMin", &MathMinMaxAbstract::SetMin);
    t.Field("SetMax", &MathMinMaxAbstract::SetMax);
    // The defaults are described, but the protected `min` and `max` that `Operation` reads are
    // not. `Constructor` fills those from the defaults, so changing a default afterwards has no
    // effect on the bounds in use.
    t.Field("DefaultMin", &MathMinMaxAbstract::DefaultMin);
    t.Field("DefaultMax", &MathMinMaxAbstract::DefaultMax);
}

// The operand pins are absent because they are not members: `Constructor` makes them from
// `NumberOperands`, and `GetInputPoints` is the way to reach them. With `NumberOperands` 3 they
// are "Operand 1", "Operand 2" and "Operand 3".
template <class T>
void MathMultiplyOperationAbstract<T>::Describe(
    Engine::TypeBuilder<MathMultiplyOperationAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("Result", &MathMultiplyOperationAbstract::Result);
    t.Field("NumberOperands", &MathMultiplyOperationAbstract::NumberOperands);
    // Not counted among the arriving operands: with `NumberOperands` 2, `Result` fires after two
    // pin values, whatever this constant is.
    t.Field("InternalOperand", &MathMultiplyOperationAbstract::InternalOperand);
}

// `MathMinMaxAbstract` builds on this description, so a field added here also concerns the clamps.
template <class T>
void MathSingleOperationAbstract<T>::Describe(Engine::TypeBuilder<MathSingleOperationAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("Operand", &MathSingleOperationAbstract::Operand);
    t.Field("Result", &MathSingleOperationAbstract::Result);
}

// Shares four field names with `MathMinMaxAbstract` but derives from `LogicComponent` directly, so
// every field is listed here, `Result` included.
template <class T>
void RandomRangeAbstract<T>::Describe(Engine::TypeBuilder<RandomRangeAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("SetMin", &RandomRangeAbstract::SetMin);
    t.Field("SetMax", &RandomRangeAbstract::SetMax);
    t.Field("Random", &RandomRangeAbstract::Random);
    t.Field("Result", &RandomRangeAbstract::Result);
    t.Field("DefaultMin", &RandomRangeAbstract::DefaultMin);
    t.Field("DefaultMax", &RandomRangeAbstract::DefaultMax);
}

template <class T>
void SendAbstract<T>::Describe(Engine::TypeBuilder<SendAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("Send", &SendAbstract::Send);
    t.Field("Data", &SendAbstract::Data);
    t.Field("Value", &SendAbstract::Value);
}

template <class T>
void SetGetVariableAbstract<T>::Describe(Engine::TypeBuilder<SetGetVariableAbstract>& t) {
    // The base is `SetGetAbstract<T>`, so this body adds only the variable link; what the base
    // exposes is left to its own description.
    t.template Base<SetGetAbstract<T>>().template GenericArguments<T>();
    t.Field("Variable", &SetGetVariableAbstract::Variable);
}

template <class T>
void StringToAbstract<T>::Describe(Engine::TypeBuilder<StringToAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("String", &StringToAbstract::String);
    t.Field("ParsingValue", &StringToAbstract::ParsingValue);
}

template <class T>
void SubscriberVariableAbstract<T>::Describe(Engine::TypeBuilder<SubscriberVariableAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("OnChanged", &SubscriberVariableAbstract::OnChanged);
    t.Field("OnSet", &SubscriberVariableAbstract::OnSet);
    // The name "Variable" recurs in several templates without a clash, since each body fills the
    // builder of its own class.
    t.Field("Variable", &SubscriberVariableAbstract::Variable);
}

} // namespace Quelmar::Components
