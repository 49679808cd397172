/*
 * Boxes and stores a described field through per-field function pointers, turning a missing one
 * into a `ReflectError` that names the field and its type.
 */
#include "engine/reflect/FieldInfo.h"

#include "engine/reflect/TypeInfo.h"

namespace Engine {

Value FieldInfo::Get(const void* owner) const {
    if (_get == nullptr) {
        throw ReflectError("field " + _name + " of " + _declaringType->FullName() +
                           " has no Value form");
    }
    return _get(*this, owner);
}

void FieldInfo::Set(void* owner, const Value& value) const {
    // Checked before `owner` is touched, so the field keeps its content.
    if (_set == nullptr) {
        throw ReflectError("field " + _name + " of " + _declaringType->FullName() +
                           " cannot be set from a Value");
    }
    _set(*this, owner, value);
}

} // namespace Engine
