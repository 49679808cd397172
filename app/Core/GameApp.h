#pragma once

#include "app/Core/Network/NetworkType.h"
#include "app/Core/Records/GameplaySave.h"
#include "app/Core/StatusesStorage.h"
#include "engine/async/Task.h"
#include "runtime/Utility/Singleton.h"

#include <memory>
#include <optional>
#include <string>

// The hub only hands these out: a file that uses one includes its header.
namespace Engine {
class BackendServices;
}

namespace GameApp {

class InterfaceImplementationContainer;
class IAdsWrapper;
class IAnalyticsWrapper;
class IAnotherGames;
class IInternalPushWrapper;
class ILogWrapper;
class INativeWrapper;
class IParentalControl;
class IPromoController;
class IPushWrapper;
class IRemoteProvider;
class IStatistics;
class IStorageProvider;
class CommonInternalStorage;
class GameAudioSettingStorage;
class GameCommonSettingStorage;
class GameSaveStorage;
class GameStatisticStorage;
class GameplayInternalStorage;
class RewardInternalStorage;
class UserPermissionStorage;

/// The application hub: the one object of the process that holds the services, the persisted
/// records, the runtime stores, the feature switches and the user id. Reached as
/// `GameApp::Instance()`; made on first use, it lives until the process ends (tests call
/// `ResetInstance`). Service objects, records and stores are each made on first use. Main thread
/// only.
class GameApp : public Quelmar::Singleton<GameApp> {
public:
    static constexpr const char* LOCAL_SET_STR = "GameLocalSetting";
    static constexpr const char* GLOBAL_SET_STR = "GameGlobalSetting";
    static constexpr const char* PROMO_SET_STR = "PromotionalSetting";
    static constexpr const char* EXTERNAL_RES_STR = "ExternalResourcesSetting";
    static constexpr const char* SDK_API_KEY_STR = "SDKApiKeys";
    static constexpr const char* AB_TEST_STR = "ABTestSetting";

    /// The preference that holds the install's user id.
    static constexpr const char* USER_ID_STR = "UserId";

    ~GameApp();

    /// The service container, filled when the hub is made.
    InterfaceImplementationContainer& IIC();

    /// The feature switches; empty until start-up builds them from "GameLocalSetting".
    std::optional<StatusesStorage> Statuses;

    // Services: made by the container on the first read and kept; null while the interface has
    // no registration (then every read asks the container again).
    IAdsWrapper* AdsWrapper();
    IInternalPushWrapper* InternalPushWrapper();
    INativeWrapper* NativeWrapper();
    IAnalyticsWrapper* AnalyticsWrapper();
    IParentalControl* ParentalControl();
    IAnotherGames* AnotherGames();
    IPromoController* PromoController();
    IStatistics* Statistics();
    IStorageProvider* StorageProvider();
    IRemoteProvider* RemoteProvider();
    ILogWrapper* LogWrapper();
    /// Always null: no external push service is part of the game.
    IPushWrapper* ExternalPushWrapper() { return nullptr; }

    // Persisted records: the loaded one, or one made with its defaults on first use (not saved by
    // that). `LoadStorages` replaces them.
    GameSaveStorage& GameSave();
    GameplaySave::RewardStorage& GameplaySaveReward();
    GameStatisticStorage& GameStatistic();
    UserPermissionStorage& UserPermission();
    GameCommonSettingStorage& CommonSetting();
    GameAudioSettingStorage& AudioSetting();

    // Runtime stores, memory only.
    GameplayInternalStorage& GamePlayInternal();
    RewardInternalStorage& RewardInternal();
    CommonInternalStorage& CommonInternal();

    /// Whether the internet counts as reachable: the connection kind is not `None` (`Undefined`,
    /// before the first connectivity check, counts as reachable).
    bool InternetAvailable() const { return NetworkType != NetworkTypeEnum::None; }
    /// Whether downloads should be confirmed first: the connection is mobile.
    bool NeedConfirmDownload() const { return NetworkType == NetworkTypeEnum::Mobile; }

    /// The backend services (sign-in, remote configuration) the remote provider works on.
    Engine::BackendServices& BackendServices();

    /// The install's user id: the preference "UserId", made as a new GUID (and saved) when absent.
    const std::string& UserId();

    /// Loads the six records one after another; each result replaces the record held, a null
    /// one included (the next read then makes it with its defaults). A load that fails ends this
    /// task with its failure; the records loaded before it keep their new objects, and the one
    /// that failed and those after it are held back from saving for the process
    /// (`GameDataStorage::HoldBack`).
    Engine::Task<> LoadStorages();

    /// Saves again each record that was made or loaded, in the order of the getters; records
    /// never made are skipped.
    void ResaveStorages();

    /// Drops the cached storage provider, makes sure of the user id and registers
    /// `PreferencesProvider` again.
    void UpdateStorageProvider();

private:
    friend class Quelmar::Singleton<GameApp>;
    GameApp();

    template <class I>
    I* Service(std::unique_ptr<I>& cache);
    /// The object `cache` (a `shared_ptr` or `unique_ptr`) holds, made with its defaults first
    /// when it is empty.
    template <class P>
    static typename P::element_type& Made(P& cache);

    // First, so it goes last: the remote provider made by the container works on it.
    std::unique_ptr<Engine::BackendServices> _backendServices;
    std::unique_ptr<InterfaceImplementationContainer> _iic;

    std::unique_ptr<IAdsWrapper> _adsWrapper;
    std::unique_ptr<IInternalPushWrapper> _ingamePushWrapper;
    std::unique_ptr<INativeWrapper> _nativeWrapper;
    std::unique_ptr<IAnalyticsWrapper> _analyticsWrapper;
    std::unique_ptr<IParentalControl> _parentalControl;
    std::unique_ptr<IAnotherGames> _anotherGames;
    std::unique_ptr<IPromoController> _promoController;
    std::unique_ptr<IStatistics> _statistics;
    std::unique_ptr<IStorageProvider> _storageProvider;
    std::unique_ptr<IRemoteProvider> _remoteProvider;
    std::unique_ptr<ILogWrapper> _logWrapper;

    std::shared_ptr<GameSaveStorage> _gameSave;
    std::shared_ptr<GameplaySave::RewardStorage> _gameplaySaveReward;
    std::shared_ptr<GameStatisticStorage> _gameStatistic;
    std::shared_ptr<UserPermissionStorage> _userPermission;
    std::shared_ptr<GameCommonSettingStorage> _gameCommonSetting;
    std::shared_ptr<GameAudioSettingStorage> _gameAudioSetting;

    std::unique_ptr<GameplayInternalStorage> _gamePlayInternal;
    std::unique_ptr<RewardInternalStorage> _rewardInternal;
    std::unique_ptr<CommonInternalStorage> _commonInternal;

    std::string _userId;
};

} // namespace GameApp
