/*
 * Registers types in two steps and looks them up by name or C++ type. `Begin` checks the names and
 * makes a bare `TypeInfo`; `Commit` takes it once described, merges the base's methods into its
 * lists, links its type references and enters it in the indexes. `_types` owns the descriptions,
 * while the two maps hold plain pointers to them. A reference to a type not yet registered waits
 * in `_pending` until that type is committed.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/object/Object.h"
#include "engine/reflect/ReflectError.h"

#include <algorithm>

namespace Engine {

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// Enters nothing in the registry, so a description that fails before `Commit` leaves no trace. The
// same full name may exist in two libraries, but a C++ type can be registered once per registry.
std::unique_ptr<TypeInfo> TypeRegistry::Begin(std::string_view library, std::string_view fullName,
                                              const std::type_info& cpp) {
    if (fullName.empty()) {
        throw ReflectError("a type needs a full name");
    }
    if (_byCpp.contains(cpp)) {
        throw ReflectError("the C++ type " + CppTypeName(cpp) + " is registered already");
    }
    if (Find(library, fullName) != nullptr) {
        throw ReflectError("the type " + std::string(fullName) + " of " + std::string(library) +
                           " is registered already");
    }
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<TypeInfo>(
        new TypeInfo(*this, std::string(library), std::string(fullName), cpp));
}

void TypeRegistry::Resolve(TypeRef& ref) {
    if (ref.Info != nullptr) {
        return;
    }
    auto found = _byCpp.find(ref.Cpp);
    if (found != _byCpp.end()) {
        ref.Info = found->second;
    } else {
        // The address of the reference itself is kept, so the vectors holding fields, methods,
        // parameters and arguments must not grow or move their elements after this. Several
        // references may wait for one type, hence the multimap.
        _pending.emplace(ref.Cpp, &ref);
    }
}

// The method merge runs first because a bad override throws: up to there only `info` has changed,
// and it is dropped together with `owned`.
const TypeInfo& TypeRegistry::Commit(std::unique_ptr<TypeInfo> owned) {
    TypeInfo& info = *owned;

    // Methods(): the bases' inherited (non-private) methods, overrides in their place, then new.
    // AllMethods(): the same walk keeping the bases' private methods where they stand.
    if (info._base != nullptr) {
        // The base's lists hold its inherited methods and all of its own; its privates stay.
        for (const MethodInfo* method : info._base->_methods) {
            if (method->Access() != MemberAccess::Private) {
                info._methods.push_back(method);
            }
        }
        info._allMethods = info._base->_allMethods;
    }
    for (MethodInfo& method : info._ownMethods) {
        if (!method._isOverride) {
            info._methods.push_back(&method);
            info._allMethods.push_back(&method);
            continue;
        }
        // Name and signature must both match, which picks the right overload. Skipping methods
        // declared by this type means a slot that was already overridden cannot be taken twice.
        // Private base methods are not in the list, so they cannot be overridden.
        auto inherited = std::find_if(
            info._methods.begin(), info._methods.end(), [&](const MethodInfo* candidate) {
                return &candidate->DeclaringType() != &info && candidate->Name() == method.Name() &&
                       *candidate->_signature == *method._signature;
            });
        if (inherited == info._methods.end()) {
            throw ReflectError(info._fullName + "." + method.Name() +
                               " overrides no inherited method");
        }
        // An override without attributes takes over those of the method it replaces; one that has
        // its own keeps just those, with no merging.
        if (method._attributes.IsEmpty()) {
            method._attributes = (*inherited)->_attributes;
        }
        // This has to come before the slot is overwritten, since the old pointer in `*inherited`
        // is what it searches for. With base methods A and B, an override of B and a new C, the
        // list becomes A, the new B, C.
        std::replace(info._allMethods.begin(), info._allMethods.end(), *inherited,
                     static_cast<const MethodInfo*>(&method));
        *inherited = &method;
    }

    // Point every type reference at its TypeInfo, now or when that type is registered.
    for (FieldInfo& field : info._fields) {
        Resolve(field._type);
    }
    for (MethodInfo& method : info._ownMethods) {
        for (TypeRef& parameter : method._parameters) {
            Resolve(parameter);
        }
        Resolve(method._returnType);
    }
    for (ConstructorInfo& constructor : info._constructors) {
        for (TypeRef& parameter : constructor._parameters) {
            Resolve(parameter);
        }
    }
    for (TypeRef& argument : info._genericArguments) {
        Resolve(argument);
    }

    // A type that names itself is completed here as well: it was not in `_byCpp` when `Resolve`
    // ran, so its own references went to `_pending`.
    auto [first, last] = _pending.equal_range(info._cpp);
    for (auto it = first; it != last; ++it) {
        it->second->Info = &info;
    }
    _pending.erase(first, last);

    _byCpp.emplace(info._cpp, &info);
    auto library = _byLibrary.find(info._library);
    if (library == _byLibrary.end()) {
        library = _byLibrary.emplace(info._library, NameMap()).first;
    }
    library->second.emplace(info._fullName, &info);
    // Moving the pointer leaves the `TypeInfo` where it is, so `info` and the pointers in the maps
    // stay valid.
    _types.push_back(std::move(owned));
    return info;
}

std::vector<std::string> TypeRegistry::Libraries() const {
    std::vector<std::string> names;
    names.reserve(_byLibrary.size());
    for (const auto& [name, types] : _byLibrary) {
        names.push_back(name);
    }
    // The map has no order of its own; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

const TypeInfo* TypeRegistry::Find(std::string_view library, std::string_view fullName) const {
    auto types = _byLibrary.find(library);
    if (types == _byLibrary.end()) {
        return nullptr;
    }
    // The transparent hash lets a `string_view` be looked up without building a string.
    auto type = types->second.find(fullName);
    return type != types->second.end() ? type->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = _byCpp.find(type);
    return found != _byCpp.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::TypeOf(const Value& value) const {
    return value.IsNull() ? nullptr : Find(value.CppType());
}

// Looks for the exact dynamic class: an object of an unregistered class gives null even if its
// base is registered.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    return Find(typeid(object));
}

// The pending references and both maps point into the descriptions, so they are emptied before
// `_types` destroys those.
void TypeRegistry::Clear() {
    _pending.clear();
    _byLibrary.clear();
    _byCpp.clear();
    _types.clear();
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> types;
    types.reserve(_types.size());
    for (const auto& type : _types) {
        types.push_back(type.get());
    }
    return types;
}

} // namespace Engine
