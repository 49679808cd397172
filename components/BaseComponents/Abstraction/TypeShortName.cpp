/*
 * Turns a runtime type into a short label for logs, asking the registry first and trimming the C++
 * name only when the type is not registered.
 */
#include "components/BaseComponents/Abstraction/TypeShortName.h"

#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <typeindex>

namespace Quelmar::Components {

std::string TypeShortName(const std::type_info& type) {
    if (const Engine::TypeInfo* info = AssemblyHelper::Registry().Find(std::type_index(type))) {
        return std::string(info->Name());
    }
    std::string name = Engine::CppTypeName(type);
    // Template arguments go first: in `A::Box<B::Item>` the last "::" would otherwise be the one
    // before `Item`.
    name = name.substr(0, name.find('<'));
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace Quelmar::Components
