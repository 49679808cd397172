/*
 * Answers the platform base's lookups of extension records by type and exposes positions and packs
 * as base-class pointers. Those pointers lead into this catalogue's own members and vectors, so
 * they hold only while the object lives and its vectors are not changed.
 */
#include "game/Platform/OrvelPlatform.h"

#include <typeinfo>

const void* OrvelPlatform::PositionExtension::FindExtension(const std::type_info& type) const {
    // The result is untyped, so the caller must cast it back to exactly the type it asked for. A
    // new record needs its own branch here, or its lookup ends in null.
    if (type == typeid(PositionTypeData)) {
        return &_positionTypeData;
    }
    if (type == typeid(DetailsMetaData)) {
        return &_detailsMetaData;
    }
    if (type == typeid(TrackLimitationData)) {
        return &_trackLimitationData;
    }
    if (type == typeid(ChargingData)) {
        return &_chargingData;
    }
    return nullptr;
}

const void* OrvelPlatform::PackExtension::FindExtension(const std::type_info& type) const {
    return type == typeid(AdditionalViewData) ? &_additionalViewData : nullptr;
}

std::vector<const PlatformBase::PlatformPositionDescription*>
OrvelPlatform::PositionRecords() const {
    std::vector<const PlatformBase::PlatformPositionDescription*> records;
    records.reserve(_platformPositions.size());
    for (const PositionDescription& position : _platformPositions) {
        records.push_back(&position);
    }
    return records;
}

std::vector<PlatformBase::PlatformPositionsPack*> OrvelPlatform::PackRecords() {
    std::vector<PlatformBase::PlatformPositionsPack*> records;
    records.reserve(_positionsPacks.size());
    // Iterates by non-const reference, so callers can alter the stored packs, while positions go
    // out as const.
    for (PositionsPack& pack : _positionsPacks) {
        records.push_back(&pack);
    }
    return records;
}
