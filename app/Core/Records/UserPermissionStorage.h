#pragma once

#include "app/Core/Enums/AnalyticsTrackingEventsEnum.h"
#include "app/Core/Enums/CountryType.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <vector>

namespace GameApp {

/// The record "UserPermission": consents and the privacy regime.
class UserPermissionStorage : public GameDataStorage::Storage<UserPermissionStorage> {
public:
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"UserPermission"};

    /// Downloads over mobile data go ahead without asking.
    bool DontAskUseMobile = false;
    /// Advertising is allowed.
    bool AdsAccept = true;
    /// The player accepted the privacy policy.
    bool GDPRAccept = false;
    /// The age question is still to be asked.
    bool AgeActive = true;
    /// The country is still to be detected.
    bool CountryDetectActive = true;
    bool GlobalDisablingDataCollection = false;
    /// Privacy regime of the detected country.
    CountryType Country = CountryType::UNDEFINED;
    /// Code of the detected country; empty until detected (stored as "").
    std::string CountryCode;
    /// Version of the privacy policy the player accepted (-1: none).
    int PrivacyPolicyVersion = -1;
    /// The player declined to rate the game.
    bool RateDenied = false;
    /// The share sheet was shown once.
    bool NativeShareWasShow = false;
    /// Attribution milestones already sent, each once.
    std::vector<AnalyticsTrackingEventsEnum> TrackingEventsWasSend;

    static constexpr Engine::StoredName<UserPermissionStorage> STORED_NAME{
        "GameApp.UserPermissionStorage"};
    static void Describe(Engine::TypeBuilder<UserPermissionStorage>& t);
};

} // namespace GameApp
