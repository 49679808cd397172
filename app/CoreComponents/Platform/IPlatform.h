#pragma once

#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <span>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {
class LocalizationData;
}

namespace PlatformBase {

class IPlatformPosition;

/// The content catalogue ("PlatformBase.IPlatform").
class IPlatform {
public:
    virtual ~IPlatform() = default;

    virtual std::int32_t Version() const = 0;
    /// The texts shared by every position (null when the catalogue names none).
    virtual Quelmar::LocalizationData* CommonLocalization() const = 0;
    /// Every position, in catalogue order, one per id.
    virtual std::span<const IPlatformPosition* const> Positions() const = 0;

    static constexpr Engine::StoredName<IPlatform> STORED_NAME{"PlatformBase.IPlatform"};
    static void Describe(Engine::TypeBuilder<IPlatform>& t);
};

} // namespace PlatformBase
