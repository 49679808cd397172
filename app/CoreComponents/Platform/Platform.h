#pragma once

#include "app/CoreComponents/Platform/IPlatform.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <vector>

namespace PlatformBase {

class IPositionsPack;
class PlatformPositionDescription;
class PlatformPositionsPack;

/// The content catalogue asset ("PlatformBase.Platform"), loaded as a "Record" from the catalogue
/// bundle; a variant (the game's) holds the positions and packs. JSON: {"_version",
/// "_commonLocalization"} and the variant's arrays. Read-only once loaded.
///
/// The first read of `Positions` or `PositionsPacks` settles what the bundle gave: a repeated
/// position id keeps its first position (a warning names the catalogue and the id), and a pack
/// drops the ids that no position has (a warning each). Main thread only.
class Platform : public Engine::Object, public IPlatform {
public:
    std::int32_t Version() const override { return _version; }
    Quelmar::LocalizationData* CommonLocalization() const override {
        return _commonLocalization.Get();
    }
    /// Every position, in catalogue order, one per id.
    std::span<const IPlatformPosition* const> Positions() const override;
    /// Every pack, in catalogue order.
    std::span<const IPositionsPack* const> PositionsPacks() const;

    /// Messages of the catalogue controller (PlatformMessages.h).
    struct Messages;

    static constexpr Engine::StoredName<Platform> STORED_NAME{"PlatformBase.Platform"};
    static void Describe(Engine::TypeBuilder<Platform>& t);

protected:
    /// The variant's positions and packs, as stored.
    virtual std::vector<const PlatformPositionDescription*> PositionRecords() const = 0;
    virtual std::vector<PlatformPositionsPack*> PackRecords() = 0;

private:
    void Settle() const;

    std::int32_t _version = 0;
    Engine::Ref<Quelmar::LocalizationData> _commonLocalization;

    mutable bool _settled = false;
    mutable std::vector<const IPlatformPosition*> _positionView;
    mutable std::vector<const IPositionsPack*> _packView;
};

} // namespace PlatformBase
