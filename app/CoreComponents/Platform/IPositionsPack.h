#pragma once

#include "app/CoreComponents/Platform/PackAvailabilityEnum.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <span>

namespace Engine {
class Sprite;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace PlatformBase {

class IExtensionData;

/// A group of positions for the selection screens ("PlatformBase.IPositionsPack").
class IPositionsPack {
public:
    virtual ~IPositionsPack() = default;

    virtual std::int32_t Id() const = 0;
    virtual PackAvailabilityEnum Availability() const = 0;
    /// Ids of the pack's positions, in catalogue order; reached through its catalogue, only ids
    /// that the catalogue holds.
    virtual std::span<const std::int32_t> Positions() const = 0;
    virtual Engine::Ref<Engine::Sprite> View() const = 0;
    virtual const IExtensionData* Extension() const = 0;

    static constexpr Engine::StoredName<IPositionsPack> STORED_NAME{"PlatformBase.IPositionsPack"};
    static void Describe(Engine::TypeBuilder<IPositionsPack>& t);
};

} // namespace PlatformBase
