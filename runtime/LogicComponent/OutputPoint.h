#pragma once

#include "engine/reflect/Delegate.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/PointTypes.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

namespace detail {

// The callbacks linked to an output point, in link order. The first lies in the point itself:
// most points have one link, so that firing them reads no more than the point.
template <class Callback>
class PointLinks {
public:
    void Add(Callback callback) {
        if (_first.IsEmpty()) {
            _first = std::move(callback);
            return;
        }
        if (_more == nullptr) {
            _more = std::make_unique<std::vector<Callback>>();
        }
        _more->push_back(std::move(callback));
    }

    bool IsLinked() const { return !_first.IsEmpty(); }

    const Callback* Single() const {
        return _more == nullptr && !_first.IsEmpty() ? &_first : nullptr;
    }

    template <class... Args>
    void Call(const Args&... args) const {
        if (_first.IsEmpty()) {
            return;
        }
        _first(args...);
        if (_more != nullptr) {
            CallMore(args...);
        }
    }

private:
    template <class... Args>
    [[gnu::noinline]] void CallMore(const Args&... args) const {
        for (const Callback& callback : *_more) {
            callback(args...);
        }
    }

    // Next to what a call of the first reads.
    std::unique_ptr<std::vector<Callback>> _more;
    Callback _first;
};

} // namespace detail

/// An output pin of a component: a public field holding the callbacks of the input points
/// linked to it, which `Execute` calls in link order. `OUTPUT_POINT<>` is the untyped form,
/// `OUTPUT_POINT<T>` carries one value of `T`.
///
/// Only the graph builder appends to the list, while it builds the graph that owns the point:
/// after constructing all of the graph's components, before any of its hooks, and with no
/// component code running in between. A component never touches another component's points, so
/// a point's links are final by the time anything reaches its component through an input or a
/// hook. The same input linked twice is called twice. `Execute` walks the list in place and
/// allocates nothing; a callback may fire further points to any depth. A callback that throws ends
/// the firing: later callbacks are not called and the exception reaches the code that fired. Main
/// thread only.
template <class T = void>
class OUTPUT_POINT {
public:
    using Callback = Engine::Delegate<void(PointArg<T>)>;

    OUTPUT_POINT() {
        static const bool known =
            detail::RegisterLinkType(typeid(OUTPUT_POINT), detail::LinkType{nullptr, &PointType()});
        (void)known;
    }
    OUTPUT_POINT(const OUTPUT_POINT&) = delete;
    OUTPUT_POINT& operator=(const OUTPUT_POINT&) = delete;
    OUTPUT_POINT(OUTPUT_POINT&&) = default;
    OUTPUT_POINT& operator=(OUTPUT_POINT&&) = default;

    /// Calls every linked callback in link order, each with `value`.
    void Execute(PointArg<T> value) const { _links.Call(value); }

    /// Whether any input is linked: a sender may skip making a value nobody receives.
    bool IsLinked() const { return _links.IsLinked(); }

    /// The callback when exactly one input is linked, else null: a sender that fires many points
    /// may keep a copy and call it as `Execute` would.
    const Callback* SingleLink() const { return _links.Single(); }

    /// The callback that a link from a point of this type to the input point `input` (of type
    /// `inputType`) appends: the input's handler itself when it takes `T` (or, for an engine
    /// object, a class every `T` is: then through a cast); an adapter that drops the value for an
    /// untyped input; an adapter that boxes the value for an input taking any object. Empty when
    /// the types cannot be joined. Reads the handler once; `registry` answers "is a" between
    /// engine-object classes (may be null).
    static Callback GetParsedHandler(const detail::InputPointType& inputType, const void* input,
                                     const Engine::TypeRegistry* registry) {
        switch (inputType.Kind) {
        case detail::PointValueKind::Untyped:
            return ParsingActionEmpty(static_cast<const INPUT_POINT<>*>(input)->Handler);
        case detail::PointValueKind::AnyObject:
            if constexpr (std::is_same_v<T, Engine::Value>) {
                return static_cast<const INPUT_POINT<T>*>(input)->Handler;
            } else if constexpr (Engine::HasValueForm<T>) {
                return ParsingActionObject(
                    static_cast<const INPUT_POINT<Engine::Value>*>(input)->Handler);
            } else {
                return {};
            }
        default:
            break;
        }
        if (*inputType.ValueType == typeid(T)) {
            return static_cast<const INPUT_POINT<T>*>(input)->Handler;
        }
        if constexpr (detail::PointValue<T>::Kind == detail::PointValueKind::ObjectRef) {
            if (inputType.Kind == detail::PointValueKind::ObjectRef &&
                detail::IsObjectClassOf(typeid(typename detail::PointValue<T>::Class),
                                        *inputType.ObjectClass, registry)) {
                Engine::Delegate<void(Engine::Object*)> cast = inputType.ObjectHandler(input);
                return Callback(
                    [cast](PointArg<T> value) { cast(detail::PointValue<T>::ToObject(value)); });
            }
        }
        (void)registry;
        return {};
    }

