#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <string>

namespace Engine {
class TypeInfo;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Quelmar::Components {

/// A component class by library and full name ("Quelmar.Components.ComponentNameDefinition").
/// JSON: {"_assembly", "_componentName", "_componentShortName"}.
class ComponentNameDefinition : public IWrapperData {
public:
    ComponentNameDefinition() = default;
    ComponentNameDefinition(std::string assembly, std::string componentName,
                            std::string componentShortName)
        : _assembly(std::move(assembly))
        , _componentName(std::move(componentName))
        , _componentShortName(std::move(componentShortName)) {}

    const std::string& Name() const { return _componentShortName; }

    /// The class `_componentName` of the library `_assembly` (exact names) in the registry that
    /// `AssemblyHelper` searches, or null. Once the library was found the answer (null too) is
    /// kept; a missing library is asked again next time.
    const Engine::TypeInfo* GetComponentType() const;

    std::pair<std::string, std::string> GetInfo() const override {
        return {"Component", _componentShortName};
    }

    static constexpr Engine::StoredName<ComponentNameDefinition> STORED_NAME{
        "Quelmar.Components.ComponentNameDefinition"};
    static void Describe(Engine::TypeBuilder<ComponentNameDefinition>& t);

private:
    std::string _assembly;
    std::string _componentName;
    std::string _componentShortName;
    mutable const Engine::TypeInfo* _cachedType = nullptr;
    mutable bool _typeLookedUp = false;
};

} // namespace Quelmar::Components
