#pragma once

#include "engine/reflect/TypeInfo.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;
class Value;
template <class T>
class TypeBuilder;

/// The types that stored data and messages can name, found by (library, full stored name) and
/// by C++ type.
///
/// Registration is explicit: `Register<T>` runs `T::Describe(TypeBuilder<T>&)` (or the given
/// describe function, for enums and types that cannot have a member) and then holds the type
/// for its lifetime. A base or interface must be registered before the types that name it.
/// Names are UTF-8 byte strings compared exactly. The process has one registry,
/// `TypeRegistry::Global()`; tests make their own. Register on one thread before any lookup;
/// lookups are then read-only and may run on any thread.
///
/// `Register` is defined in TypeBuilder.h: include that where types are registered.
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// The process registry. Tests that fill it call `Clear` afterwards.
    static TypeRegistry& Global();

    /// Describes `T` with its `static void Describe(TypeBuilder<T>&)` and registers it under
    /// `library` and `fullName`. Throws `ReflectError` for a C++ type or name registered before,
    /// an unregistered base, or an inconsistent description; nothing is registered then.
    template <class T>
    const TypeInfo& Register(std::string_view library, std::string_view fullName);
    /// The same under the class's own `STORED_NAME` (see StoredName.h).
    template <class T>
    const TypeInfo& Register(std::string_view library);
    /// The same with an outside describe function (may be null for a bare type).
    template <class T>
    const TypeInfo& Register(std::string_view library, std::string_view fullName,
                             void (*describe)(TypeBuilder<T>&));

    /// The type stored under that library and full name, or null.
    const TypeInfo* Find(std::string_view library, std::string_view fullName) const;
    /// The type registered for that C++ type, or null.
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }

    /// The registered type of what `value` holds: the dynamic class of a live object, the enum,
    /// struct, instance or delegate type; null when that type is not registered.
    const TypeInfo* TypeOf(const Value& value) const;
    /// The registered type of `object`'s dynamic class, or null.
    const TypeInfo* TypeOf(const Object& object) const;

    std::size_t Count() const { return _types.size(); }
    /// Every registered type, in the order of registration (for lookups by something other than
    /// the stored name, such as a short name a person typed).
    std::vector<const TypeInfo*> Types() const;

    /// The names of the libraries that hold at least one type, sorted.
    std::vector<std::string> Libraries() const;

    /// Forgets every type. Pointers to the registry's TypeInfos dangle afterwards.
    void Clear();

private:
    template <class T>
    friend class TypeBuilder;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    using NameMap = std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>>;

    std::unique_ptr<TypeInfo> Begin(std::string_view library, std::string_view fullName,
                                    const std::type_info& cpp);
    const TypeInfo& Commit(std::unique_ptr<TypeInfo> info);
    void Resolve(TypeRef& ref);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::type_index, TypeInfo*> _byCpp;
    std::unordered_map<std::string, NameMap, NameHash, std::equal_to<>> _byLibrary;
    // Type references to C++ types not registered yet, filled in when they are.
    std::unordered_multimap<std::type_index, TypeRef*> _pending;
};

} // namespace Engine
