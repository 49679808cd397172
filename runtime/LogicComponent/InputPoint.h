#pragma once

#include "engine/reflect/Delegate.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/PointTypes.h"

#include <typeindex>

namespace Quelmar {

/// An input pin of a component: a public field holding the one callback the component wants
/// called when a linked output point fires. `INPUT_POINT<>` is the untyped form (a bare signal),
/// `INPUT_POINT<T>` carries one value of `T` (`Engine::Value` takes any object).
///
/// The component assigns `Handler` in its construction hook, before any link of its graph is
/// wired: the builder copies the handler (or an adapter around it) into each linked output point
/// once, so a handler assigned later changes nothing for links already wired, and an input whose
/// handler is still empty is not linked. A point belongs to the component whose field holds it
/// and lives as long as it. Main thread only.
template <class T = void>
class INPUT_POINT {
public:
    using Callback = Engine::Delegate<void(PointArg<T>)>;

    INPUT_POINT() {
        static const bool known =
            detail::RegisterLinkType(typeid(INPUT_POINT), detail::LinkType{&PointType()});
        (void)known;
    }
    INPUT_POINT(const INPUT_POINT&) = delete;
    INPUT_POINT& operator=(const INPUT_POINT&) = delete;
    INPUT_POINT(INPUT_POINT&&) = default;
    INPUT_POINT& operator=(INPUT_POINT&&) = default;

    /// Called with the value of each firing of a linked output point; empty when made.
    Callback Handler;

    /// What the graph builder knows of this point type.
    static const detail::InputPointType& PointType() {
        static const detail::InputPointType type{&typeid(T), detail::PointValue<T>::Kind,
                                                 &detail::PointValueClass<T>(), &HasHandler,
                                                 &ObjectHandler};
        return type;
    }

private:
    static bool HasHandler(const void* point) {
        return !static_cast<const INPUT_POINT*>(point)->Handler.IsEmpty();
    }

    static Engine::Delegate<void(Engine::Object*)> ObjectHandler(const void* point) {
        if constexpr (detail::PointValue<T>::Kind == detail::PointValueKind::ObjectRef) {
            Callback handler = static_cast<const INPUT_POINT*>(point)->Handler;
            return Engine::Delegate<void(Engine::Object*)>([handler](Engine::Object* object) {
                handler(detail::PointValue<T>::FromObject(object));
            });
        } else {
            (void)point;
            return {};
        }
    }
};

/// The untyped input pin: its handler takes no value.
template <>
class INPUT_POINT<void> {
public:
    using Callback = Engine::Delegate<void()>;

    INPUT_POINT() {
        static const bool known =
            detail::RegisterLinkType(typeid(INPUT_POINT), detail::LinkType{&PointType()});
        (void)known;
    }
    INPUT_POINT(const INPUT_POINT&) = delete;
    INPUT_POINT& operator=(const INPUT_POINT&) = delete;
    INPUT_POINT(INPUT_POINT&&) = default;
    INPUT_POINT& operator=(INPUT_POINT&&) = default;

    /// Called on each firing of a linked output point; empty when made.
    Callback Handler;

    /// What the graph builder knows of this point type.
    static const detail::InputPointType& PointType() {
        static const detail::InputPointType type{&typeid(void), detail::PointValueKind::Untyped,
                                                 &typeid(void), &HasHandler, nullptr};
        return type;
    }

private:
    static bool HasHandler(const void* point) {
        return !static_cast<const INPUT_POINT*>(point)->Handler.IsEmpty();
    }
};

/// A reference to one input point of any value type, as pin maps hand it out and the graph
/// builder wires it. It does not own the point; the point's component must outlive it.
class InputPointHandle {
public:
    InputPointHandle() = default;
    template <class T>
    InputPointHandle(const INPUT_POINT<T>& point)
        : _point(&point)
        , _type(&INPUT_POINT<T>::PointType()) {}

    /// The input point at `address`, a field whose C++ type is `fieldType`; a null handle when
    /// that type is no input point.
    static InputPointHandle FromField(const void* address, std::type_index fieldType) {
        const detail::LinkType* kind = detail::FindLinkType(fieldType);
        return FromField(address, kind != nullptr ? kind->Input : nullptr);
    }
    /// The input point at `address`, a field of the point type `type` (null: no point).
    static InputPointHandle FromField(const void* address, const detail::InputPointType* type) {
        InputPointHandle handle;
        if (address != nullptr && type != nullptr) {
            handle._point = address;
            handle._type = type;
        }
        return handle;
    }

    explicit operator bool() const { return _point != nullptr; }
    /// Whether the point's handler is assigned. Only for a non-null handle.
    bool HasHandler() const { return _type->HasHandler(_point); }
    const void* Point() const { return _point; }
    const detail::InputPointType& Type() const { return *_type; }

private:
    const void* _point = nullptr;
    const detail::InputPointType* _type = nullptr;
};

} // namespace Quelmar
