#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/PointArg.h"

#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

class LogicComponent;

/// What became of joining an output point to an input point.
enum class PointLinkResult : std::uint8_t {
    /// The input's handler (or its adapter) was appended to the output's list.
    Linked,
    /// The output's values are not values of the input's type (or an untyped output meets a
    /// typed input): nothing was appended.
    TypesDoNotMatch,
};

namespace detail {

// How a point's value type takes part in the adapter rule.
enum class PointValueKind : std::uint8_t {
    Untyped,   // a bare signal
    AnyObject, // Engine::Value: takes every value
    ObjectRef, // P* or Engine::Ref<P> with P an engine object: "is a" by class
    Other,     // any other type: joins only the same type
};

template <class T>
struct PointValue {
    static constexpr PointValueKind Kind = PointValueKind::Other;
    using Class = void;
};
template <>
struct PointValue<void> {
    static constexpr PointValueKind Kind = PointValueKind::Untyped;
    using Class = void;
};
template <>
struct PointValue<Engine::Value> {
    static constexpr PointValueKind Kind = PointValueKind::AnyObject;
    using Class = void;
};
template <class P>
requires std::is_base_of_v<Engine::Object, P>
struct PointValue<P*> {
    static constexpr PointValueKind Kind = PointValueKind::ObjectRef;
    using Class = P;
    static Engine::Object* ToObject(P* value) { return value; }
    static P* FromObject(Engine::Object* object) { return dynamic_cast<P*>(object); }
};
template <class P>
requires std::is_base_of_v<Engine::Object, P>
struct PointValue<Engine::Ref<P>> {
    static constexpr PointValueKind Kind = PointValueKind::ObjectRef;
    using Class = P;
    static Engine::Object* ToObject(const Engine::Ref<P>& value) { return value.Get(); }
    static Engine::Ref<P> FromObject(Engine::Object* object) {
        return Engine::Ref<P>(dynamic_cast<P*>(object));
    }
};

template <class T>
const std::type_info& PointValueClass() {
    if constexpr (std::is_void_v<typename PointValue<T>::Class>) {
        return typeid(void);
    } else {
        return typeid(typename PointValue<T>::Class);
    }
}

// What the graph builder knows of one input point type, found from a field's C++ type.
struct InputPointType {
    const std::type_info* ValueType; // typeid(void) for an untyped point
    PointValueKind Kind;
    const std::type_info* ObjectClass; // the referenced class of an ObjectRef point
    bool (*HasHandler)(const void* point);
    // ObjectRef points: the current handler as a callback taking any engine object, which casts
    // it to the handler's class.
    Engine::Delegate<void(Engine::Object*)> (*ObjectHandler)(const void* point);
};

// What the graph builder knows of one output point type.
struct OutputPointType {
    const std::type_info* ValueType;
    PointValueKind Kind;
    const std::type_info* ObjectClass;
    // Appends the callback for the input point at `input` (of type `inputType`) by the adapter
    // rule; `registry` answers "is a" questions between engine-object classes.
    PointLinkResult (*Link)(void* point, const InputPointType& inputType, const void* input,
                            const Engine::TypeRegistry* registry);
};

// What the graph builder knows of one VARIABLE_LINK<T> type.
struct VariableLinkType {
    const std::type_info* ValueType;
    // Binds the link at `link` to `variable`; false when it is no Variable<T> of the link's T.
    bool (*Bind)(void* link, LogicComponent& variable);
};

// The kinds of field the graph builder wires, by the field's C++ type. Each point and
// variable-link type enters itself here when its first object is made (a component's fields
// exist before any link to them is wired), so no registration step can be forgotten.
struct LinkType {
    const InputPointType* Input = nullptr;
    const OutputPointType* Output = nullptr;
    const VariableLinkType* Variable = nullptr;
};

/// Enters `kind` for the C++ type `type` (main thread; the first object of each type).
bool RegisterLinkType(std::type_index type, LinkType kind);
/// The kind entered for `type`, or null when `type` is no point or variable-link type.
const LinkType* FindLinkType(std::type_index type);

/// Whether every object of class `derived` is a `base`: the same class, `Engine::Object`, or a
/// base class or interface known to `registry`.
bool IsObjectClassOf(const std::type_info& derived, const std::type_info& base,
                     const Engine::TypeRegistry* registry);

} // namespace detail

} // namespace Quelmar
