/*
 * Maps the C++ type of a point field to its link record, entered by the point constructors, and
 * tests whether one object class can feed another.
 */
#include "runtime/LogicComponent/PointTypes.h"

#include "engine/reflect/TypeRegistry.h"

#include <unordered_map>

namespace Quelmar::detail {

namespace {

std::unordered_map<std::type_index, LinkType>& LinkTypes() {
    // Built on first use, so points constructed during static initialisation can register too.
    static std::unordered_map<std::type_index, LinkType> types;
    return types;
}

} // namespace

bool RegisterLinkType(std::type_index type, LinkType kind) {
    LinkTypes().emplace(type, kind);
    return true;
}

const LinkType* FindLinkType(std::type_index type) {
    const auto& types = LinkTypes();
    auto found = types.find(type);
    // The pointer stays valid as the table grows, since rehashing does not move elements.
    return found != types.end() ? &found->second : nullptr;
}

bool IsObjectClassOf(const std::type_info& derived, const std::type_info& base,
                     const Engine::TypeRegistry* registry) {
    // Needs no registry, so these cases hold for a null one too.
    if (derived == base || base == typeid(Engine::Object)) {
        return true;
    }
    if (registry == nullptr) {
        return false;
    }
    const Engine::TypeInfo* derivedType = registry->Find(derived);
    const Engine::TypeInfo* baseType = registry->Find(base);
    return derivedType != nullptr && baseType != nullptr &&
           baseType->IsAssignableFrom(*derivedType);
}

} // namespace Quelmar::detail
