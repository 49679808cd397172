/*
 * Wires up the application hub and hands out what it holds. The constructor registers the service
 * factories and gives the log, native and setting code callbacks that lead back into the hub.
 * After that everything is made lazily: service getters go through `Service`, which asks the
 * container, while records and stores go through `Made`, which default-constructs them.
 * `LoadStorages` fills the same pointers that the record getters read, so it belongs before the
 * first use of a record whose saved values matter.
 */
#include "app/Core/GameApp.h"

#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IAdsWrapper.h"
#include "app/Core/Interfaces/IAnalyticsWrapper.h"
#include "app/Core/Interfaces/IAnotherGames.h"
#include "app/Core/Interfaces/IInternalPushWrapper.h"
#include "app/Core/Interfaces/ILogWrapper.h"
#include "app/Core/Interfaces/INativeWrapper.h"
#include "app/Core/Interfaces/IParentalControl.h"
#include "app/Core/Interfaces/IPromoController.h"
#include "app/Core/Interfaces/IPushWrapper.h"
#include "app/Core/Interfaces/IRemoteProvider.h"
#include "app/Core/Interfaces/IStatistics.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Log/LogHostHelper.h"
#include "app/Core/Log/LogWrapper.h"
#include "app/Core/Native/NativeWrapper.h"
#include "app/Core/ParentalControl/ParentalControlWrapper.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplayInternalStorage.h"
#include "app/Core/Records/RewardInternalStorage.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "app/Core/Settings/RemoteConfigProvider.h"
#include "app/Core/Settings/SettingHubLink.h"
#include "app/Core/Storage/PreferencesProvider.h"
#include "engine/log/Debug.h"
#include "engine/random/Guid.h"
#include "engine/services/BackendServices.h"
#include "engine/storage/Preferences.h"

#include <cstddef>
#include <exception>
#include <iterator>
#include <string_view>

