#pragma once

#include "engine/reflect/Delegate.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

namespace Quelmar {

/// One registered hook method: its execute order and the method bound to its component, as a
/// callback without argument or, for the pause and focus hooks, taking the bool. Binding happens
/// once, at registration; a call is one bound callback, skipped once the component was
/// destroyed. Holds one callback or the other in one cache line, as hook lists are walked every
/// frame.
class HookMethodData {
public:
    std::int32_t Order = ExecuteOrderAttribute::DEFAULT_ORDER;

    /// An empty method of the default order.
    HookMethodData() noexcept { ::new (&_method) Engine::Delegate<void()>(); }
    HookMethodData(std::int32_t order, Engine::Delegate<void()> method) noexcept
        : Order(order) {
        ::new (&_method) Engine::Delegate<void()>(std::move(method));
    }
    HookMethodData(std::int32_t order, Engine::Delegate<void(bool)> method) noexcept
        : Order(order)
        , _takesBool(true) {
        ::new (&_methodWithParam) Engine::Delegate<void(bool)>(std::move(method));
    }
    HookMethodData(const HookMethodData& other) noexcept
        : Order(other.Order)
        , _takesBool(other._takesBool) {
        if (_takesBool) {
            ::new (&_methodWithParam) Engine::Delegate<void(bool)>(other._methodWithParam);
        } else {
            ::new (&_method) Engine::Delegate<void()>(other._method);
        }
    }
    HookMethodData& operator=(const HookMethodData& other) noexcept {
        if (this != &other) {
            this->~HookMethodData();
            ::new (this) HookMethodData(other);
        }
        return *this;
    }
    ~HookMethodData() {
        if (_takesBool) {
            _methodWithParam.~Delegate();
        } else {
            _method.~Delegate();
        }
    }

    /// Whether the method takes the bool (pause and focus hooks).
    bool TakesBool() const { return _takesBool; }

    /// Calls a method without argument; throws `std::logic_error` for one taking the bool.
    void Call() const {
        if (_takesBool) {
            throw std::logic_error("the hook method takes a bool");
        }
        _method();
    }
    /// Calls a method taking the bool; throws `std::logic_error` for one without argument.
    void Call(bool value) const {
        if (!_takesBool) {
            throw std::logic_error("the hook method takes no argument");
        }
        _methodWithParam(value);
    }

    /// The callback of a method without argument; only for one (the dispatch knows it by the
    /// hook kind, and saves the check of `Call`).
    const Engine::Delegate<void()>& Method() const { return _method; }
    /// The callback of a method taking the bool; only for one.
    const Engine::Delegate<void(bool)>& MethodWithParam() const { return _methodWithParam; }

private:
    bool _takesBool = false;
    union {
        Engine::Delegate<void()> _method;
        Engine::Delegate<void(bool)> _methodWithParam;
    };
};

} // namespace Quelmar
