/*
 * Answers questions about one described type by walking the links recorded at registration: the
 * base pointer, the interface list and the field and method lists. Kinship is decided by comparing
 * `TypeInfo` addresses, so both sides must come from the same registry. Field lookups climb the
 * base chain on the spot, while the method lookup reads a list that was merged with the bases'
 * methods beforehand.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/object/Object.h"

namespace Engine {

namespace {

// The short name: after the last "." or "+", without a bracketed generic argument list.
std::string ShortName(std::string_view fullName) {
    // Without a bracket `end` is npos and `substr` keeps the whole name. The bracket goes first
    // because arguments may hold dots: "A.List[B.C]" gives "List", where cutting at the last dot
    // first would give "C]".
    std::size_t end = fullName.find('[');
    std::string_view head = fullName.substr(0, end);
    std::size_t cut = head.find_last_of(".+");
    return std::string(cut == std::string_view::npos ? head : head.substr(cut + 1));
}

} // namespace

// `ShortName` reads the member `_fullName`, since the parameter has been moved from by then; this
// relies on `_fullName` being declared before `_name`.
TypeInfo::TypeInfo(TypeRegistry& registry, std::string library, std::string fullName,
                   std::type_index cpp)
    : _registry(&registry)
    , _library(std::move(library))
    , _fullName(std::move(fullName))
    , _name(ShortName(_fullName))
    , _cpp(cpp) {}

bool TypeInfo::IsSubclassOf(const TypeInfo& type) const {
    for (const TypeInfo* base = _base; base != nullptr; base = base->_base) {
        if (base == &type) {
            return true;
        }
    }
    return false;
}

bool TypeInfo::IsAssignableFrom(const TypeInfo& type) const {
    for (const TypeInfo* t = &type; t != nullptr; t = t->_base) {
        if (t == this) {
            return true;
        }
        // The recursion also covers an interface that reaches this one through its own base or
        // interfaces.
        if (_kind == TypeKind::Interface) {
            for (const TypeInfo* implemented : t->_interfaces) {
                if (IsAssignableFrom(*implemented)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Searches depth first, the base before the interfaces, and applies the recorded cast at each
// step, because a base or interface may sit at another address inside the object. Null from a
// branch means the target is not there, so the next one is tried.
void* TypeInfo::Upcast(void* self, const TypeInfo& target) const {
    if (this == &target) {
        return self;
    }
    if (self == nullptr) {
        return nullptr;
    }
    if (_base != nullptr) {
        if (void* found = _base->Upcast(_baseUpcast(self), target)) {
            return found;
        }
    }
    for (std::size_t i = 0; i < _interfaces.size(); ++i) {
        if (void* found = _interfaces[i]->Upcast(_interfaceUpcasts[i](self), target)) {
            return found;
        }
    }
    return nullptr;
}

std::unique_ptr<Object> TypeInfo::CreateObject() const {
    return _createObject != nullptr ? _createObject() : nullptr;
}

Value TypeInfo::CreateBoxed() const {
    return _createBoxed != nullptr ? _createBoxed() : Value();
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.Name() == name) {
            return &field;
        }
    }
    // A private base field is passed over, not a stop: a visible field of the same name further up
    // is still found.
    for (const TypeInfo* base = _base; base != nullptr; base = base->_base) {
        for (const FieldInfo& field : base->_fields) {
            if (field.Access() != MemberAccess::Private && field.Name() == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindPublicField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        for (const FieldInfo& field : type->_fields) {
            if (field.IsPublic() && field.Name() == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

// Unlike `FindField`, this returns a base's private fields too and skips public ones of that name.
const FieldInfo* TypeInfo::FindNonPublicFieldFromBase(std::string_view name) const {
    for (const TypeInfo* type = _base; type != nullptr; type = type->_base) {
        for (const FieldInfo& field : type->_fields) {
            if (!field.IsPublic() && field.Name() == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

// Inherited methods come first in `_methods`, so among overloads an inherited one, or its
// override, wins over one newly declared here.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo* method : _methods) {
        if (method->Name() == name) {
            return method;
        }
    }
    return nullptr;
}

// The view points into the stored member, so it must not outlive this `TypeInfo`.
std::string_view TypeInfo::EnumName(std::int64_t number) const {
    for (const EnumMember& member : _enumMembers) {
        if (member.Number == number) {
            return member.Name;
        }
    }
    return {};
}

} // namespace Engine
