/*
 * Tags one union with a kind and a primitive type, and tests these before reading the payload, so
 * that bits, text pointers and object pointers are not taken for one another.
 */
#include "engine/nrbf/NrbfValue.h"

#include "engine/nrbf/NrbfError.h"

#include <limits>
#include <string>

namespace Engine {

// Keeps the pointer without copying the text. The stored length has 32 bits, so the size check
// must come before the cast, which would cut a larger size short.
NrbfValue NrbfValue::Text(NrbfPrimitiveType type, std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw NrbfError("MS-NRBF: a text value longer than 4 GiB");
    }
    NrbfValue value;
    value._kind = Kind::Primitive;
    value._type = type;
    value._size = static_cast<std::uint32_t>(text.size());
    value._text = text.data();
    return value;
}

std::string_view NrbfValue::AsText() const {
    if (!Is(NrbfPrimitiveType::Decimal) && !Is(NrbfPrimitiveType::String)) {
        throw NrbfError(
            "MS-NRBF: expected a Decimal or String value, found " +
            std::string(IsObject() ? "an object" : NrbfPrimitiveTypeName(PrimitiveType())));
    }
    return {_text, _size};
}

// The type must match exactly, with no widening: `AsInt64` on an Int32 value throws.
std::uint64_t NrbfValue::Checked(NrbfPrimitiveType type) const {
    if (!Is(type)) {
        throw NrbfError(
            "MS-NRBF: expected a " + std::string(NrbfPrimitiveTypeName(type)) + " value, found " +
            std::string(IsObject() ? "an object" : NrbfPrimitiveTypeName(PrimitiveType())));
    }
    return _bits;
}

bool NrbfValue::operator==(const NrbfValue& other) const {
    if (_kind != other._kind) {
        return false;
    }
    switch (_kind) {
    case Kind::Null:
        return true;
    case Kind::Object:
        return _object == other._object;
    case Kind::Primitive:
        if (_type != other._type) {
            return false;
        }
        // Decimals compare as text, so "1.0" and "1.00" differ. Floats compare as bits below, so
        // 0.0 and -0.0 differ too.
        if (_type == NrbfPrimitiveType::Decimal || _type == NrbfPrimitiveType::String) {
            return AsText() == other.AsText();
        }
        return _bits == other._bits;
    }
    return false;
}

} // namespace Engine
