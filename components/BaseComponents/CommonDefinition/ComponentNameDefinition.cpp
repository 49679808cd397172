/*
 * Resolves a stored library and class name to type information on first use, and describes the
 * stored names to the registry.
 */
#include "components/BaseComponents/CommonDefinition/ComponentNameDefinition.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/AssemblyHelper.h"

namespace Quelmar::Components {

const Engine::TypeInfo* ComponentNameDefinition::GetComponentType() const {
    if (_typeLookedUp) {
        return _cachedType;
    }
    const Engine::TypeRegistry& registry = AssemblyHelper::Registry();
    // Searching for the library separately tells a library that is not registered yet from one
    // that lacks the class; only the second answer is final.
    for (const std::string& library : registry.Libraries()) {
        if (library == _assembly) {
            _cachedType = registry.Find(library, _componentName);
            // The flag is needed because null is a valid cached answer, so the pointer alone
            // cannot show that the lookup was done.
            _typeLookedUp = true;
            return _cachedType;
        }
    }
    return nullptr;
}

void ComponentNameDefinition::Describe(Engine::TypeBuilder<ComponentNameDefinition>& t) {
    using Engine::MemberAccess;
    t.Implements<IWrapperData>();
    t.Field("_assembly", &ComponentNameDefinition::_assembly, MemberAccess::Private).Serialize();
    t.Field("_componentName", &ComponentNameDefinition::_componentName, MemberAccess::Private)
        .Serialize();
    t.Field("_componentShortName", &ComponentNameDefinition::_componentShortName,
            MemberAccess::Private)
        .Serialize();
}

} // namespace Quelmar::Components
