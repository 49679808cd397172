#pragma once

#include "engine/object/Ref.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class Delegate;

namespace detail {

// A callable that does not fit inside a delegate, shared by the delegate's copies.
struct DelegateBox {
    std::atomic<std::uint32_t> refs{1};
    virtual ~DelegateBox() = default;
};

template <class F>
struct DelegateCallableBox final : DelegateBox {
    template <class G>
    explicit DelegateCallableBox(G&& g)
        : callable(std::forward<G>(g)) {}
    F callable;
};

// A process-unique identity for a delegate made from a lambda or other callable object.
std::uint64_t NextDelegateToken();

// Lets the registry build and unpack member bindings with an invoker that adapts arguments.
struct DelegateAccess;

} // namespace detail

/// A callback with identity: equal when bound to the same member of the same object.
///
/// - Bound to a member function of an object, it equals every other delegate bound to the same
///   member function of the same object (the receiver address and the bytes of the member
///   pointer are compared), so a subscriber can be removed by binding again.
/// - Bound to a free function, it equals every delegate bound to that function.
/// - Made from a lambda or any other callable object, it gets a process-unique token: it equals
///   its own copies only.
///
/// A receiver that is an `Engine::Object` (found by `dynamic_cast` when the member's class is an
/// interface) is not kept alive; once it is destroyed a call does nothing and returns `R{}`.
/// Other receivers are plain pointers that the caller keeps valid. Member and free-function
/// bindings and small trivially copyable callables (16 bytes) allocate nothing; larger callables
/// are held once on the heap and shared by the copies (so a mutable lambda's state is shared
/// too). Calling an empty delegate throws `std::bad_function_call`.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    /// The function a call goes through; a member binding keeps its receiver and member pointer.
    using Invoker = R (*)(const Delegate&, Args...);

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    /// Binds `method` of `receiver`. Throws `std::invalid_argument` for a null receiver.
    template <class T, class C>
    requires std::is_convertible_v<T*, C*> Delegate(T* receiver, R (C::*method)(Args...)) {
        BindMember(static_cast<C*>(receiver), method, &InvokeMember<C, R (C::*)(Args...)>);
    }

    /// Binds a const `method` of `receiver`. Throws `std::invalid_argument` for a null receiver.
    template <class T, class C>
    requires std::is_convertible_v<T*, const C*> Delegate(T* receiver,
                                                          R (C::*method)(Args...) const) {
        BindMember(static_cast<const C*>(receiver), method,
                   &InvokeMember<const C, R (C::*)(Args...) const>);
    }

    /// Wraps a free function (identity: the function) or a callable object (identity: a new
    /// token). A null function pointer gives an empty delegate.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Delegate(F&& callable) {
        using D = std::decay_t<F>;
        if constexpr (std::is_same_v<D, R (*)(Args...)>) {
            D function = callable;
            if (function == nullptr) {
                return;
            }
            _kind = Kind::Function;
            _invoke = &InvokeFunction;
            std::memcpy(_storage, &function, sizeof(D));
        } else if constexpr (FitsInline<D>) {
            _kind = Kind::Callable;
            _invoke = &InvokeInline<D>;
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(callable));
            _token = detail::NextDelegateToken();
        } else {
            _kind = Kind::Boxed;
            _invoke = &InvokeBoxed<D>;
            _target = new detail::DelegateCallableBox<D>(std::forward<F>(callable));
            _token = detail::NextDelegateToken();
        }
    }

    Delegate(const Delegate& other) noexcept { CopyFrom(other); }
    Delegate(Delegate&& other) noexcept {
        CopyFrom(other, false);
        other.Reset();
    }
    Delegate& operator=(const Delegate& other) noexcept {
        if (this != &other) {
            Release();
            CopyFrom(other);
        }
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            Release();
            CopyFrom(other, false);
            other.Reset();
        }
        return *this;
    }
    ~Delegate() { Release(); }

    /// Calls the callback. A call whose engine-object receiver was destroyed is skipped and gives
    /// `R{}` (throws `std::bad_function_call` when `R` has no default). Re-entrant: the callback
    /// may copy, replace or destroy delegates, this one included only if it does not return into
    /// it afterwards.
    R operator()(Args... args) const {
        if (_kind == Kind::Empty) {
            throw std::bad_function_call();
        }
        if (_tracked && !Liveness::IsCurrent(_slot, _generation)) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else if constexpr (std::is_default_constructible_v<R>) {
                return R{};
            } else {
                throw std::bad_function_call();
            }
        }
        return _invoke(*this, std::forward<Args>(args)...);
    }

    bool IsEmpty() const { return _kind == Kind::Empty; }
    explicit operator bool() const { return _kind != Kind::Empty; }

    /// Whether a call reads nothing of the delegate itself once its target runs, so that the
    /// target may move it: true but for a small callable object kept inside the delegate (a
    /// larger one lives in a box that the moved delegate keeps).
    bool CanMoveWhileCalled() const { return _kind != Kind::Callable; }

    /// False once an engine-object receiver was destroyed; true for every other delegate.
    bool IsReceiverAlive() const { return !_tracked || Liveness::IsCurrent(_slot, _generation); }

    /// Identity as described on the class; a destroyed receiver does not change it.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a._kind != b._kind) {
            return false;
        }
        switch (a._kind) {
        case Kind::Empty:
            return true;
        case Kind::Member:
            return a._target == b._target && std::memcmp(a._storage, b._storage, InlineSize) == 0;
        case Kind::Function:
            return std::memcmp(a._storage, b._storage, InlineSize) == 0;
        case Kind::Callable:
        case Kind::Boxed:
            return a._token == b._token;
        }
        return false;
    }

