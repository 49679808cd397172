#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/ValueKind.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Value;

namespace detail {

template <class T>
struct RefElement {
    using Type = void;
};
template <class T>
struct RefElement<Ref<T>> {
    using Type = T;
};
template <class T>
struct SharedElement {
    using Type = void;
};
template <class T>
struct SharedElement<std::shared_ptr<T>> {
    using Type = T;
};
template <class T>
inline constexpr bool IsDelegate = false;
template <class S>
inline constexpr bool IsDelegate<Delegate<S>> = true;
template <class T>
inline constexpr bool IsStdVector = false;
template <class T, class A>
inline constexpr bool IsStdVector<std::vector<T, A>> = true;

template <class T>
concept HasEqualsMethod = requires(const T& a, const T& b) {
    { a.Equals(b) } -> std::convertible_to<bool>;
};
// The maths types keep `==` approximate, as the engine did, and name their exact test so.
template <class T>
concept HasExactlyEqualsMethod = requires(const T& a, const T& b) {
    { a.ExactlyEquals(b) } -> std::convertible_to<bool>;
};
template <class T>
concept StdHashable = requires(const T& a) {
    { std::hash<T>{}(a) } -> std::convertible_to<std::size_t>;
};

template <class T>
inline constexpr bool IsCharacterType = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                        std::is_same_v<T, char8_t> || std::is_same_v<T, char32_t>;

template <class D>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<D, Value>) {
        return ValueKind::Any;
    } else if constexpr (std::is_same_v<D, bool>) {
        return ValueKind::Bool;
    } else if constexpr (std::is_same_v<D, char16_t>) {
        return ValueKind::Char;
    } else if constexpr (IsCharacterType<D>) {
        // Plain `char` is a UTF-8 byte here, not a character (`Char` is a UTF-16 unit).
        return ValueKind::Other;
    } else if constexpr (std::is_integral_v<D>) {
        constexpr bool s = std::is_signed_v<D>;
        if constexpr (sizeof(D) == 1) {
            return s ? ValueKind::Int8 : ValueKind::UInt8;
        } else if constexpr (sizeof(D) == 2) {
            return s ? ValueKind::Int16 : ValueKind::UInt16;
        } else if constexpr (sizeof(D) == 4) {
            return s ? ValueKind::Int32 : ValueKind::UInt32;
        } else if constexpr (sizeof(D) == 8) {
            return s ? ValueKind::Int64 : ValueKind::UInt64;
        } else {
            return ValueKind::Other;
        }
    } else if constexpr (std::is_same_v<D, float>) {
        return ValueKind::Float;
    } else if constexpr (std::is_same_v<D, double>) {
        return ValueKind::Double;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                         std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return ValueKind::String;
    } else if constexpr (std::is_enum_v<D>) {
        return ValueKind::Enum;
    } else if constexpr (std::is_pointer_v<D>) {
        return std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>
                   ? ValueKind::Object
                   : ValueKind::Other;
    } else if constexpr (!std::is_void_v<typename RefElement<D>::Type>) {
        return ValueKind::Object;
    } else if constexpr (!std::is_void_v<typename SharedElement<D>::Type>) {
        return ValueKind::Instance;
    } else if constexpr (IsDelegate<D>) {
        return ValueKind::Callback;
    } else if constexpr (IsStdVector<D>) {
        // Typed lists keep their element type; they are reached by address, not boxed.
        return ValueKind::Other;
    } else if constexpr (std::is_class_v<D> && std::is_copy_constructible_v<D> &&
                         (HasEqualsMethod<D> || HasExactlyEqualsMethod<D> ||
                          std::equality_comparable<D>)) {
        return ValueKind::Struct;
    } else {
        return ValueKind::Other;
    }
}

// What a boxed struct or callback needs to be copied, compared and hashed without its type.
struct BoxOps {
    const std::type_info* type;
    bool inlined;
    void (*copy)(void* target, const void* source);
    void (*move)(void* target, void* source) noexcept;
    void (*destroy)(void* object) noexcept;
    bool (*equals)(const void* a, const void* b);
    std::size_t (*hash)(const void* object);
};

inline constexpr std::size_t ValueInlineSize = 24;

