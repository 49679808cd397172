#pragma once

#include "app/Core/Settings/SettingSet.h"
#include "app/CoreComponents/Platform/PlatformMessages.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "engine/async/Task.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/IDisposable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace PlatformBase {
class ILanguage;
class IPlatformPosition;
} // namespace PlatformBase

/// The main scene's owner of the content catalogue ("PlatformControllerComponent"). On `Update`
/// it loads the catalogue bundle through the external resource manager (once per process; a
/// later `Update` answers `UpdateComplete(true)` at once), makes its catalogue the hub's current
/// one, writes the positions' saved states, scans which positions are on the device and
/// downloads the starting content; then it serves the screens' bundle, pack, cache and clear
/// requests.
///
/// Addresses are the templates of the setting asset "ExternalResourcesSetting" with {0} the
/// base (`_internalUrl`, the shipped content folder, for internal items; else
/// `_baseServerUrl`), {1} "android" and {2} a bundle path. A bundle path is plain names joined
/// by '/': a catalogue position whose bundle or language names are not plain file names is
/// refused at the load with a warning and never cached or downloaded, and a request naming such
/// a path fails like any failed download.
///
/// The catalogue bundle, the table `_positionCached` and the hub's current catalogue outlive
/// the component. Running downloads keep only an `Engine::Ref` to it: one destroyed meanwhile
/// ends them quietly. Subscribes its bus handlers in the start hook (execute order 0), releases
/// them in `Dispose`. Main thread only.
class PlatformControllerComponent : public Quelmar::LogicComponent, public Quelmar::IDisposable {
public:
    using Messages = PlatformBase::Platform::Messages;

    static constexpr const char* _BASE_SERVER_URL = "BaseServerUrl";
    static constexpr const char* _PLATFORM_BUNDLE_STR = "PlatformBundleUrl";
    static constexpr const char* _POSITIONS_BUNDLE_STR = "PlatformPositionsBundleUrl";
    static constexpr const char* _EXTENSIONS_BUNDLE_STR = "PlatformExtensionsBundleUrl";
    static constexpr const char* _STARTING_DATA_LOAD_STR = "StartingDataLoading";
    static constexpr const char* _CURRENT_DEVICE = "android";

    /// The starting content ("PlatformControllerComponent+StartingDataLoading"): the position
    /// ids to download on a first launch, in the order they are considered.
    struct StartingDataLoading {
        std::vector<std::int32_t> Positions;

        /// The record in `text`, JSON {"Positions": [ids]}. Text that is no JSON, or another
        /// shape (another member, an id that is no 32-bit integer), gives the empty list with one
        /// warning naming the problem.
        static StartingDataLoading Parse(std::string_view text);
    };

    /// Fired after a fresh catalogue was made current, before the cache scan.
    Quelmar::OUTPUT_POINT<> UpdateComplete;
    /// The setting set holding "ExternalResourcesSetting".
    Quelmar::VARIABLE_LINK<GameApp::SettingSet> Settings;

    /// The start hook (execute order 0): measures the free space, subscribes the bus handlers,
    /// reads the address templates and sets the internal base.
    virtual void Start();
    /// Unsubscribes the bus handlers.
    void Dispose() override;

    /// Forgets the process-wide state: `_positionCached` and the kept catalogue bundle. The
    /// caller clears the hub's current catalogue first (it points into that bundle). For tests.
    static void ResetProcessStateForTests();

    static constexpr Engine::StoredName<PlatformControllerComponent> STORED_NAME{
        "PlatformControllerComponent"};
    static void Describe(Engine::TypeBuilder<PlatformControllerComponent>& t);

private:
    using Self = Engine::Ref<PlatformControllerComponent>;

    /// What the running operations need of the component, copied when they start.
    struct Addresses {
        std::string baseServerUrl;
        std::string internalUrl;
        std::string platformTemplate;
        std::string positionsTemplate;
        std::string extensionsTemplate;

        /// `format` with the base `isInternal` picks, the device and `path` (which must be
        /// plain names joined by '/'); none, with one error line, when the path is not one or
        /// the template does not format.
        std::optional<std::string> Form(const std::string& format, bool isInternal,
                                        std::string_view path) const;
    };

    void OnUpdate(const Messages::Update& message);
    void OnPositionIsChached(const Messages::PositionIsChached& message);
    void OnUpdatePositionCacheState(const Messages::UpdatePositionCacheState& message);
    void OnGetPositionBundle(const Messages::GetPositionBundle& message);
    void OnGetExtensionBundle(const Messages::GetExtensionBundle& message);
    void OnDownloadBundlePack(const Messages::DownloadBundlePack& message);
    void OnClearAllExtension(const Messages::ClearAllExtension& message);
    void OnClearAllDownloading(const Messages::ClearAllDownloading& message);

    Addresses CurrentAddresses() const;
    std::optional<std::string> ReadSetting(const char* key) const;

    /// Catalogue update, steps after the reuse check.
    static Engine::Task<> RunUpdate(Self self);
    static void WritePositionStates(const PlatformBase::Platform& platform);
    static Engine::Task<> ScanCache(const PlatformBase::Platform& platform, Addresses addresses);
    static Engine::Task<> DownloadStartingData(const PlatformBase::Platform& platform,
                                               Addresses addresses, std::vector<std::int32_t> ids,
                                               std::string progressTag);
    static Engine::Task<> FetchBundle(Self self, std::string address, Messages::Callback start,
                                      Messages::CallbackOf<float> progress,
                                      Messages::CallbackOf<Messages::Wrapper> complete);
    static Engine::Task<> DownloadPack(Self self, std::vector<std::string> addresses,
                                       Messages::Callback start,
                                       Messages::CallbackOf<float> progress,
                                       Messages::CallbackOf<Messages::WrapperList> complete);

    /// The alert of `tag`; closing it runs `closed`.
    static void ShowAlert(const std::string& tag, Messages::Callback closed);

    Quelmar::LocalizationTagDefinition _platformUpdateInfo;
    Quelmar::LocalizationTagDefinition _startPackDownloadInfo;
    Quelmar::LocalizationTagDefinition _mobileAskDownloading;
    Quelmar::LocalizationTagDefinition _errorDownloading;
    Quelmar::LocalizationTagDefinition _errorUpdatePlatform;
    Quelmar::LocalizationTagDefinition _noInternet;
    bool _platformIsInternal = false;

    std::string _baseServerUrl;
    std::string _internalUrl;
    std::string _basePlatfromBundleUrl;
    std::string _basePositionsBundleUrl;
    std::string _baseExtensionsBundleUrl;
    /// A cancel request arrived during the current pack download.
    bool _allDownloadingWasClear = false;
    bool _subscribed = false;

    /// Position id → its bundle and current-language bundle are on the device. Shared by every
    /// instance; emptied only when a fresh catalogue load begins.
    inline static std::map<std::int32_t, bool> _positionCached;
};
