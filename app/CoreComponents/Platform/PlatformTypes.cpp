/*
 * Tells the type registry how the catalogue's types are built, so that they can be found, filled
 * from stored data and constructed by library and name. The Describe functions hand a TypeBuilder
 * the kind, the base or interface, the private fields to serialize, or the constructors of one
 * type. RegisterPlatformTypes then enters the types in the registry: enumerations first, then
 * interfaces, the records that implement them, the messages and finally the controller component.
 * A type added to the catalogue needs both its description and its line in that function.
 */
#include "app/CoreComponents/Platform/PlatformTypes.h"

#include "app/Core/ExternalResourceManager/ContentBundleWrapper.h"
#include "app/CoreComponents/Platform/IExtensionData.h"
#include "app/CoreComponents/Platform/IPositionsPack.h"
#include "app/CoreComponents/Platform/Platform.h"
#include "app/CoreComponents/Platform/PlatformControllerComponent.h"
#include "app/CoreComponents/Platform/PlatformMessages.h"
#include "app/CoreComponents/Platform/PlatformPositionDescription.h"
#include "app/CoreComponents/Platform/PlatformPositionsPack.h"
#include "engine/assets/Sprite.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace PlatformBase {

using Engine::MemberAccess;
using Engine::TypeBuilder;
using Engine::TypeKind;

// For the five interfaces only the kind is recorded. They hold no data to serialize, and a record
// connects to its interface by naming it in Implements.
void IExtensionData::Describe(TypeBuilder<IExtensionData>& t) {
    t.SetKind(TypeKind::Interface);
}

void ILanguage::Describe(TypeBuilder<ILanguage>& t) {
    t.SetKind(TypeKind::Interface);
}

void IPlatformPosition::Describe(TypeBuilder<IPlatformPosition>& t) {
    t.SetKind(TypeKind::Interface);
}

void IPositionsPack::Describe(TypeBuilder<IPositionsPack>& t) {
    t.SetKind(TypeKind::Interface);
}

void IPlatform::Describe(TypeBuilder<IPlatform>& t) {
    t.SetKind(TypeKind::Interface);
}

// The strings are the keys used in stored JSON, so renaming one breaks the match with existing
// catalogues even though the code still compiles. The bundle field is an object of its own and
// nests in the JSON, for example "_bundleUrl": {"_contentBundleName": "p0_en"}.
void SupportedLanguageData::Describe(TypeBuilder<SupportedLanguageData>& t) {
    t.Implements<ILanguage>();
    t.Field("_id", &SupportedLanguageData::_id, MemberAccess::Private).Serialize();
    t.Field("_bundleUrl", &SupportedLanguageData::_bundleUrl, MemberAccess::Private).Serialize();
    t.Field("_isInternal", &SupportedLanguageData::_isInternal, MemberAccess::Private).Serialize();
}

// A field takes part in serialization only through its line here; a new member without one stays
// at its initial value after a load. The private access mark goes with the pointer to a private
// member, which this static member function is allowed to take.
void PlatformPositionDescription::Describe(TypeBuilder<PlatformPositionDescription>& t) {
    using P = PlatformPositionDescription;
    t.Implements<IPlatformPosition>();
    t.Field("_id", &P::_id, MemberAccess::Private).Serialize();
    t.Field("_version", &P::_version, MemberAccess::Private).Serialize();
    t.Field("_name", &P::_name, MemberAccess::Private).Serialize();
    t.Field("_viewImage", &P::_viewImage, MemberAccess::Private).Serialize();
    t.Field("_previewImages", &P::_previewImages, MemberAccess::Private).Serialize();
    t.Field("_status", &P::_status, MemberAccess::Private).Serialize();
    t.Field("_availability", &P::_availability, MemberAccess::Private).Serialize();
    t.Field("_supportedLanguages", &P::_supportedLanguages, MemberAccess::Private).Serialize();
    t.Field("_bundleUrl", &P::_bundleUrl, MemberAccess::Private).Serialize();
    t.Field("_isInternal", &P::_isInternal, MemberAccess::Private).Serialize();
}