template <class T>
struct BoxOpsImpl {
    static constexpr bool Inline = sizeof(T) <= ValueInlineSize && alignof(T) <= alignof(void*) &&
                                   std::is_nothrow_move_constructible_v<T>;
    static void Copy(void* target, const void* source) {
        ::new (target) T(*static_cast<const T*>(source));
    }
    static void Move(void* target, void* source) noexcept {
        T* from = static_cast<T*>(source);
        ::new (target) T(std::move(*from));
        from->~T();
    }
    static void Destroy(void* object) noexcept { static_cast<T*>(object)->~T(); }
    static bool Equals(const void* a, const void* b) {
        const T& x = *static_cast<const T*>(a);
        const T& y = *static_cast<const T*>(b);
        if constexpr (HasEqualsMethod<T>) {
            return x.Equals(y);
        } else if constexpr (HasExactlyEqualsMethod<T>) {
            return x.ExactlyEquals(y);
        } else {
            return static_cast<bool>(x == y);
        }
    }
    static std::size_t Hash(const void* object) {
        if constexpr (StdHashable<T>) {
            return std::hash<T>{}(*static_cast<const T*>(object));
        } else {
            // Equal values must hash alike; without a hash of its own, the type is all we have.
            return typeid(T).hash_code();
        }
    }
};

template <class T>
const BoxOps& BoxOpsFor() {
    using I = BoxOpsImpl<T>;
    static const BoxOps ops{&typeid(T),  I::Inline,  &I::Copy, &I::Move,
                            &I::Destroy, &I::Equals, &I::Hash};
    return ops;
}

template <class T>
concept ValuePrimitive = (std::is_arithmetic_v<T> && KindOf<T>() != ValueKind::Other);

[[noreturn]] void ThrowBadValueCast(ValueKind held, const std::type_info& wanted);

} // namespace detail

/// How a C++ type is carried in a `Value`: `Other` when it has none.
template <class T>
inline constexpr ValueKind ValueKindOf = detail::KindOf<std::remove_cvref_t<T>>();

/// Whether `T` can be put into a `Value` with `Value::From` and read back with `As<T>`.
template <class T>
concept HasValueForm = ValueKindOf<T>
!= ValueKind::Other&& ValueKindOf<T> != ValueKind::Any;

/// A boxed value with its run-time type: what a point, argument or field of any type holds.
///
/// Holds null, bool, a UTF-16 character (`char16_t`), the signed and unsigned 8/16/32/64-bit
/// integers, float, double, a string, an enumeration value (C++ enum type plus integer), a value
/// struct by copy, a non-owning reference to an engine `Object`, a shared plain class instance
/// (`std::shared_ptr<T>`, reference semantics: messages, `ValueList`, `ValueTable`, typed arrays)
/// or a `Delegate`. Numbers, bools, enums, object references and structs of up to 24 bytes sit
/// inside the value and allocate nothing; strings and larger structs are shared, immutable heap
/// boxes. A reference to an object that was destroyed reads as null.
///
/// Equality: numbers, enums and structs by value and
/// only against the same type (`Int32` 1 differs from `Int64` 1; NaN equals NaN; +0 equals -0),
/// strings by content, objects, instances and callbacks by identity (callbacks with `Delegate`
/// equality). A struct compares with its `Equals(const T&)` when it has one, else with `==`.
/// Copying shares reference-kind payloads; not thread-safe to modify one Value from two threads.
class Value {
public:
    Value() noexcept {}
    Value(std::nullptr_t) noexcept {}
    /// bool, `char16_t`, the integer types (not plain `char`), float and double.
    template <class T>
    requires detail::ValuePrimitive<T> Value(T number)
    noexcept { SetPrimitive(number); }
    Value(const char* text)
        : Value(std::string(text != nullptr ? text : "")) {}
    Value(std::string_view text)
        : Value(std::string(text)) {}
    Value(std::string text) {
        _kind = ValueKind::String;
        ::new (_data.bytes) Shared(std::make_shared<const std::string>(std::move(text)));
    }

