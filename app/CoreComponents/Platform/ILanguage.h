#pragma once

#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace PlatformBase {

/// A language bundle of a position ("PlatformBase.ILanguage").
class ILanguage {
public:
    virtual ~ILanguage() = default;

    /// The language number, as the saved language choice counts them.
    virtual std::int32_t Id() const = 0;
    /// The language bundle's name (not an address): it lies in the position's bundle folder.
    virtual const std::string& BundleUrl() const = 0;
    /// Whether the bundle ships with the application rather than the content server.
    virtual bool IsInternal() const = 0;

    static constexpr Engine::StoredName<ILanguage> STORED_NAME{"PlatformBase.ILanguage"};
    static void Describe(Engine::TypeBuilder<ILanguage>& t);
};

} // namespace PlatformBase
