/*
 * Fills the type registry with the message catalogue, starting with the enumerations that several
 * messages share and ending with the three message tables. Each enumeration is described by pairs
 * of a text and a C++ value, and goes through `RegisterEnum`, which first looks the type up. A
 * description given here therefore takes effect only if no other folder has registered that type
 * earlier. The registry passed in is the only state the steps share.
 */
#include "app/Core/Messages/MessagesTypes.h"

#include "engine/EngineTypes.h"

namespace GameApp::Messages {

namespace {

// Each enumeration is checked separately. If `FadeTypeEnum` is already registered, for example,
// its call does nothing and the other nine still go ahead, so this can run before or after other
// folders that register some of the same types.
void RegisterSharedEnums(Engine::TypeRegistry& registry) {
    using Engine::TypeBuilder;
    // The full name is a text of its own, not derived from the C++ scope: this one carries a
    // "GameApp." prefix, while "AdsTypeEnum" below has none. Code that finds a type by its full
    // name needs exactly this text.
    RegisterEnum<::GameApp::AndroidPermission>(
        registry, "GameApp.AndroidPermission", [](TypeBuilder<::GameApp::AndroidPermission>& t) {
            using P = ::GameApp::AndroidPermission;
            // The texts are the bare constant names, without the "android.permission." prefix that
            // the platform's own permission strings have.
            t.Member("INTERNET", P::INTERNET);
            t.Member("ACCESS_NETWORK_STATE", P::ACCESS_NETWORK_STATE);
            t.Member("READ_EXTERNAL_STORAGE", P::READ_EXTERNAL_STORAGE);
            t.Member("WRITE_EXTERNAL_STORAGE", P::WRITE_EXTERNAL_STORAGE);
            t.Member("READ_PHONE_STATE", P::READ_PHONE_STATE);
            t.Member("ACCESS_FINE_LOCATION", P::ACCESS_FINE_LOCATION);
            t.Member("ACCESS_COARSE_LOCATION", P::ACCESS_COARSE_LOCATION);
            t.Member("RECORD_AUDIO", P::RECORD_AUDIO);
            t.Member("ACCESS_WIFI_STATE", P::ACCESS_WIFI_STATE);
        });
    RegisterEnum<AdsTypeEnum>(registry, "AdsTypeEnum", [](TypeBuilder<AdsTypeEnum>& t) {
        t.Member("INTERSTITIAL", AdsTypeEnum::INTERSTITIAL);
        t.Member("BANNER", AdsTypeEnum::BANNER);
        t.Member("REWARDED", AdsTypeEnum::REWARDED);
        t.Member("CROSS_PROMO", AdsTypeEnum::CROSS_PROMO);
    });
    // The text and the value are given separately, so renaming an enumerator in C++ leaves the
    // registered text as it was, and the order of these lines does not set the numbers.
    RegisterEnum<AdsResultEnum>(registry, "AdsResultEnum", [](TypeBuilder<AdsResultEnum>& t) {
        t.Member("Shown", AdsResultEnum::Shown);
        t.Member("Closed", AdsResultEnum::Closed);
        t.Member("Clicked", AdsResultEnum::Clicked);
        t.Member("RewardResult", AdsResultEnum::RewardResult);
        t.Member("Finished", AdsResultEnum::Finished);
        t.Member("FailedLoad", AdsResultEnum::FailedLoad);
        t.Member("Expired", AdsResultEnum::Expired);
        t.Member("FailedShow", AdsResultEnum::FailedShow);
        t.Member("CantShow", AdsResultEnum::CantShow);
        t.Member("Loaded", AdsResultEnum::Loaded);
        t.Member("Opening", AdsResultEnum::Opening);
    });
    RegisterEnum<PromotionalToolEnum>(
        registry, "PromotionalToolEnum", [](TypeBuilder<PromotionalToolEnum>& t) {
            t.Member("InApp", PromotionalToolEnum::InApp);
            t.Member("AdsCrossPromo", PromotionalToolEnum::AdsCrossPromo);
            t.Member("OTG", PromotionalToolEnum::OTG);
            t.Member("Rating", PromotionalToolEnum::Rating);
        });
    RegisterEnum<DialogTypeEnum>(registry, "DialogTypeEnum", [](TypeBuilder<DialogTypeEnum>& t) {
        t.Member("Yes", DialogTypeEnum::Yes);
        t.Member("YesNo", DialogTypeEnum::YesNo);
        t.Member("YesNoFAQ", DialogTypeEnum::YesNoFAQ);
    });
    RegisterEnum<InteractiveTypeEnum>(registry, "InteractiveTypeEnum",
                                      [](TypeBuilder<InteractiveTypeEnum>& t) {
                                          t.Member("Undefined", InteractiveTypeEnum::Undefined);
                                          t.Member("Cinematic", InteractiveTypeEnum::Cinematic);
                                          t.Member("Interlude", InteractiveTypeEnum::Interlude);
                                          t.Member("None", InteractiveTypeEnum::None);
                                      });
    RegisterEnum<InterludeTypeEnum>(
        registry, "InterludeTypeEnum", [](TypeBuilder<InterludeTypeEnum>& t) {
            t.Member("Undefined", InterludeTypeEnum::Undefined);
            t.Member("PostCinematic", InterludeTypeEnum::PostCinematic);
            t.Member("PreCinematic", InterludeTypeEnum::PreCinematic);
            t.Member("PostCinematicWithLinkToCinematic",
                     InterludeTypeEnum::PostCinematicWithLinkToCinematic);
        });
    RegisterEnum<FadeTypeEnum>(registry, "FadeTypeEnum", [](TypeBuilder<FadeTypeEnum>& t) {
        t.Member("InOut", FadeTypeEnum::InOut);
        t.Member("Out", FadeTypeEnum::Out);
        t.Member("In", FadeTypeEnum::In);
    });
    using Availability = ::PlatformBase::AvailabilityEnum;
    // The name keeps the "PlatformBase." prefix, but no library is passed, so the type is
    // registered under the default, `GAME_LIBRARY_STR`.
    RegisterEnum<Availability>(registry, "PlatformBase.AvailabilityEnum",
                               [](TypeBuilder<Availability>& t) {
                                   t.Member("Free", Availability::Free);
                                   t.Member("Reward", Availability::Reward);
                                   t.Member("Undefined", Availability::Undefined);
                               });
    using Media = Engine::MediaAuthorizationKind;
    // This type belongs to the engine, so the last argument replaces the default game library with
    // `ENGINE_LIBRARY`.
    RegisterEnum<Media>(
        registry, "Engine.MediaAuthorizationKind",
        [](TypeBuilder<Media>& t) {
            t.Member("Camera", Media::Camera);
            t.Member("Microphone", Media::Microphone);
        },
        Engine::ENGINE_LIBRARY);
}

} // namespace

// The enumerations go first so that they are already in the registry when the tables describe
// messages whose fields and constructor parameters use them. A new shared enumeration belongs in
// `RegisterSharedEnums`, ahead of the tables.
void RegisterMessagesTypes(Engine::TypeRegistry& registry) {
    RegisterSharedEnums(registry);
    RegisterAppMessagesTypes(registry);
    RegisterGameMessagesTypes(registry);
    RegisterAnalyticsMessagesTypes(registry);
}

} // namespace GameApp::Messages
