#pragma once

#include "engine/reflect/StoredName.h"

#include <typeinfo>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace PlatformBase {

/// The variant data of a position or a pack ("PlatformBase.IExtensionData"): records looked up
/// by their type.
class IExtensionData {
public:
    virtual ~IExtensionData() = default;

    /// The extension's record of type `T`, or null when it holds none of that type. The record
    /// belongs to the catalogue and lives as long as it does.
    template <class T>
    const T* GetExtension() const {
        return static_cast<const T*>(FindExtension(typeid(T)));
    }

    static constexpr Engine::StoredName<IExtensionData> STORED_NAME{"PlatformBase.IExtensionData"};
    static void Describe(Engine::TypeBuilder<IExtensionData>& t);

protected:
    /// The record whose exact class is `type`, or null.
    virtual const void* FindExtension(const std::type_info& type) const = 0;
};

} // namespace PlatformBase
