#pragma once

#include "engine/json/JsonForm.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/MulticastDelegate.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableChangeRule.h"

#include <type_traits>

namespace Quelmar {

template <class T = void>
class Variable;

/// The common base of the variable components of every value type ("Quelmar.Variable"): a
/// logic component with nothing of its own, so a variable link can name any variable.
template <>
class Variable<void> : public LogicComponent {
public:
    static constexpr Engine::StoredName<Variable> STORED_NAME{"Quelmar.Variable"};
    static void Describe(Engine::TypeBuilder<Variable>& t);

protected:
    Variable() = default;
};

/// A variable component: a node of a graph that holds one value of `T` and announces every
/// assignment (`OnSet`) and every real change (`OnChanged`) of it. Components reach it through a
/// bound `VARIABLE_LINK<T>` field; they all see the one value.
///
/// The value's one stored parameter is "_value" (without it the variable starts with `T`'s
/// default). Which assignments count as changes is `VariableChangeRule<T>`. The concrete variable
/// classes derive from this with nothing of their own; register `Variable<T>` itself before
/// them. Main thread only.
template <class T>
class Variable : public Variable<> {
public:
    /// A changed callback: called without arguments after an assignment that changed the value.
    using Changed = Engine::Delegate<void()>;
    /// A set callback: called with the value after every assignment.
    using Set = Engine::Delegate<void(PointArg<T>)>;

    /// Raised after an assignment that changed the value. Add and remove only: adding appends
    /// (the same callback may stand twice), removing takes out the most recently added equal
    /// callback; an empty callback changes nothing. A raise calls the callbacks subscribed when
    /// it began, in order; callbacks may subscribe, cancel or assign again (nested assignments
    /// run to their end before the outer raise goes on).
    Engine::MulticastDelegate<void()> OnChanged;
    /// Raised after every assignment, with the value stored at the moment of the raise; the same
    /// rules as `OnChanged`.
    Engine::MulticastDelegate<void(PointArg<T>)> OnSet;

    /// The current value.
    const T& Value() const { return _value; }

    /// Stores `value`; when that was a change raises `OnChanged`, then always raises `OnSet`.
    /// Every callback already sees the new value. A callback that throws ends its raise and the
    /// exception reaches the assigner; the value stays stored.
    void SetValue(PointArg<T> value) {
        bool changed = VariableChangeRule<T>::IsChange(_value, value);
        _value = value;
        if (changed) {
            OnChanged.Raise();
        }
        if constexpr (std::is_reference_v<PointArg<T>>) {
            // The raise hands out its own copy, so a callback that assigns again does not change
            // what the later callbacks of this raise receive.
            const T current = _value;
            OnSet.Raise(current);
        } else {
            OnSet.Raise(_value);
        }
    }

    /// The destroy hook: drops every `OnSet`, then every `OnChanged` callback. The value stays;
    /// later assignments store and call nobody.
    virtual void HandleDestroyed() {
        OnSet.Clear();
        OnChanged.Clear();
    }

    // Generic: the app and tools register variables of their own types, so the body stays here.
    // It names the builder only through `t`, which is complete wherever TypeBuilder.h is
    // included, the one place `Register` can instantiate it.
    static void Describe(Engine::TypeBuilder<Variable>& t) {
        t.template Base<Variable<>>().template GenericArguments<T>();
        auto value = t.Field("_value", &Variable::_value, Engine::MemberAccess::Private);
        if constexpr (Engine::detail::HasJsonForm<T>()) {
            value.Serialize();
        }
    }

protected:
    Variable() = default;

    void OnDestroy() override { HandleDestroyed(); }

private:
    T _value{};
};

} // namespace Quelmar