    Value(const Value& other) { CopyFrom(other); }
    Value(Value&& other) noexcept { MoveFrom(other); }
    Value& operator=(const Value& other) {
        if (this != &other) {
            Value copy(other);
            Destroy();
            MoveFrom(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            Destroy();
            MoveFrom(other);
        }
        return *this;
    }
    ~Value() { Destroy(); }

    /// Boxes any `T` with a Value form. A null pointer, a dead `Ref`, a null `shared_ptr` and an
    /// empty delegate give null.
    template <class T>
    static Value From(T&& value);

    /// An enumeration value of the enum type `type` (used by reflection, which has no C++ type).
    static Value Enum(const std::type_info& type, std::int64_t value) noexcept {
        Value v;
        v._kind = ValueKind::Enum;
        v._type.info = &type;
        v._data.i = value;
        return v;
    }

    /// What the value holds; `Null` also for a reference to a destroyed object.
    ValueKind Kind() const {
        if (_kind == ValueKind::Object && !ObjectRef().IsAlive()) {
            return ValueKind::Null;
        }
        return _kind;
    }
    bool IsNull() const { return Kind() == ValueKind::Null; }

    /// The C++ type of the content: `int` for `Int32`, the enum, struct, instance or delegate
    /// type, the dynamic class of a live object; `std::nullptr_t` for null.
    const std::type_info& CppType() const;

    /// Whether the value holds exactly a `T` (for `P*` and `Ref<P>`: a live object that is a `P`;
    /// for `std::shared_ptr<P>`: an instance boxed as `P`). No numeric conversion (see `Widen`).
    template <class T>
    bool Is() const;

    /// The content as `T`; throws `BadValueCast` when it is not one. Strings and structs come back
    /// as const references into the value. Null gives `nullptr` for pointers, `Ref`s and
    /// `shared_ptr`s and an empty delegate for callbacks, and throws for every other type.
    template <class T>
    decltype(auto) As() const;

    /// The instance a `std::shared_ptr<T>` value holds, without touching its reference count
    /// (hot paths that only look at it while the value lives); null for a null value. Throws
    /// `BadValueCast` for a value of another kind or class.
    template <class T>
    const T* InstancePointer() const {
        if (_kind == ValueKind::Null) {
            return nullptr;
        }
        if (!Is<std::shared_ptr<T>>()) {
            ThrowCast(typeid(T));
        }
        return static_cast<const T*>(SharedSlot().get());
    }

    /// Copies the content into `out` when `Is<T>()`; returns whether it did.
    template <class T>
    bool TryGet(T& out) const {
        if (!Is<T>()) {
            return false;
        }
        out = As<T>();
        return true;
    }

    /// The integer of an enumeration value; throws `BadValueCast` for other kinds.
    std::int64_t EnumValue() const;
    /// The referenced object while it lives, null otherwise (also for other kinds).
    Object* ObjectPointer() const {
        return _kind == ValueKind::Object ? ObjectRef().Get() : nullptr;
    }
    /// The shared instance of an `Instance` value (as the type it was boxed with), else null.
    std::shared_ptr<void> InstancePointer() const;
    /// The payload of a `Struct` or `Callback` value, else null.
    const void* StructPointer() const;

    friend bool operator==(const Value& a, const Value& b);
    /// Consistent with equality (usable as a hash-table key).
    std::size_t Hash() const;

private:
    using Shared = std::shared_ptr<const void>;
    static constexpr std::size_t InlineSize = detail::ValueInlineSize;
    static_assert(sizeof(Shared) <= InlineSize && sizeof(Ref<Object>) <= InlineSize);
    static_assert(std::is_trivially_copyable_v<Ref<Object>>);

    union Data {
        alignas(void*) unsigned char bytes[InlineSize];
        bool b;
        char16_t c;
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
    };
    union TypeSlot {
        const std::type_info* info; // Enum, Instance
        const detail::BoxOps* ops;  // Struct, Callback
    };
    enum class Storage : std::uint8_t { Plain, Shared, Inline };

    template <class T>
    void SetPrimitive(T number) noexcept {
        constexpr ValueKind kind = detail::KindOf<T>();
        _kind = kind;
        if constexpr (kind == ValueKind::Bool) {
            _data.b = number;
        } else if constexpr (kind == ValueKind::Char) {
            _data.c = number;
        } else if constexpr (kind == ValueKind::Float) {
            _data.f = number;
        } else if constexpr (kind == ValueKind::Double) {
            _data.d = number;
        } else if constexpr (std::is_signed_v<T>) {
            _data.i = number;
        } else {
            _data.u = number;
        }
    }

    template <class T>
    T GetPrimitive() const {
        constexpr ValueKind kind = detail::KindOf<T>();
        if constexpr (kind == ValueKind::Bool) {
            return _data.b;
        } else if constexpr (kind == ValueKind::Char) {
            return _data.c;
        } else if constexpr (kind == ValueKind::Float) {
            return _data.f;
        } else if constexpr (kind == ValueKind::Double) {
            return _data.d;
        } else if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(_data.i);
        } else {
            return static_cast<T>(_data.u);
        }
    }

