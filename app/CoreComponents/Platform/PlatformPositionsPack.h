#pragma once

#include "app/CoreComponents/Platform/IPositionsPack.h"

#include <functional>
#include <string_view>
#include <vector>

namespace PlatformBase {

class Platform;

/// A pack as the catalogue stores it ("PlatformBase.PlatformPositionsPack"); the variant adds
/// its extension. JSON: {"_id", "_availability", "_viewImage", "_positions"}.
class PlatformPositionsPack : public IPositionsPack {
public:
    std::int32_t Id() const override { return _id; }
    PackAvailabilityEnum Availability() const override { return _availability; }
    std::span<const std::int32_t> Positions() const override { return _positions; }
    Engine::Ref<Engine::Sprite> View() const override { return _viewImage; }

    static constexpr Engine::StoredName<PlatformPositionsPack> STORED_NAME{
        "PlatformBase.PlatformPositionsPack"};
    static void Describe(Engine::TypeBuilder<PlatformPositionsPack>& t);

private:
    friend class Platform;

    // Drops the ids `known` refuses, with a warning each naming the catalogue.
    void KeepKnownPositions(const std::function<bool(std::int32_t)>& known,
                            std::string_view catalogue);

    std::int32_t _id = 0;
    PackAvailabilityEnum _availability = PackAvailabilityEnum::Everywhere;
    Engine::Ref<Engine::Sprite> _viewImage;
    std::vector<std::int32_t> _positions;
};

} // namespace PlatformBase