private:
    friend struct detail::DelegateAccess;

    static constexpr std::size_t InlineSize = 16;

    enum class Kind : std::uint8_t { Empty, Member, Function, Callable, Boxed };

    template <class D>
    static constexpr bool
        FitsInline = sizeof(D) <= InlineSize && alignof(D) <= alignof(void*) &&
                     std::is_trivially_copyable_v<D>&& std::is_trivially_destructible_v<
                         D>&& std::is_invocable_r_v<R, const D&, Args...>;

    template <class C, class M>
    void BindMember(C* receiver, M method, Invoker invoker) {
        static_assert(sizeof(M) <= InlineSize, "member function pointer larger than expected");
        if (receiver == nullptr) {
            throw std::invalid_argument("Delegate: cannot bind a member function to null");
        }
        _kind = Kind::Member;
        _invoke = invoker;
        _target = const_cast<void*>(static_cast<const void*>(receiver));
        std::memcpy(_storage, &method, sizeof(M));
        using Plain = std::remove_cv_t<C>;
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, Plain>) {
            object = receiver;
        } else if constexpr (std::is_polymorphic_v<Plain>) {
            object = dynamic_cast<const Object*>(receiver);
        }
        if (object != nullptr) {
            _tracked = true;
            _slot = object->LivenessSlot();
            _generation = object->LivenessGeneration();
        }
    }

    template <class C, class M>
    static R InvokeMember(const Delegate& d, Args... args) {
        M method;
        std::memcpy(&method, d._storage, sizeof(M));
        return (static_cast<C*>(d._target)->*method)(std::forward<Args>(args)...);
    }

    static R InvokeFunction(const Delegate& d, Args... args) {
        R (*function)(Args...);
        std::memcpy(&function, d._storage, sizeof(function));
        return function(std::forward<Args>(args)...);
    }

    template <class D>
    static R InvokeInline(const Delegate& d, Args... args) {
        const D& callable = *std::launder(reinterpret_cast<const D*>(d._storage));
        if constexpr (std::is_void_v<R>) {
            callable(std::forward<Args>(args)...);
        } else {
            return callable(std::forward<Args>(args)...);
        }
    }

    template <class D>
    static R InvokeBoxed(const Delegate& d, Args... args) {
        D& callable = static_cast<detail::DelegateCallableBox<D>*>(d._target)->callable;
        if constexpr (std::is_void_v<R>) {
            callable(std::forward<Args>(args)...);
        } else {
            return callable(std::forward<Args>(args)...);
        }
    }

    void CopyFrom(const Delegate& other, bool retain = true) noexcept {
        _invoke = other._invoke;
        _target = other._target;
        std::memcpy(_storage, other._storage, InlineSize);
        _token = other._token;
        _slot = other._slot;
        _generation = other._generation;
        _kind = other._kind;
        _tracked = other._tracked;
        if (retain && _kind == Kind::Boxed) {
            static_cast<detail::DelegateBox*>(_target)->refs.fetch_add(1,
                                                                       std::memory_order_relaxed);
        }
    }

    void Release() noexcept {
        if (_kind == Kind::Boxed) {
            auto* box = static_cast<detail::DelegateBox*>(_target);
            if (box->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                delete box;
            }
        }
        Reset();
    }

    void Reset() noexcept {
        _invoke = nullptr;
        _target = nullptr;
        std::memset(_storage, 0, InlineSize);
        _token = 0;
        _kind = Kind::Empty;
        _tracked = false;
    }

    // What a call reads comes first, in 42 bytes.
    Invoker _invoke = nullptr;
    void* _target = nullptr; // the receiver (member binding) or the shared box
    alignas(void*) unsigned char _storage[InlineSize] = {};
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
    Kind _kind = Kind::Empty;
    bool _tracked = false;
    std::uint64_t _token = 0;
};

template <class T, class C, class R, class... A>
Delegate(T*, R (C::*)(A...)) -> Delegate<R(A...)>;
template <class T, class C, class R, class... A>
Delegate(T*, R (C::*)(A...) const) -> Delegate<R(A...)>;
template <class R, class... A>
Delegate(R (*)(A...)) -> Delegate<R(A...)>;

namespace detail {

struct DelegateAccess {
    /// A member binding of `method` on `receiver` that calls through `invoker`; it equals the
    /// plain binding of the same member on the same receiver.
    template <class D, class C, class M>
    static D BindMember(C* receiver, M method, typename D::Invoker invoker) {
        D d;
        d.BindMember(receiver, method, invoker);
        return d;
    }
    template <class C, class D>
    static C* Receiver(const D& d) {
        return static_cast<C*>(d._target);
    }
    template <class M, class D>
    static M Method(const D& d) {
        M method;
        std::memcpy(&method, d._storage, sizeof(M));
        return method;
    }
};

} // namespace detail

} // namespace Engine