    template <class D, class T>
    static Value Box(ValueKind kind, T&& value) {
        Value v;
        v._kind = kind;
        v._type.ops = &detail::BoxOpsFor<D>();
        if constexpr (detail::BoxOpsImpl<D>::Inline) {
            ::new (v._data.bytes) D(std::forward<T>(value));
        } else {
            ::new (v._data.bytes) Shared(std::make_shared<const D>(std::forward<T>(value)));
        }
        return v;
    }

    Storage StorageOf() const {
        switch (_kind) {
        case ValueKind::String:
        case ValueKind::Instance:
            return Storage::Shared;
        case ValueKind::Struct:
        case ValueKind::Callback:
            return _type.ops->inlined ? Storage::Inline : Storage::Shared;
        default:
            return Storage::Plain;
        }
    }

    Shared& SharedSlot() { return *std::launder(reinterpret_cast<Shared*>(_data.bytes)); }
    const Shared& SharedSlot() const {
        return *std::launder(reinterpret_cast<const Shared*>(_data.bytes));
    }
    const Ref<Object>& ObjectRef() const {
        return *std::launder(reinterpret_cast<const Ref<Object>*>(_data.bytes));
    }
    const std::string& StringRef() const {
        return *static_cast<const std::string*>(SharedSlot().get());
    }

    void CopyFrom(const Value& other) {
        switch (other.StorageOf()) {
        case Storage::Plain:
            std::memcpy(&_data, &other._data, sizeof(Data));
            break;
        case Storage::Shared:
            ::new (_data.bytes) Shared(other.SharedSlot());
            break;
        case Storage::Inline:
            other._type.ops->copy(_data.bytes, other._data.bytes);
            break;
        }
        _type = other._type;
        _kind = other._kind;
    }

    void MoveFrom(Value& other) noexcept {
        switch (other.StorageOf()) {
        case Storage::Plain:
            std::memcpy(&_data, &other._data, sizeof(Data));
            break;
        case Storage::Shared:
            ::new (_data.bytes) Shared(std::move(other.SharedSlot()));
            other.SharedSlot().~Shared();
            break;
        case Storage::Inline:
            other._type.ops->move(_data.bytes, other._data.bytes);
            break;
        }
        _type = other._type;
        _kind = other._kind;
        other._kind = ValueKind::Null;
    }

    void Destroy() noexcept {
        switch (StorageOf()) {
        case Storage::Plain:
            break;
        case Storage::Shared:
            SharedSlot().~Shared();
            break;
        case Storage::Inline:
            _type.ops->destroy(_data.bytes);
            break;
        }
        _kind = ValueKind::Null;
    }

    [[noreturn]] void ThrowCast(const std::type_info& wanted) const {
        detail::ThrowBadValueCast(Kind(), wanted);
    }

    Data _data{};
    TypeSlot _type{nullptr};
    ValueKind _kind = ValueKind::Null;
};

template <class T>
Value Value::From(T&& value) {
    using D = std::remove_cvref_t<T>;
    constexpr ValueKind kind = ValueKindOf<D>;
    if constexpr (std::is_array_v<D>) {
        static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<D>>, char>,
                      "only character arrays (string literals) have a Value form");
        return Value(static_cast<const char*>(value));
    } else if constexpr (kind == ValueKind::Other) {
        static_assert(kind != ValueKind::Other, "this type has no Value form");
        return Value();
    } else if constexpr (kind == ValueKind::Any) {
        return Value(std::forward<T>(value));
    } else if constexpr (kind == ValueKind::String) {
        if constexpr (std::is_pointer_v<D>) {
            return Value(static_cast<const char*>(value));
        } else {
            return Value(std::forward<T>(value));
        }
    } else if constexpr (detail::ValuePrimitive<D>) {
        return Value(value);
    } else if constexpr (kind == ValueKind::Enum) {
        return Enum(typeid(D), static_cast<std::int64_t>(value));
    } else if constexpr (kind == ValueKind::Object) {
        const Object* object = nullptr;
        if constexpr (std::is_pointer_v<D>) {
            object = value;
        } else {
            object = value.Get();
        }
        Value v;
        if (object != nullptr) {
            v._kind = ValueKind::Object;
            ::new (v._data.bytes) Ref<Object>(const_cast<Object*>(object));
        }
        return v;
    } else if constexpr (kind == ValueKind::Instance) {
        using P = typename detail::SharedElement<D>::Type;
        Value v;
        if (value != nullptr) {
            v._kind = ValueKind::Instance;
            v._type.info = &typeid(P);
            ::new (v._data.bytes) Shared(std::forward<T>(value));
        }
        return v;
    } else if constexpr (kind == ValueKind::Callback) {
        if (value.IsEmpty()) {
            return Value();
        }
        return Box<D>(kind, std::forward<T>(value));
    } else {
        return Box<D>(kind, std::forward<T>(value));
    }
}

