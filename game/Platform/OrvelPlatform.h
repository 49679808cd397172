#pragma once

#include "app/CoreComponents/Platform/IExtensionData.h"
#include "app/CoreComponents/Platform/Platform.h"
#include "app/CoreComponents/Platform/PlatformPositionDescription.h"
#include "app/CoreComponents/Platform/PlatformPositionsPack.h"

#include <vector>

/// The game's content catalogue ("OrvelPlatform"): positions with their kind, track limits, part
/// pictures and refuelling switch, packs with an extra picture. JSON: the base's fields,
/// "_platformPositions" and "_positionsPacks".
class OrvelPlatform : public PlatformBase::Platform {
public:
    /// What a position is ("OrvelPlatform+PositionTypeEnum").
    enum class PositionTypeEnum : int {
        Car = 0,
        Track = 1,
        Object = 2,
    };

    /// The variant data of a position ("OrvelPlatform+PositionExtension"): four records, each
    /// always present (a catalogue that leaves one out gets its defaults).
    class PositionExtension : public PlatformBase::IExtensionData {
    public:
        /// "OrvelPlatform+PositionExtension+PositionTypeData". JSON: {"_positionType"}.
        class PositionTypeData {
        public:
            PositionTypeEnum PositionType() const { return _positionType; }
            static constexpr Engine::StoredName<PositionTypeData> STORED_NAME{
                "OrvelPlatform+PositionExtension+PositionTypeData"};
            static void Describe(Engine::TypeBuilder<PositionTypeData>& t);

        private:
            PositionTypeEnum _positionType = PositionTypeEnum::Car;
        };
        /// For a vehicle, the tracks it may drive; empty allows every track
        /// ("OrvelPlatform+PositionExtension+TrackLimitationData"). JSON: {"_trackIds"}.
        class TrackLimitationData {
        public:
            const std::vector<std::int32_t>& TrackIds() const { return _trackIds; }
            static constexpr Engine::StoredName<TrackLimitationData> STORED_NAME{
                "OrvelPlatform+PositionExtension+TrackLimitationData"};
            static void Describe(Engine::TypeBuilder<TrackLimitationData>& t);

        private:
            std::vector<std::int32_t> _trackIds;
        };
        /// For a vehicle, the pictures of its parts, one per part
        /// ("OrvelPlatform+PositionExtension+DetailsMetaData"). JSON: {"_details"}.
        class DetailsMetaData {
        public:
            const std::vector<Engine::Ref<Engine::Sprite>>& Details() const { return _details; }
            static constexpr Engine::StoredName<DetailsMetaData> STORED_NAME{
                "OrvelPlatform+PositionExtension+DetailsMetaData"};
            static void Describe(Engine::TypeBuilder<DetailsMetaData>& t);

        private:
            std::vector<Engine::Ref<Engine::Sprite>> _details;
        };
        /// Whether a drive with this vehicle skips the gas station
        /// ("OrvelPlatform+PositionExtension+ChargingData"). JSON: {"_skipCharging"}.
        class ChargingData {
        public:
            bool SkipCharging() const { return _skipCharging; }
            static constexpr Engine::StoredName<ChargingData> STORED_NAME{
                "OrvelPlatform+PositionExtension+ChargingData"};
            static void Describe(Engine::TypeBuilder<ChargingData>& t);

        private:
            bool _skipCharging = false;
        };

        static constexpr Engine::StoredName<PositionExtension> STORED_NAME{
            "OrvelPlatform+PositionExtension"};
        static void Describe(Engine::TypeBuilder<PositionExtension>& t);

    protected:
        const void* FindExtension(const std::type_info& type) const override;

    private:
        PositionTypeData _positionTypeData;
        TrackLimitationData _trackLimitationData;
        DetailsMetaData _detailsMetaData;
        ChargingData _chargingData;
    };

    /// The variant data of a pack ("OrvelPlatform+PackExtension").
    class PackExtension : public PlatformBase::IExtensionData {
    public:
        /// An extra picture of the pack for the vehicle selection
        /// ("OrvelPlatform+PackExtension+AdditionalViewData"). JSON: {"_additionalView"}.
        class AdditionalViewData {
        public:
            Engine::Ref<Engine::Sprite> AdditionalView() const { return _additionalView; }
            static constexpr Engine::StoredName<AdditionalViewData> STORED_NAME{
                "OrvelPlatform+PackExtension+AdditionalViewData"};
            static void Describe(Engine::TypeBuilder<AdditionalViewData>& t);

        private:
            Engine::Ref<Engine::Sprite> _additionalView;
        };

        static constexpr Engine::StoredName<PackExtension> STORED_NAME{
            "OrvelPlatform+PackExtension"};
        static void Describe(Engine::TypeBuilder<PackExtension>& t);

    protected:
        const void* FindExtension(const std::type_info& type) const override;

    private:
        AdditionalViewData _additionalViewData;
    };

    /// "OrvelPlatform+PositionDescription". JSON: the base's fields and "_positionExtension".
    class PositionDescription : public PlatformBase::PlatformPositionDescription {
    public:
        const PlatformBase::IExtensionData* Extension() const override {
            return &_positionExtension;
        }
        static constexpr Engine::StoredName<PositionDescription> STORED_NAME{
            "OrvelPlatform+PositionDescription"};
        static void Describe(Engine::TypeBuilder<PositionDescription>& t);

    private:
        PositionExtension _positionExtension;
    };

    /// "OrvelPlatform+PositionsPack". JSON: the base's fields and "_packExtension".
    class PositionsPack : public PlatformBase::PlatformPositionsPack {
    public:
        const PlatformBase::IExtensionData* Extension() const override { return &_packExtension; }
        static constexpr Engine::StoredName<PositionsPack> STORED_NAME{
            "OrvelPlatform+PositionsPack"};
        static void Describe(Engine::TypeBuilder<PositionsPack>& t);

    private:
        PackExtension _packExtension;
    };

    static constexpr Engine::StoredName<OrvelPlatform> STORED_NAME{"OrvelPlatform"};
    static void Describe(Engine::TypeBuilder<OrvelPlatform>& t);

protected:
    std::vector<const PlatformBase::PlatformPositionDescription*> PositionRecords() const override;
    std::vector<PlatformBase::PlatformPositionsPack*> PackRecords() override;

private:
    std::vector<PositionDescription> _platformPositions;
    std::vector<PositionsPack> _positionsPacks;
};