namespace GameApp {

GameApp::GameApp()
    : _backendServices(std::make_unique<Engine::BackendServices>())
    , _iic(std::make_unique<InterfaceImplementationContainer>()) {
    // Registration order of the services. Remote configuration and the player services
    // (advertising, other games, promotion, analytics, local notifications) are registered here
    // as each lands; until then their getters yield null.
    _iic->Register<ILogWrapper, ::GameApp::LogWrapper>();
    // Inside this class the plain name `NativeWrapper` means the getter and `GameApp` means the
    // class, so the type has to be spelled from the global namespace.
    _iic->Register<INativeWrapper, ::GameApp::NativeWrapper>();
    _iic->Register<IParentalControl, ParentalControlWrapper>();
    _iic->Register<IStorageProvider, PreferencesProvider>();
    // This provider needs a constructor argument, so it is registered with a factory of its own,
    // which ignores the values passed to it. Capturing `this` works because the hub owns the
    // container that keeps the factory.
    _iic->Register<IRemoteProvider>(InterfaceImplementationContainer::Factory<IRemoteProvider>(
        [this](std::span<const Engine::Value>) -> std::unique_ptr<IRemoteProvider> {
            return std::make_unique<RemoteConfigProvider>(*_backendServices);
        }));
    // The log host and the native bridge sit below nothing that knows the hub; they reach it
    // through these sources (read at the time of use, so a hub made again in tests is seen).
    LogHostHelper::SetServiceSource([] { return Instance().LogWrapper(); });
    ::GameApp::NativeWrapper::SetUserIdSource([] { return Instance().UserId(); });
    SettingHubLink::RemoteProvider = [] { return Instance().RemoteProvider(); };
    SettingHubLink::InternetAvailable = [] { return Instance().InternetAvailable(); };
    // `Statuses` is empty until start-up fills it; until then the answer is the default `DebugApp`
    // of a fresh `StatusesStorage`, as an empty optional must not be dereferenced.
    SettingHubLink::DebugApp = [] {
        const std::optional<StatusesStorage>& statuses = Instance().Statuses;
        return statuses.has_value() ? statuses->DebugApp : StatusesStorage().DebugApp;
    };
    SettingHubLink::UserId = [] { return Instance().UserId(); };
}

// Defined here because the `unique_ptr` members need complete types to delete their objects, and
// the header only declares those types.
GameApp::~GameApp() = default;

InterfaceImplementationContainer& GameApp::IIC() {
    return *_iic;
}

Engine::BackendServices& GameApp::BackendServices() {
    return *_backendServices;
}

template <class I>
I* GameApp::Service(std::unique_ptr<I>& cache) {
    // A null from the container is not remembered, so a service registered later appears on the
    // next read. A service already made stays, whatever is registered afterwards, until its
    // pointer is reset.
    if (cache == nullptr) {
        cache = _iic->Create<I>();
    }
    return cache.get();
}

// `element_type` and `reset` exist on both smart pointers, so one template serves the shared
// records and the uniquely owned stores. The reference it returns is good only while `cache` keeps
// that object.
template <class P>
typename P::element_type& GameApp::Made(P& cache) {
    if (cache == nullptr) {
        cache.reset(new typename P::element_type());
    }
    return *cache;
}

IAdsWrapper* GameApp::AdsWrapper() {
    return Service(_adsWrapper);
}
IInternalPushWrapper* GameApp::InternalPushWrapper() {
    return Service(_ingamePushWrapper);
}
INativeWrapper* GameApp::NativeWrapper() {
    return Service(_nativeWrapper);
}
IAnalyticsWrapper* GameApp::AnalyticsWrapper() {
    return Service(_analyticsWrapper);
}
IParentalControl* GameApp::ParentalControl() {
    return Service(_parentalControl);
}
IAnotherGames* GameApp::AnotherGames() {
    return Service(_anotherGames);
}
IPromoController* GameApp::PromoController() {
    return Service(_promoController);
}
IStatistics* GameApp::Statistics() {
    return Service(_statistics);
}
IStorageProvider* GameApp::StorageProvider() {
    return Service(_storageProvider);
}
IRemoteProvider* GameApp::RemoteProvider() {
    return Service(_remoteProvider);
}
ILogWrapper* GameApp::LogWrapper() {
    return Service(_logWrapper);
}

// `LoadStorages` swaps the object behind each record getter, so call the getter again after
// loading instead of keeping an earlier reference.
GameSaveStorage& GameApp::GameSave() {
    return Made(_gameSave);
}
GameplaySave::RewardStorage& GameApp::GameplaySaveReward() {
    return Made(_gameplaySaveReward);
}
GameStatisticStorage& GameApp::GameStatistic() {
    return Made(_gameStatistic);
}
UserPermissionStorage& GameApp::UserPermission() {
    return Made(_userPermission);
}
GameCommonSettingStorage& GameApp::CommonSetting() {
    return Made(_gameCommonSetting);
}
GameAudioSettingStorage& GameApp::AudioSetting() {
    return Made(_gameAudioSetting);
}

GameplayInternalStorage& GameApp::GamePlayInternal() {
    return Made(_gamePlayInternal);
}
RewardInternalStorage& GameApp::RewardInternal() {
    return Made(_rewardInternal);
}
CommonInternalStorage& GameApp::CommonInternal() {
    return Made(_commonInternal);
}

// Tries three sources in turn: the member, the preference, then a new GUID. The first one found is
// kept in `_userId`, so later calls do not touch the preferences.
const std::string& GameApp::UserId() {
    if (!_userId.empty()) {
        return _userId;
    }
    Engine::Preferences& preferences = Engine::Preferences::Shared();
    _userId = preferences.GetString(USER_ID_STR);
    // An empty text counts as no id, so a preference stored as "" is replaced just like a missing
    // one.
    if (!_userId.empty()) {
        return _userId;
    }
    _userId = Engine::Guid::NewGuid();
    preferences.SetString(USER_ID_STR, _userId);
    // Our preferences are not written on quit, so a new id is saved at once: otherwise a run
    // that saves no record would hand out a different id next time.
    try {
        preferences.Save();
    } catch (const std::exception& failure) {
        // A failed save is only logged: `_userId` is already set, so this run goes on with the new
        // id.
        Engine::Debug::LogError(std::string("[GameApp]: cannot save the user id: ") +
                                failure.what());
    }
    return _userId;
}

Engine::Task<> GameApp::LoadStorages() {
    GameDataStorage& storage = GameDataStorage::Instance();
    // A failed read ends the loading: that record and the ones not read yet are held back from
    // saving, so the defaults the game then runs on never replace what is stored.
    const std::string_view order[] = {GameSaveStorage::STORAGE_IDENTIFIER.Id,
                                      GameplaySave::RewardStorage::STORAGE_IDENTIFIER.Id,
                                      GameStatisticStorage::STORAGE_IDENTIFIER.Id,
                                      UserPermissionStorage::STORAGE_IDENTIFIER.Id,
                                      GameCommonSettingStorage::STORAGE_IDENTIFIER.Id,
                                      GameAudioSettingStorage::STORAGE_IDENTIFIER.Id};
    // Counts the finished loads and so is also the index in `order` of the record being loaded.
    // The array and the loads below must therefore keep the same sequence, and a new record has to
    // be added to both.
    std::size_t read = 0;
    try {
        // The pointer is assigned only once the load has succeeded; when it throws, the record
        // held before stays in place.
        _gameSave = co_await storage.Load<GameSaveStorage>();
        ++read;
        _gameplaySaveReward = co_await storage.Load<GameplaySave::RewardStorage>();
        ++read;
        _gameStatistic = co_await storage.Load<GameStatisticStorage>();
        ++read;
        _userPermission = co_await storage.Load<UserPermissionStorage>();
        ++read;
        _gameCommonSetting = co_await storage.Load<GameCommonSettingStorage>();
        ++read;
        _gameAudioSetting = co_await storage.Load<GameAudioSettingStorage>();
    } catch (...) {
        // Starts at the record that failed. If the statistics load throws, `read` is 2, so entries
        // 2 to 5 are held back while the game save and the rewards can still be saved.
        for (std::size_t i = read; i < std::size(order); ++i) {
            storage.HoldBack(order[i]);
        }
        // Passes the original failure on to whoever awaits this task, after the holding back is
        // done.
        throw;
    }
}

void GameApp::ResaveStorages() {
    // Generic because the records have different types. It is given the pointers and not the
    // getters, since a getter would make a missing record and its defaults would then be saved.
    auto resave = [](const auto& record) {
        if (record != nullptr) {
            record->Save();
        }
    };
    resave(_gameSave);
    resave(_gameplaySaveReward);
    resave(_gameStatistic);
    resave(_userPermission);
    resave(_gameCommonSetting);
    resave(_gameAudioSetting);
}

void GameApp::UpdateStorageProvider() {
    // Without this reset `StorageProvider()` would go on returning the old object despite the
    // registration below. Pointers obtained from that getter earlier are invalid from here on.
    _storageProvider.reset();
    // Called for its side effect; the returned id is not needed here.
    UserId();
    _iic->Register<IStorageProvider, PreferencesProvider>();
}

} // namespace GameApp