void PlatformPositionsPack::Describe(TypeBuilder<PlatformPositionsPack>& t) {
    using P = PlatformPositionsPack;
    t.Implements<IPositionsPack>();
    t.Field("_id", &P::_id, MemberAccess::Private).Serialize();
    t.Field("_availability", &P::_availability, MemberAccess::Private).Serialize();
    t.Field("_viewImage", &P::_viewImage, MemberAccess::Private).Serialize();
    t.Field("_positions", &P::_positions, MemberAccess::Private).Serialize();
}

// Only the version and the common localization are described at this level. The list of positions
// is not among these fields, so a catalogue type that stores positions has to describe them
// itself.
void Platform::Describe(TypeBuilder<Platform>& t) {
    t.Implements<IPlatform>();
    t.Field("_version", &Platform::_version, MemberAccess::Private).Serialize();
    t.Field("_commonLocalization", &Platform::_commonLocalization, MemberAccess::Private)
        .Serialize();
}

using M = Platform::Messages;

// Messages name BaseEvent of themselves as their base, so the template argument must repeat the
// message being described; a copied line with the old name would tie the message to another one's
// event type. Their fields are not serialized: what is described is the ways to construct them.
void M::Update::Describe(TypeBuilder<Update>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<Update>>();
    t.Constructor<>();
}

void M::UpdateProgress::Describe(TypeBuilder<UpdateProgress>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<UpdateProgress>>();
    t.Constructor<float>();
    // The shorter and the longer form are separate entries because a description states exact
    // parameter types. A default argument in the class would not produce the one-argument form by
    // itself.
    t.Constructor<float, std::string>();
}

void M::UpdateComplete::Describe(TypeBuilder<UpdateComplete>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<UpdateComplete>>();
    t.Constructor<>();
    t.Constructor<bool>();
}

void M::PositionIsChached::Describe(TypeBuilder<PositionIsChached>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<PositionIsChached>>();
    t.Constructor<std::int32_t, M::CallbackOf<bool>>();
    // The form without the integer is listed separately, so a sender may pass the callback alone.
    t.Constructor<M::CallbackOf<bool>>();
}

void M::UpdatePositionCacheState::Describe(TypeBuilder<UpdatePositionCacheState>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<UpdatePositionCacheState>>();
    t.Constructor<std::int32_t, bool>();
}

void M::GetPositionBundle::Describe(TypeBuilder<GetPositionBundle>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<GetPositionBundle>>();
    // The order is part of the contract for senders that pass plain values: text, flag, plain
    // callback, float callback, then the callback that receives the wrapper. GetExtensionBundle
    // below takes the same list, so the two should change together.
    t.Constructor<std::string, bool, M::Callback, M::CallbackOf<float>,
                  M::CallbackOf<M::Wrapper>>();
}

void M::GetExtensionBundle::Describe(TypeBuilder<GetExtensionBundle>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<GetExtensionBundle>>();
    t.Constructor<std::string, bool, M::Callback, M::CallbackOf<float>,
                  M::CallbackOf<M::Wrapper>>();
}

void M::DownloadBundlePack::Describe(TypeBuilder<DownloadBundlePack>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<DownloadBundlePack>>();
    // Here a list of names replaces the single text and flag, and the last callback receives a
    // list of wrappers instead of one.
    t.Constructor<M::BundleNameList, M::Callback, M::CallbackOf<float>,
                  M::CallbackOf<M::WrapperList>>();
}

void M::DownloadComplete::Describe(TypeBuilder<DownloadComplete>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<DownloadComplete>>();
    t.Constructor<>();
}

void M::ClearAllDownloading::Describe(TypeBuilder<ClearAllDownloading>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<ClearAllDownloading>>();
    t.Constructor<>();
}

void M::ClearAllExtension::Describe(TypeBuilder<ClearAllExtension>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<ClearAllExtension>>();
    t.Constructor<>();
}

