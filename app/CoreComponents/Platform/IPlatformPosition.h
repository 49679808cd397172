#pragma once

#include "app/Core/Enums/AvailabilityEnum.h"
#include "app/CoreComponents/Platform/StatusEnum.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace PlatformBase {

class IExtensionData;
class ILanguage;

/// One downloadable piece of content: a vehicle, a track or an object
/// ("PlatformBase.IPlatformPosition"). Everything it hands out belongs to the catalogue.
class IPlatformPosition {
public:
    virtual ~IPlatformPosition() = default;

    /// Whether the position's bundle ships with the application.
    virtual bool IsInternal() const = 0;
    virtual std::int32_t Id() const = 0;
    /// Content version of the position's bundles, kept in its saved state when downloaded.
    virtual std::int32_t Version() const = 0;
    /// The localization tag of the position's name.
    virtual const std::string& Name() const = 0;
    virtual Engine::Ref<Engine::Sprite> View() const = 0;
    virtual std::span<const Engine::Ref<Engine::Sprite>> Previews() const = 0;
    virtual StatusEnum Status() const = 0;
    virtual AvailabilityEnum Availability() const = 0;
    /// The bundle's name: its path on the server is this name, "/" and the name again.
    virtual const std::string& BundleUrl() const = 0;
    /// The position's language bundles, in catalogue order.
    virtual std::vector<const ILanguage*> SupportedLanguages() const = 0;
    virtual const IExtensionData* Extension() const = 0;

    static constexpr Engine::StoredName<IPlatformPosition> STORED_NAME{
        "PlatformBase.IPlatformPosition"};
    static void Describe(Engine::TypeBuilder<IPlatformPosition>& t);
};

} // namespace PlatformBase