    /// What the graph builder knows of this point type.
    static const detail::OutputPointType& PointType() {
        static const detail::OutputPointType type{&typeid(T), detail::PointValue<T>::Kind,
                                                  &detail::PointValueClass<T>(), &Link};
        return type;
    }

private:
    // An untyped input fed by a typed output: the value is dropped.
    static Callback ParsingActionEmpty(Engine::Delegate<void()> action) {
        return Callback([action](PointArg<T>) { action(); });
    }

    // An input taking any object: the value is boxed (a copy for a value type).
    static Callback ParsingActionObject(Engine::Delegate<void(const Engine::Value&)> action) {
        return Callback([action](PointArg<T> value) { action(Engine::Value::From(value)); });
    }

    static PointLinkResult Link(void* point, const detail::InputPointType& inputType,
                                const void* input, const Engine::TypeRegistry* registry) {
        Callback callback = GetParsedHandler(inputType, input, registry);
        if (callback.IsEmpty()) {
            return PointLinkResult::TypesDoNotMatch;
        }
        static_cast<OUTPUT_POINT*>(point)->_links.Add(std::move(callback));
        return PointLinkResult::Linked;
    }

    detail::PointLinks<Callback> _links;
};

/// The untyped output pin: `Execute` takes no value, and only untyped inputs can be linked.
template <>
class OUTPUT_POINT<void> {
public:
    using Callback = Engine::Delegate<void()>;

    OUTPUT_POINT() {
        static const bool known =
            detail::RegisterLinkType(typeid(OUTPUT_POINT), detail::LinkType{nullptr, &PointType()});
        (void)known;
    }
    OUTPUT_POINT(const OUTPUT_POINT&) = delete;
    OUTPUT_POINT& operator=(const OUTPUT_POINT&) = delete;
    OUTPUT_POINT(OUTPUT_POINT&&) = default;
    OUTPUT_POINT& operator=(OUTPUT_POINT&&) = default;

    /// Calls every linked callback in link order.
    void Execute() const { _links.Call(); }

    /// The handler of an untyped input; empty for a typed input, which cannot be fed.
    static Callback GetParsedHandler(const detail::InputPointType& inputType, const void* input,
                                     const Engine::TypeRegistry* registry) {
        (void)registry;
        if (inputType.Kind != detail::PointValueKind::Untyped) {
            return {};
        }
        return static_cast<const INPUT_POINT<>*>(input)->Handler;
    }

    /// What the graph builder knows of this point type.
    static const detail::OutputPointType& PointType() {
        static const detail::OutputPointType type{&typeid(void), detail::PointValueKind::Untyped,
                                                  &typeid(void), &Link};
        return type;
    }

private:
    static PointLinkResult Link(void* point, const detail::InputPointType& inputType,
                                const void* input, const Engine::TypeRegistry* registry) {
        Callback callback = GetParsedHandler(inputType, input, registry);
        if (callback.IsEmpty()) {
            return PointLinkResult::TypesDoNotMatch;
        }
        static_cast<OUTPUT_POINT*>(point)->_links.Add(std::move(callback));
        return PointLinkResult::Linked;
    }

    detail::PointLinks<Callback> _links;
};

/// A reference to one output point of any value type, as pin maps hand it out and the graph
/// builder wires it. It does not own the point; the point's component must outlive it.
class OutputPointHandle {
public:
    OutputPointHandle() = default;
    template <class T>
    OutputPointHandle(OUTPUT_POINT<T>& point)
        : _point(&point)
        , _type(&OUTPUT_POINT<T>::PointType()) {}

    /// The output point at `address`, a field whose C++ type is `fieldType`; a null handle when
    /// that type is no output point.
    static OutputPointHandle FromField(void* address, std::type_index fieldType) {
        const detail::LinkType* kind = detail::FindLinkType(fieldType);
        return FromField(address, kind != nullptr ? kind->Output : nullptr);
    }
    /// The output point at `address`, a field of the point type `type` (null: no point).
    static OutputPointHandle FromField(void* address, const detail::OutputPointType* type) {
        OutputPointHandle handle;
        if (address != nullptr && type != nullptr) {
            handle._point = address;
            handle._type = type;
        }
        return handle;
    }

    explicit operator bool() const { return _point != nullptr; }
    const detail::OutputPointType& Type() const { return *_type; }

    /// Appends the callback for `input` by the adapter rule (see `OUTPUT_POINT::GetParsedHandler`).
    /// Both handles must be non-null and the input's handler assigned. Graph builder only.
    PointLinkResult Link(const InputPointHandle& input,
                         const Engine::TypeRegistry* registry) const {
        return _type->Link(_point, input.Type(), input.Point(), registry);
    }

private:
    void* _point = nullptr;
    const detail::OutputPointType* _type = nullptr;
};

} // namespace Quelmar