template <class T>
bool Value::Is() const {
    using D = std::remove_cvref_t<T>;
    constexpr ValueKind kind = ValueKindOf<D>;
    static_assert(kind != ValueKind::Other, "this type has no Value form");
    if constexpr (kind == ValueKind::Any) {
        return true;
    } else if constexpr (kind == ValueKind::Enum) {
        return _kind == ValueKind::Enum && *_type.info == typeid(D);
    } else if constexpr (kind == ValueKind::Object) {
        using P = std::conditional_t<std::is_pointer_v<D>, std::remove_pointer_t<D>,
                                     typename detail::RefElement<D>::Type>;
        Object* object = ObjectPointer();
        if constexpr (std::is_base_of_v<std::remove_cv_t<P>, Object>) {
            return object != nullptr;
        } else {
            return dynamic_cast<P*>(object) != nullptr;
        }
    } else if constexpr (kind == ValueKind::Instance) {
        using P = typename detail::SharedElement<D>::Type;
        return _kind == ValueKind::Instance && *_type.info == typeid(P);
    } else if constexpr (kind == ValueKind::Struct || kind == ValueKind::Callback) {
        return _kind == kind && *_type.ops->type == typeid(D);
    } else {
        return _kind == kind;
    }
}

template <class T>
decltype(auto) Value::As() const {
    using D = std::remove_cvref_t<T>;
    constexpr ValueKind kind = ValueKindOf<D>;
    static_assert(kind != ValueKind::Other, "this type has no Value form");
    if constexpr (kind == ValueKind::Any) {
        return static_cast<const Value&>(*this);
    } else if constexpr (kind == ValueKind::String) {
        if (_kind != ValueKind::String) {
            ThrowCast(typeid(D));
        }
        if constexpr (std::is_same_v<D, std::string>) {
            return StringRef();
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            return std::string_view(StringRef());
        } else {
            return StringRef().c_str();
        }
    } else if constexpr (detail::ValuePrimitive<D>) {
        if (_kind != kind) {
            ThrowCast(typeid(D));
        }
        return GetPrimitive<D>();
    } else if constexpr (kind == ValueKind::Enum) {
        if (!Is<D>()) {
            ThrowCast(typeid(D));
        }
        return static_cast<D>(_data.i);
    } else if constexpr (kind == ValueKind::Object) {
        using P = std::conditional_t<std::is_pointer_v<D>, std::remove_pointer_t<D>,
                                     typename detail::RefElement<D>::Type>;
        Object* object = ObjectPointer();
        P* result = nullptr;
        if (object != nullptr) {
            if constexpr (std::is_base_of_v<std::remove_cv_t<P>, Object>) {
                result = object;
            } else {
                result = dynamic_cast<P*>(object);
            }
            if (result == nullptr) {
                ThrowCast(typeid(P));
            }
        } else if (_kind != ValueKind::Null && _kind != ValueKind::Object) {
            ThrowCast(typeid(P));
        }
        return D(result);
    } else if constexpr (kind == ValueKind::Instance) {
        using P = typename detail::SharedElement<D>::Type;
        if (_kind == ValueKind::Null) {
            return D();
        }
        if (!Is<D>()) {
            ThrowCast(typeid(P));
        }
        return D(std::const_pointer_cast<void>(SharedSlot()),
                 static_cast<P*>(const_cast<void*>(SharedSlot().get())));
    } else if constexpr (kind == ValueKind::Callback) {
        if (_kind == ValueKind::Null) {
            return D();
        }
        if (!Is<D>()) {
            ThrowCast(typeid(D));
        }
        return D(*static_cast<const D*>(StructPointer()));
    } else {
        if (!Is<D>()) {
            ThrowCast(typeid(D));
        }
        return *static_cast<const D*>(StructPointer());
    }
}

} // namespace Engine

template <>
struct std::hash<Engine::Value> {
    std::size_t operator()(const Engine::Value& value) const { return value.Hash(); }
};