void M::ClearAllPosition::Describe(TypeBuilder<ClearAllPosition>& t) {
    t.Base<Quelmar::GlobalEvent::BaseEvent<ClearAllPosition>>();
    t.Constructor<>();
}

namespace {

// E is given by the caller and D is deduced from the lambda. When E is already present, the name
// and the member list passed here are dropped without a check, so another place that registers the
// same enumeration must list the same members, or the result depends on which ran first.
template <class E, class D>
void RegisterEnum(Engine::TypeRegistry& registry, const char* fullName, D describe) {
    // The availability is shared with the analytics messages: whoever registers first wins.
    if (registry.Find<E>() == nullptr) {
        registry.Register<E>(Quelmar::GAME_LIBRARY_STR, fullName, describe);
    }
}

} // namespace

// Only the enumerations pass through the Find test. The other types go straight to the registry on
// each call, so a caller that sets the types up again should clear the registry first, as the
// catalogue benchmark does.
void RegisterPlatformTypes(Engine::TypeRegistry& registry) {
    const char* game = Quelmar::GAME_LIBRARY_STR;
    // An enumeration cannot carry a STORED_NAME member as the record classes do, so its full name
    // is passed as text. Numbers come from the enumerators and not from the order of these lines:
    // a stored "_status" of 1 is Free.
    RegisterEnum<StatusEnum>(registry, "PlatformBase.StatusEnum", [](TypeBuilder<StatusEnum>& t) {
        t.Member("New", StatusEnum::New);
        t.Member("Free", StatusEnum::Free);
        t.Member("Sale", StatusEnum::Sale);
        t.Member("None", StatusEnum::None);
        t.Member("Soon", StatusEnum::Soon);
    });
    RegisterEnum<AvailabilityEnum>(registry, "PlatformBase.AvailabilityEnum",
                                   [](TypeBuilder<AvailabilityEnum>& t) {
                                       t.Member("Free", AvailabilityEnum::Free);
                                       t.Member("Reward", AvailabilityEnum::Reward);
                                       t.Member("Undefined", AvailabilityEnum::Undefined);
                                   });
    RegisterEnum<PackAvailabilityEnum>(registry, "PlatformBase.PackAvailabilityEnum",
                                       [](TypeBuilder<PackAvailabilityEnum>& t) {
                                           t.Member("Everywhere", PackAvailabilityEnum::Everywhere);
                                           t.Member("Nowhere", PackAvailabilityEnum::Nowhere);
                                       });
    registry.Register<IExtensionData>(game);
    registry.Register<ILanguage>(game);
    registry.Register<IPlatformPosition>(game);
    registry.Register<IPositionsPack>(game);
    registry.Register<IPlatform>(game);
    registry.Register<SupportedLanguageData>(game);
    registry.Register<PlatformPositionDescription>(game);
    registry.Register<PlatformPositionsPack>(game);
    registry.Register<Platform>(game);
    Quelmar::RegisterMessage<M::Update>(registry, game);
    Quelmar::RegisterMessage<M::UpdateProgress>(registry, game);
    Quelmar::RegisterMessage<M::UpdateComplete>(registry, game);
    Quelmar::RegisterMessage<M::PositionIsChached>(registry, game);
    Quelmar::RegisterMessage<M::UpdatePositionCacheState>(registry, game);
    Quelmar::RegisterMessage<M::GetPositionBundle>(registry, game);
    Quelmar::RegisterMessage<M::GetExtensionBundle>(registry, game);
    Quelmar::RegisterMessage<M::DownloadBundlePack>(registry, game);
    Quelmar::RegisterMessage<M::DownloadComplete>(registry, game);
    Quelmar::RegisterMessage<M::ClearAllDownloading>(registry, game);
    Quelmar::RegisterMessage<M::ClearAllExtension>(registry, game);
    Quelmar::RegisterMessage<M::ClearAllPosition>(registry, game);
    // Graphs create this component by library and type name, as in AddComponent("Game",
    // "PlatformControllerComponent"), so it has to be registered before such a graph runs.
    registry.Register<PlatformControllerComponent>(game);
}

} // namespace PlatformBase
