/*
 * Describes the game's catalogue classes to the engine's type registry and registers them under
 * the game library. Each Describe lists a class's private fields by name, marks them for
 * serialization and, where there is one, states the base or interface. The classes nest: small
 * records sit inside a position or pack extension, the extensions inside a position description or
 * a positions pack, and the platform itself comes on top. RegisterOrvelPlatformTypes follows that
 * nesting from the inside out, so a new class belongs ahead of the one that holds it.
 */
#include "game/Platform/OrvelPlatformTypes.h"

#include "engine/assets/Sprite.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Platform/OrvelPlatform.h"
#include "runtime/Utility/LibraryNames.h"

using Engine::MemberAccess;
using Engine::TypeBuilder;

using Extension = OrvelPlatform::PositionExtension;

void Extension::PositionTypeData::Describe(TypeBuilder<PositionTypeData>& t) {
    // The quoted name is a literal of its own: renaming the C++ member does not change the name
    // given to the registry. Taking the address of a private member compiles here because Describe
    // is itself a member of the class.
    t.Field("_positionType", &PositionTypeData::_positionType, MemberAccess::Private).Serialize();
}

void Extension::TrackLimitationData::Describe(TypeBuilder<TrackLimitationData>& t) {
    t.Field("_trackIds", &TrackLimitationData::_trackIds, MemberAccess::Private).Serialize();
}

void Extension::DetailsMetaData::Describe(TypeBuilder<DetailsMetaData>& t) {
    t.Field("_details", &DetailsMetaData::_details, MemberAccess::Private).Serialize();
}

void Extension::ChargingData::Describe(TypeBuilder<ChargingData>& t) {
    t.Field("_skipCharging", &ChargingData::_skipCharging, MemberAccess::Private).Serialize();
}

void Extension::Describe(TypeBuilder<PositionExtension>& t) {
    // An interface is stated with Implements, while a base class, as in PositionDescription below,
    // is stated with Base.
    t.Implements<PlatformBase::IExtensionData>();
    t.Field("_positionTypeData", &PositionExtension::_positionTypeData, MemberAccess::Private)
        .Serialize();
    t.Field("_trackLimitationData", &PositionExtension::_trackLimitationData, MemberAccess::Private)
        .Serialize();
    t.Field("_detailsMetaData", &PositionExtension::_detailsMetaData, MemberAccess::Private)
        .Serialize();
    t.Field("_chargingData", &PositionExtension::_chargingData, MemberAccess::Private).Serialize();
}

void OrvelPlatform::PackExtension::AdditionalViewData::Describe(
    TypeBuilder<AdditionalViewData>& t) {
    t.Field("_additionalView", &AdditionalViewData::_additionalView, MemberAccess::Private)
        .Serialize();
}

void OrvelPlatform::PackExtension::Describe(TypeBuilder<PackExtension>& t) {
    t.Implements<PlatformBase::IExtensionData>();
    t.Field("_additionalViewData", &PackExtension::_additionalViewData, MemberAccess::Private)
        .Serialize();
}

void OrvelPlatform::PositionDescription::Describe(TypeBuilder<PositionDescription>& t) {
    t.Base<PlatformBase::PlatformPositionDescription>();
    t.Field("_positionExtension", &PositionDescription::_positionExtension, MemberAccess::Private)
        .Serialize();
}

void OrvelPlatform::PositionsPack::Describe(TypeBuilder<PositionsPack>& t) {
    t.Base<PlatformBase::PlatformPositionsPack>();
    t.Field("_packExtension", &PositionsPack::_packExtension, MemberAccess::Private).Serialize();
}

void OrvelPlatform::Describe(TypeBuilder<OrvelPlatform>& t) {
    t.Base<PlatformBase::Platform>();
    t.Field("_platformPositions", &OrvelPlatform::_platformPositions, MemberAccess::Private)
        .Serialize();
    t.Field("_positionsPacks", &OrvelPlatform::_positionsPacks, MemberAccess::Private).Serialize();
}

void RegisterOrvelPlatformTypes(Engine::TypeRegistry& registry) {
    const char* game = Quelmar::GAME_LIBRARY_STR;
    // An enum cannot have a Describe member, so its stored name and its members are given here,
    // the members through a lambda. An enumerator added to PositionTypeEnum needs its own line
    // too, since nothing derives the list from the C++ enum.
    registry.Register<OrvelPlatform::PositionTypeEnum>(
        game, "OrvelPlatform+PositionTypeEnum",
        [](TypeBuilder<OrvelPlatform::PositionTypeEnum>& t) {
            using P = OrvelPlatform::PositionTypeEnum;
            t.Member("Car", P::Car);
            t.Member("Track", P::Track);
            t.Member("Object", P::Object);
        });
    // Records before the classes that hold them.
    registry.Register<Extension::PositionTypeData>(game);
    registry.Register<Extension::TrackLimitationData>(game);
    registry.Register<Extension::DetailsMetaData>(game);
    registry.Register<Extension::ChargingData>(game);
    registry.Register<Extension>(game);
    registry.Register<OrvelPlatform::PackExtension::AdditionalViewData>(game);
    registry.Register<OrvelPlatform::PackExtension>(game);
    registry.Register<OrvelPlatform::PositionDescription>(game);
    registry.Register<OrvelPlatform::PositionsPack>(game);
    // Last, because its fields lead to the descriptions and packs registered just above.
    registry.Register<OrvelPlatform>(game);
}
