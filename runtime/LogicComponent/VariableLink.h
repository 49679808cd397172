#pragma once

#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/PointTypes.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/Utility/NullReferenceError.h"

namespace Quelmar {

/// A component's field bound by a variable link of its graph to one `Variable<T>` component, so
/// that it reads, writes and observes that variable's value. Created with its component (the
/// field's initialiser); unbound until the graph builder binds it, after every construction hook
/// of the graph ran, and never unbound again.
///
/// Callbacks added while unbound wait as the pending set and changed callbacks (one of each, the
/// latest kept) and are subscribed when the link is bound; they stay pending afterwards, so a
/// second binding (a second variable link on the field) subscribes them to that variable too.
/// Not copyable: the link belongs to its component. Main thread only.
template <class T>
class VARIABLE_LINK {
public:
    VARIABLE_LINK() {
        static const bool known = detail::RegisterLinkType(
            typeid(VARIABLE_LINK), detail::LinkType{nullptr, nullptr, &LinkType()});
        (void)known;
    }
    VARIABLE_LINK(const VARIABLE_LINK&) = delete;
    VARIABLE_LINK& operator=(const VARIABLE_LINK&) = delete;

    /// True once a variable link bound this object.
    bool VariableWasSet() const { return _variableWasSet; }

    /// The bound variable's value. Throws `NullReferenceError` while unbound.
    const T& Value() const { return Bound().Value(); }
    /// Assigns the bound variable (with all of its events). Throws `NullReferenceError` while
    /// unbound.
    void SetValue(PointArg<T> value) { Bound().SetValue(value); }

    /// Bound: subscribes `handler` to the variable's `OnSet`. Unbound: keeps it as the pending
    /// set callback, replacing an earlier one.
    void AddSetEventHandler(const typename Variable<T>::Set& handler) {
        if (_variable != nullptr) {
            _variable->OnSet.Add(handler);
        } else {
            _automaticSetHandler = handler;
        }
    }
    /// Bound: cancels `handler` on the variable's `OnSet`. Unbound: does nothing (a pending set
    /// callback stays pending).
    void RemoveSetEventHandler(const typename Variable<T>::Set& handler) {
        if (_variable != nullptr) {
            _variable->OnSet.Remove(handler);
        }
    }
    /// As `AddSetEventHandler`, for `OnChanged` and the pending changed callback.
    void AddChangedEventHandler(const typename Variable<T>::Changed& handler) {
        if (_variable != nullptr) {
            _variable->OnChanged.Add(handler);
        } else {
            _automaticChangedHandler = handler;
        }
    }
    /// As `RemoveSetEventHandler`, for `OnChanged`.
    void RemoveChangedEventHandler(const typename Variable<T>::Changed& handler) {
        if (_variable != nullptr) {
            _variable->OnChanged.Remove(handler);
        }
    }

    /// What the graph builder knows of this link type.
    static const detail::VariableLinkType& LinkType() {
        static const detail::VariableLinkType type{&typeid(T), &BindErased};
        return type;
    }

private:
    // The hidden property the graph builder sets: get gives the variable, set binds.
    Variable<T>* _variableProperty() const { return _variable; }
    void _variableProperty(Variable<T>* variable) {
        _variable = variable;
        _variableWasSet = true;
        InitializeEventHandlers();
    }

    void InitializeEventHandlers() {
        if (!_automaticSetHandler.IsEmpty()) {
            _variable->OnSet.Add(_automaticSetHandler);
        }
        if (!_automaticChangedHandler.IsEmpty()) {
            _variable->OnChanged.Add(_automaticChangedHandler);
        }
    }

    Variable<T>& Bound() const {
        if (_variable == nullptr) {
            throw NullReferenceError("the variable link is not bound to a variable");
        }
        return *_variable;
    }

    static bool BindErased(void* link, LogicComponent& variable) {
        auto* typed = dynamic_cast<Variable<T>*>(&variable);
        if (typed == nullptr) {
            return false;
        }
        static_cast<VARIABLE_LINK*>(link)->_variableProperty(typed);
        return true;
    }

    bool _variableWasSet = false;
    // A component of the same graph: it lives as long as this link's component.
    Variable<T>* _variable = nullptr;
    typename Variable<T>::Set _automaticSetHandler;
    typename Variable<T>::Changed _automaticChangedHandler;
};

} // namespace Quelmar
