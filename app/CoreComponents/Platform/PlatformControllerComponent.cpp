/*
 * Brings the content catalogue up to date and answers bus messages about cached and downloaded
 * bundles. An update fetches the catalogue bundle, keeps it, hands it to the hub, writes saved
 * states for the offered positions, scans the cache and may then download starting content. Single
 * and pack requests form addresses from the templates read in Start, fetch through the resource
 * manager and answer through the caller's callbacks, a failed download by way of an alert.
 * Coroutines copy what they need before they wait and ask their Self handle again before they
 * touch the component. Cache marks are shared by the scan, the downloads and the queries.
 */
#include "app/CoreComponents/Platform/PlatformControllerComponent.h"

#include "app/Core/ExternalResourceManager/ContentBundleWrapper.h"
#include "app/Core/ExternalResourceManager/ExternalResourceManager.h"
#include "app/Core/GameApp.h"
#include "app/Core/Messages/AnalyticsMessages.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/LocalizationMessages.h"
#include "app/Core/Network/NetworkType.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "app/Core/Settings/Setting.h"
#include "app/Core/Utils/LocalizedFormat.h"
#include "app/CoreComponents/Platform/ILanguage.h"
#include "app/CoreComponents/Platform/IPlatformPosition.h"
#include "app/CoreComponents/Platform/IPositionsPack.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizedText.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/bundle/BundleCache.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

using PlatformBase::ILanguage;
using PlatformBase::IPlatformPosition;
using PlatformBase::Platform;
using Messages = Platform::Messages;
using PackResult = ExternalResourceManager::PackResult;

namespace GM = GameApp::Messages;

constexpr Quelmar::CatalogueFolder PLATFORM_FOLDER{"Common/Platform", ""};

// The catalogue bundle is never unloaded: the hub's current catalogue points into it for the
// rest of the process. Left to the process's end on purpose (no destruction at exit, where the
// engine's registries may be gone already).
struct KeptCatalogue {
    std::shared_ptr<ContentBundleWrapper> bundle;
    std::shared_ptr<Platform> platform;
};

// Returned by reference, so that RunUpdate can replace the bundle and its asset together and the
// test reset can empty both.
KeptCatalogue& Kept() {
    static KeptCatalogue* kept = new KeptCatalogue;
    return *kept;
}

ExternalResourceManager& Manager() {
    return ExternalResourceManager::Instance();
}

// A name that may become one segment of an address path: a plain file name (as the bundle
// cache accepts them), without a query or fragment mark and without "..".
bool IsPlainName(std::string_view name) {
    // The ".." test is a substring search, so "a..b" is refused as well as a bare "..". An empty
    // name passes these tests and is left to BundleNameFromUrl.
    if (name.find('/') != std::string_view::npos || name.find('?') != std::string_view::npos ||
        name.find('#') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return false;
    }
    return Engine::BundleNameFromUrl(name).has_value();
}

// Plain names joined by '/'.
bool IsBundlePath(std::string_view path) {
    // Checks one segment per turn: "truck/truck_en" is tested as "truck", then six characters are
    // dropped and "truck_en" is tested. Without a slash, substr with npos takes the whole rest. A
    // doubled or trailing slash yields an empty segment, which is tested like the others.
    while (true) {
        const std::size_t slash = path.find('/');
        if (!IsPlainName(path.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

// The first name of the position (its own or a language's) that is not plain, or none.
std::optional<std::string> RefusedName(const IPlatformPosition& position) {
    // One refused language name refuses the whole position, even when the current language is a
    // different one. The scan and the starting download both rely on this answer.
    if (!IsPlainName(position.BundleUrl())) {
        return position.BundleUrl();
    }
    for (const ILanguage* language : position.SupportedLanguages()) {
        if (!IsPlainName(language->BundleUrl())) {
            return language->BundleUrl();
        }
    }
    return std::nullopt;
}

// Gives the first language with the number, or null when the position has none. The pointer stays
// valid after the temporary list is gone, because the list holds pointers to records of the
// catalogue.
const ILanguage* GetSupportLanguage(const IPlatformPosition& position, int languageId) {
    for (const ILanguage* language : position.SupportedLanguages()) {
        if (language->Id() == languageId) {
            return language;
        }
    }
    return nullptr;
}

std::string PositionPath(const IPlatformPosition& position) {
    return position.BundleUrl() + "/" + position.BundleUrl();
}

// The folder is the position's name, not the language's: position "truck" with language bundle
// "truck_en" gives "truck/truck_en".
std::string LanguagePath(const IPlatformPosition& position, const ILanguage& language) {
    return position.BundleUrl() + "/" + language.BundleUrl();
}

// The loaded bundle of `url` in a pack result, when it is there and not empty.
std::shared_ptr<ContentBundleWrapper> BundleIn(const PackResult& result, std::string_view url) {
    // The first entry with this address decides. If it holds something other than a bundle, a null
    // one or an empty one, the answer is null and later entries are not tried.
    for (const auto& [address, entry] : result) {
        if (address != url) {
            continue;
        }
        const auto* bundle = std::get_if<std::shared_ptr<ContentBundleWrapper>>(&entry.first);
        if (bundle != nullptr && *bundle != nullptr && !(*bundle)->IsEmpty()) {
            return *bundle;
        }
        return nullptr;
    }
    return nullptr;
}

// Entries that hold no bundle are passed over. The wrappers are shared, so pointers taken earlier
// with BundleIn refer to the same unloaded bundles; call this only after their last use.
void UnloadAll(const PackResult& result) {
    for (const auto& [address, entry] : result) {
        if (const auto* bundle = std::get_if<std::shared_ptr<ContentBundleWrapper>>(&entry.first)) {
            if (*bundle != nullptr) {
                (*bundle)->Unload(true);
            }
        }
    }
}

// Gives an empty text when there is no localization controller or the tag's resource is not a
// text, so the caller needs no null check.
std::string LocalizedTextOf(const std::string& tag) {
    Quelmar::LocalizationController* controller = Quelmar::LocalizationController::Instance();
    if (controller == nullptr) {
        return {};
    }
    const Engine::Value resource = controller->GetResourceByTag(tag);
    return resource.Is<Quelmar::LocalizedText>() ? resource.As<Quelmar::LocalizedText>().Text
                                                 : std::string{};
}

// Uses the message's default argument, whereas OnUpdate passes true when a catalogue was already
// current.
void RaiseUpdateComplete() {
    Messages::UpdateComplete::Call(std::make_shared<Messages::UpdateComplete>());
}

void RaiseProgress(float progress, const std::string& tag) {
    Messages::UpdateProgress::Call(std::make_shared<Messages::UpdateProgress>(progress, tag));
}

// The manager is handed a callable even when the requester gave none, so the empty case is tested
// at each report.
ExternalResourceManager::ProgressCallback Forward(Messages::CallbackOf<float> progress) {
    return [progress = std::move(progress)](float value) {
        if (progress) {
            progress(value);
        }
    };
}

} // namespace

// --- Starting content ---

PlatformControllerComponent::StartingDataLoading
PlatformControllerComponent::StartingDataLoading::Parse(std::string_view text) {
    // Every failure of the parse ends here: one warning with the reason, and an empty list that
    // makes the caller download nothing.
    const auto refuse = [](std::string_view why) {
        Engine::Debug::LogWarning(
            Engine::Format("[PlatformControllerComponent]: {0}: {1}, no starting content",
                           _STARTING_DATA_LOAD_STR, why));
        return StartingDataLoading{};
    };
    nlohmann::ordered_json json;
    try {
        json = Engine::JsonParse(text);
    } catch (const Engine::JsonError& error) {
        return refuse(error.what());
    }
    std::vector<Engine::JsonProblem> problems;
    Engine::JsonView root(json, problems);
    StartingDataLoading data;
    if (root.ExpectObject()) {
        root.RefuseOtherMembers({"Positions"});
        if (std::optional<Engine::JsonView> list = root.RequireArray("Positions")) {
            list->ForEach([&data](Engine::JsonView element) {
                // The view reads members only; an element is checked here before it is read.
                const nlohmann::ordered_json& value = element.Value();
                constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
                constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
                // A value held as unsigned is compared as unsigned, since a huge one would wrap if
                // it were read as a signed number first. 3000000000 is above 2147483647 and is
                // refused; -5 takes the signed branch and fits. A fractional number is of neither
                // kind and is refused too.
                const bool fits = value.is_number_unsigned()
                                      ? value.get<std::uint64_t>() <= std::uint64_t(high)
                                      : value.is_number_integer() &&
                                            value.get<std::int64_t>() >= low &&
                                            value.get<std::int64_t>() <= high;
                if (!fits) {
                    // Recording the problem does not end the walk; the return skips just this
                    // element, so the warning can name the other bad ones as well.
                    element.Problem("expected a 32-bit integer");
                    return;
                }
                data.Positions.push_back(static_cast<std::int32_t>(value.get<std::int64_t>()));
            });
        }
    }
    // One problem discards the ids gathered so far: a list of 3 and "x" gives no ids at all, not
    // just the 3.
    if (!problems.empty()) {
        return refuse(Engine::JsonProblemsText(problems));
    }
    return data;
}

// --- Addresses ---

std::optional<std::string>
PlatformControllerComponent::Addresses::Form(const std::string& format, bool isInternal,
                                             std::string_view path) const {
    // Handlers pass paths from messages straight to this method, so the check stands before the
    // path is put into an address. A refused path is logged here and callers need not log it
    // again.
    if (!IsBundlePath(path)) {
        Engine::Debug::LogError(Engine::Format(
            "[Platfrom]: bundle path [{0}] is not plain names joined by '/', not requested", path));
        return std::nullopt;
    }
    try {
        // The template's arguments are {0} the base, {1} the device and {2} the path. The template
        // is a setting and is first interpreted at this point, so a malformed one shows up here as
        // FormatError and becomes an empty result.
        return Engine::Format(format, isInternal ? internalUrl : baseServerUrl, _CURRENT_DEVICE,
                              path);
    } catch (const Engine::FormatError& error) {
        Engine::Debug::LogError(Engine::Format(
            "[Platfrom]: address template [{0}] does not format: {1}", format, error.what()));
        return std::nullopt;
    }
}

// Taken before a coroutine waits, so that its later steps do not read the component's fields. The
// values follow the member order of Addresses; all are texts, so two swapped ones would still
// compile and give wrong addresses.
PlatformControllerComponent::Addresses PlatformControllerComponent::CurrentAddresses() const {
    return Addresses{_baseServerUrl, _internalUrl, _basePlatfromBundleUrl, _basePositionsBundleUrl,
                     _baseExtensionsBundleUrl};
}

std::optional<std::string> PlatformControllerComponent::ReadSetting(const char* key) const {
    // An unset Settings variable and a missing settings group both end as no value, without a log
    // entry. A value of the wrong type also gives none, but is logged.
    GameApp::Setting* setting =
        Settings.VariableWasSet() ? Settings.Value().GetSetting(GameApp::GameApp::EXTERNAL_RES_STR)
                                  : nullptr;
    if (setting == nullptr) {
        return std::nullopt;
    }
    try {
        return setting->Get<std::optional<std::string>>(key);
    } catch (const std::logic_error&) {
        Engine::Debug::LogError(Engine::Format("[Platfrom]: setting [{0}] of [{1}] is not a text",
                                               key, GameApp::GameApp::EXTERNAL_RES_STR));
        return std::nullopt;
    }
}

// --- Lifecycle ---

void PlatformControllerComponent::Start() {
    Manager().UpdateFreeSpaceInfo();
    // Without a bus the component stays unsubscribed and the flag stays false, which makes Dispose
    // do nothing.
    if (Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance()) {
        bus->Subscribe(this);
        _subscribed = true;
    }
    // A missing setting becomes an empty text. These four are read once, so a later change is not
    // seen until Start runs again; the starting content setting is read by RunUpdate when it is
    // needed.
    _baseServerUrl = ReadSetting(_BASE_SERVER_URL).value_or("");
    _basePlatfromBundleUrl = ReadSetting(_PLATFORM_BUNDLE_STR).value_or("");
    _basePositionsBundleUrl = ReadSetting(_POSITIONS_BUNDLE_STR).value_or("");
    _baseExtensionsBundleUrl = ReadSetting(_EXTENSIONS_BUNDLE_STR).value_or("");
    // generic_string joins the folder names with forward slashes on each platform, as a file
    // address needs them.
    _internalUrl = "file://" + Engine::Application::ShippedContentFolder().generic_string();
}

void PlatformControllerComponent::Dispose() {
    // The flag makes a second call harmless. The bus is looked up again below, since it may have
    // gone before this component.
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance()) {
        bus->Unsubscribe(this);
    }
}

void PlatformControllerComponent::ResetProcessStateForTests() {
    // Marks and kept catalogue outlive a single component, so tests have to clear them by hand.
    // The hub's own pointer to the catalogue is left as it is.
    _positionCached.clear();
    Kept() = KeptCatalogue{};
}

void PlatformControllerComponent::ShowAlert(const std::string& tag, Messages::Callback closed) {
    // The callback goes in as the third argument and the second stays empty. Failing requests pass
    // their completion through here instead of calling it themselves, so the requester is answered
    // by way of the alert.
    GM::GUI::ShowAlert::Call(
        std::make_shared<GM::GUI::ShowAlert>(tag, GM::Callback(), std::move(closed)));
}

// --- Catalogue update ---

void PlatformControllerComponent::OnUpdate(const Messages::Update&) {
    // Once the hub has a catalogue, an update fetches nothing: it sets the common texts again and
    // reports completion at once.
    if (Platform* current = GameApp::GameApp::Instance().CommonInternal().CurrentPlatform()) {
        GM::Localization::SetLocalization::Call(
            std::make_shared<GM::Localization::SetLocalization>(current->CommonLocalization()));
        Messages::UpdateComplete::Call(std::make_shared<Messages::UpdateComplete>(true));
        return;
    }
    // The task is not awaited; its end is announced by the UpdateComplete message.
    RunUpdate(Self(this));
}

Engine::Task<> PlatformControllerComponent::RunUpdate(Self self) {
    GameApp::GameApp& hub = GameApp::GameApp::Instance();
    PlatformControllerComponent* component = self.Get();
    // Addresses, flag and tags are copied before the first wait, because the component may be gone
    // when the download returns. The tags are needed even then, for progress and alerts.
    const Addresses addresses = component->CurrentAddresses();
    const bool internal = component->_platformIsInternal;
    const std::string updateTag = component->_platformUpdateInfo.Tag;
    const std::string errorTag = component->_errorUpdatePlatform.Tag;
    const std::string noInternetTag = component->_noInternet.Tag;

    // Until ScanCache reaches a position, queries about it answer that it is not cached.
    _positionCached.clear();
    std::optional<std::string> address;
    try {
        // The catalogue's template takes just the base and the device. It has no path to check, so
        // it is formatted here and not by Form.
        address = Engine::Format(addresses.platformTemplate,
                                 internal ? addresses.internalUrl : addresses.baseServerUrl,
                                 _CURRENT_DEVICE);
    } catch (const Engine::FormatError& error) {
        Engine::Debug::LogError(Engine::Format("[Platfrom]: address template [{0}] does not "
                                               "format: {1}",
                                               addresses.platformTemplate, error.what()));
    }
    // Callbacks and tasks are named before any await: a temporary of a co_await inside a branch
    // is destroyed twice by GCC 12.
    const ExternalResourceManager::ProgressCallback onProgress = [updateTag](float progress) {
        RaiseProgress(progress, updateTag);
    };
    // Stays null when no address could be formed, so that case takes the same failure branch as a
    // download that brought nothing.
    std::shared_ptr<ContentBundleWrapper> bundle;
    if (address.has_value()) {
        if (hub.Statuses.has_value() && hub.Statuses->DebugApp) {
            Engine::Debug::Log(std::string("[Platfrom]: is ") + (internal ? "local" : "global") +
                               " [" + *address + "]");
        }
        Engine::Task<ExternalResourceManager::BundleResult> fetch =
            Manager().GetContentBundle(*address, onProgress);
        ExternalResourceManager::BundleResult fetched = co_await fetch;
        bundle = fetched.first;
        Engine::Debug::Log(Engine::Format("[Platfrom]: bundle [{0}] [empty = {1}, fromCache = {2}]",
                                          *address, bundle == nullptr || bundle->IsEmpty(),
                                          fetched.second));
    }
    // The hub still has no catalogue after this branch, so a later Update message tries again.
    // Completion is raised from the alert's callback and not here, and the alert's text depends on
    // whether the internet is available.
    if (bundle == nullptr || bundle->IsEmpty()) {
        Engine::Debug::Log("[Platfrom]: not updated");
        GM::Analytics::PlatformDataLoaded::Call(
            std::make_shared<GM::Analytics::PlatformDataLoaded>(false));
        ShowAlert(hub.InternetAvailable() ? errorTag : noInternetTag,
                  GM::Callback([] { RaiseUpdateComplete(); }));
        co_return;
    }

    Engine::Task<std::vector<std::shared_ptr<Platform>>> loading =
        bundle->LoadAssetsAsync<Platform>();
    std::vector<std::shared_ptr<Platform>> catalogues = co_await loading;
    // A bundle without any catalogue asset is a catalogue that failed, as a first one that is
    // none.
    std::shared_ptr<Platform> platform = catalogues.empty() ? nullptr : catalogues.front();
    if (platform == nullptr) {
        Engine::Debug::Log("[Platfrom]: failed platform in assets");
        GM::Analytics::PlatformDataLoaded::Call(
            std::make_shared<GM::Analytics::PlatformDataLoaded>(false));
        ShowAlert(errorTag, GM::Callback([] { RaiseUpdateComplete(); }));
        co_return;
    }
    // Ownership is stored before the hub receives its raw pointer below. With only the local
    // shared pointers, the catalogue would be released when this coroutine ends and the hub's
    // pointer would dangle.
    Kept() = KeptCatalogue{bundle, platform};
    // This loop only warns; the refusal itself is repeated by the scan and the starting download.
    // It is also the first read of Positions here, so repeated ids and unknown pack ids are
    // settled and reported at this point at the latest.
    for (const IPlatformPosition* position : platform->Positions()) {
        if (std::optional<std::string> refused = RefusedName(*position)) {
            Engine::Debug::LogWarning(Engine::Format(
                "[Platfrom]: position [{0}] names bundle [{1}], which is no plain file name; it "
                "is never downloaded",
                position->Id(), *refused));
        }
    }
    // From here on OnUpdate takes its short path, although the scan and the starting download are
    // still to come.
    hub.CommonInternal().SetCurrentPlatform(platform.get());
    GM::Localization::SetLocalization::Call(
        std::make_shared<GM::Localization::SetLocalization>(platform->CommonLocalization()));
    WritePositionStates(*platform);
    // The component may have gone during the waits above. The steps before this one need only the
    // hub and the copies, so the catalogue is published either way.
    if (PlatformControllerComponent* alive = self.Get()) {
        alive->UpdateComplete.Execute();
    }

    // The scan takes the catalogue by reference; the shared pointer in this frame and the kept one
    // hold it through the wait.
    Engine::Task<> scan = ScanCache(*platform, addresses);
    co_await scan;
    Engine::Debug::Log("[Platfrom]: updated");
    GM::Analytics::PlatformDataLoaded::Call(
        std::make_shared<GM::Analytics::PlatformDataLoaded>(true));

    // Asked again after the scan, because the starting setting and the progress tag are read from
    // the component.
    component = self.Get();
    if (component == nullptr) {
        co_return;
    }
    const std::optional<std::string> startingText = component->ReadSetting(_STARTING_DATA_LOAD_STR);
    // A missing setting counts as an empty list, for which DownloadStartingData returns without a
    // request.
    StartingDataLoading starting = startingText.has_value()
                                       ? StartingDataLoading::Parse(*startingText)
                                       : StartingDataLoading{};
    Engine::Task<> download = DownloadStartingData(
        *platform, addresses, std::move(starting.Positions), component->_startPackDownloadInfo.Tag);
    co_await download;
    Engine::Debug::Log("[Platfrom]: starting data was load");
    // Raised whether the starting content was downloaded, was left out or failed; a starting
    // download that fails shows no alert.
    RaiseUpdateComplete();
}

void PlatformControllerComponent::WritePositionStates(const Platform& platform) {
    using GameApp::PositionStateEnum;
    std::unordered_map<std::int32_t, const IPlatformPosition*> byId;
    for (const IPlatformPosition* position : platform.Positions()) {
        // emplace keeps an existing entry, in line with the catalogue's rule that the first
        // position of an id counts.
        byId.emplace(position->Id(), position);
    }
    GameApp::GameSaveStorage& save = GameApp::GameApp::Instance().GameSave();
    for (const PlatformBase::IPositionsPack* pack : platform.PositionsPacks()) {
        // Positions that are only in packs with another availability get no saved state here.
        if (pack->Availability() != PlatformBase::PackAvailabilityEnum::Everywhere) {
            continue;
        }
        for (std::int32_t id : pack->Positions()) {
            auto found = byId.find(id);
            // Positions marked Soon get no state, and an existing state of theirs is left
            // untouched.
            if (found == byId.end() || found->second->Status() == PlatformBase::StatusEnum::Soon) {
                continue;
            }
            const PlatformBase::AvailabilityEnum availability = found->second->Availability();
            GameApp::GameSaveStorage::PositionData* state = save.GetPositionState(id);
            // A position in two packs is added once, since the second visit finds the state just
            // made. A new state is R for a Reward position and F for the others.
            if (state == nullptr) {
                save.AddPositionState(id,
                                      availability == PlatformBase::AvailabilityEnum::Reward
                                          ? PositionStateEnum::R
                                          : PositionStateEnum::F,
                                      -1);
            } else if (state->GetState() == PositionStateEnum::R &&
                       availability == PlatformBase::AvailabilityEnum::Free) {
                // The change goes one way: a state R becomes F when the catalogue now offers the
                // position as Free, but a state F is kept even if the position has become a
                // Reward.
                state->UpdateState(PositionStateEnum::F);
            }
        }
    }
    // Written once after all packs, not once per position.
    save.Save();
}

Engine::Task<> PlatformControllerComponent::ScanCache(const Platform& platform,
                                                      Addresses addresses) {
    // Read once, so the whole scan judges by one language; the marks hold for the language chosen
    // when it began.
    const int languageId = GameApp::GameApp::Instance().CommonSetting().LanguageId;
    for (const IPlatformPosition* position : platform.Positions()) {
        // Starts as false and is stored at the end of each turn, so positions that are Soon or
        // have a refused name get an entry too.
        bool cached = false;
        if (position->Status() != PlatformBase::StatusEnum::Soon && !RefusedName(*position)) {
            // The language bundle is looked for at the position's base: both ship together.
            const ILanguage* language = GetSupportLanguage(*position, languageId);
            const std::optional<std::string> bundleAddress = addresses.Form(
                addresses.positionsTemplate, position->IsInternal(), PositionPath(*position));
            if (bundleAddress.has_value()) {
                Engine::Task<bool> bundleCached = Manager().ContentBundleIsCached(*bundleAddress);
                cached = co_await bundleCached;
            }
            // A position counts as cached only with both of its bundles. The first answer is
            // dropped and replaced by the language's: with the position's bundle present but no
            // bundle for the current language, the mark is false.
            if (cached) {
                std::optional<std::string> languageAddress;
                if (language != nullptr) {
                    languageAddress =
                        addresses.Form(addresses.extensionsTemplate, position->IsInternal(),
                                       LanguagePath(*position, *language));
                }
                cached = false;
                if (languageAddress.has_value()) {
                    Engine::Task<bool> languageCached =
                        Manager().ContentBundleIsCached(*languageAddress);
                    cached = co_await languageCached;
                }
            }
        }
        // Marks are written one by one between waits, so a query during the scan sees the earlier
        // positions marked and the later ones as not cached.
        _positionCached[position->Id()] = cached;
    }
}

Engine::Task<> PlatformControllerComponent::DownloadStartingData(const Platform& platform,
                                                                 Addresses addresses,
                                                                 std::vector<std::int32_t> ids,
                                                                 std::string progressTag) {
    // What is needed after the download, kept by value: the two addresses to look up in the result
    // and the version to record.
    struct Selected {
        std::int32_t id;
        std::int32_t version;
        std::string bundle;
        std::string language;
    };
    GameApp::GameApp& hub = GameApp::GameApp::Instance();
    const int languageId = hub.CommonSetting().LanguageId;
    std::vector<Selected> selected;
    ExternalResourceManager::PackRequest request;
    // Counts the ids that have a say in whether the download happens; it is compared with the
    // number selected after the loop.
    std::size_t listed = 0;
    for (std::int32_t id : ids) {
        const auto positions = platform.Positions();
        auto found = std::find_if(positions.begin(), positions.end(),
                                  [id](const IPlatformPosition* p) { return p->Id() == id; });
        const IPlatformPosition* position = found == positions.end() ? nullptr : *found;
        const ILanguage* language =
            position != nullptr ? GetSupportLanguage(*position, languageId) : nullptr;
        if (position != nullptr && (language == nullptr || RefusedName(*position))) {
            // Such a position can never be complete on the device, so it neither counts as
            // listed nor holds the others back.
            Engine::Debug::LogWarning(
                Engine::Format("[PlatformControllerComponent]: starting position [{0}] has no "
                               "downloadable bundle for the current language, left out",
                               id));
            continue;
        }
        // Counted before the tests below, so an id that is cached, unknown to the catalogue or
        // waiting for WiFi is listed without being selected, and thereby stops the whole download.
        ++listed;
        auto mark = _positionCached.find(id);
        const bool cached = mark != _positionCached.end() && mark->second;
        // Content that ships with the application is fetched on any network, other content only
        // over WiFi. Past this test both position and language are set: a position without a
        // language was left out above.
        if (cached || position == nullptr ||
            !(position->IsInternal() || GameApp::NetworkType == GameApp::NetworkTypeEnum::WiFi)) {
            continue;
        }
        std::optional<std::string> bundle = addresses.Form(
            addresses.positionsTemplate, position->IsInternal(), PositionPath(*position));
        std::optional<std::string> languageAddress =
            addresses.Form(addresses.extensionsTemplate, language->IsInternal(),
                           LanguagePath(*position, *language));
        if (!bundle.has_value() || !languageAddress.has_value()) {
            continue;
        }
        // The request copies the addresses first, because the next statement moves them into the
        // selection.
        request.emplace_back(*bundle, ResourceEnumType::ContentBundle);
        request.emplace_back(*languageAddress, ResourceEnumType::ContentBundle);
        selected.push_back(
            Selected{id, position->Version(), std::move(*bundle), std::move(*languageAddress)});
    }
    Engine::Debug::Log(Engine::Format(
        "[PlatformControllerComponent]: DownloadStartingData [{0}/{1}]", selected.size(), listed));
    // All or nothing: with three listed ids of which one is already cached, two are selected, 2
    // differs from 3 and nothing is requested.
    if (selected.empty() || selected.size() != listed) {
        co_return;
    }

    const ExternalResourceManager::ProgressCallback onProgress = [progressTag](float progress) {
        RaiseProgress(progress, progressTag);
    };
    Engine::Task<std::optional<PackResult>> pack =
        Manager().GetPack(std::move(request), onProgress);
    std::optional<PackResult> fetched = co_await pack;
    // A pack that brought no result becomes an empty one, so the lookups below find nothing and no
    // position is marked.
    const PackResult result = fetched.value_or(PackResult{});
    GameApp::GameSaveStorage& save = hub.GameSave();
    for (const Selected& position : selected) {
        // Here a single missing bundle costs only its own position; the others are still recorded.
        if (BundleIn(result, position.bundle) == nullptr ||
            BundleIn(result, position.language) == nullptr) {
            continue;
        }
        // A position without a saved state, for example one in no offered pack, has no version to
        // update but is still marked as cached.
        if (GameApp::GameSaveStorage::PositionData* state = save.GetPositionState(position.id)) {
            state->UpdateVersion(position.version);
        }
        _positionCached[position.id] = true;
    }
    save.Save();
    // The loaded bundles are not used beyond the checks above, so they are released once those are
    // done.
    UnloadAll(result);
    GM::Analytics::InitalContentLoaded::Call(
        std::make_shared<GM::Analytics::InitalContentLoaded>(true));
}

// --- Cache queries ---

void PlatformControllerComponent::OnPositionIsChached(const Messages::PositionIsChached& message) {
    // Without a callback there is nobody to answer.
    if (!message.Result) {
        return;
    }
    // The message's Id is ignored in this case; one cached position is enough for true, and with
    // no marks yet the answer is false.
    if (message.Any) {
        message.Result(std::any_of(_positionCached.begin(), _positionCached.end(),
                                   [](const auto& entry) { return entry.second; }));
        return;
    }
    // find is used instead of the index operator so that a query for an unknown id answers false
    // without adding an entry.
    auto found = _positionCached.find(message.Id);
    message.Result(found != _positionCached.end() && found->second);
}

void PlatformControllerComponent::OnUpdatePositionCacheState(
    const Messages::UpdatePositionCacheState& message) {
    // The index operator adds the id when it has no mark yet; whether the catalogue holds it is
    // not checked.
    _positionCached[message.Id] = message.State;
}

// --- Single bundles ---

void PlatformControllerComponent::OnGetPositionBundle(const Messages::GetPositionBundle& message) {
    const Addresses addresses = CurrentAddresses();
    // BundleName has to be the whole path below the template, such as "truck/truck": no folder is
    // added here.
    std::optional<std::string> address =
        addresses.Form(addresses.positionsTemplate, message.IsInternal, message.BundleName);
    // A failed address is passed on as an empty text, so that FetchBundle gives the requester the
    // same alert and null answer as for a failed download.
    FetchBundle(Self(this), address.value_or(""), message.Start, message.Progress,
                message.Complete);
}

void PlatformControllerComponent::OnGetExtensionBundle(
    const Messages::GetExtensionBundle& message) {
    const Addresses addresses = CurrentAddresses();
    // Differs from the position's request only in its template; the name must again include the
    // folder.
    std::optional<std::string> address = addresses.Form(
        addresses.extensionsTemplate, message.IsInternal, message.ExtensionBundleName);
    FetchBundle(Self(this), address.value_or(""), message.Start, message.Progress,
                message.Complete);
}

Engine::Task<>
PlatformControllerComponent::FetchBundle(Self self, std::string address, Messages::Callback start,
                                         Messages::CallbackOf<float> progress,
                                         Messages::CallbackOf<Messages::Wrapper> complete) {
    // Copied while the component is certain to exist: the handlers pass their own object, and
    // nothing has been awaited yet.
    const std::string errorTag = self.Get()->_errorDownloading.Tag;
    const ExternalResourceManager::ProgressCallback onProgress = Forward(progress);
    std::shared_ptr<ContentBundleWrapper> bundle;
    // An address that could not be formed was logged; it fails as a download that failed.
    if (!address.empty()) {
        Manager().UpdateFreeSpaceInfo();
        // Called only when there is an address to fetch, so a requester may see a failure without
        // a start before it.
        if (start) {
            start();
        }
        Engine::Task<ExternalResourceManager::BundleResult> fetch =
            Manager().GetContentBundle(address, onProgress);
        ExternalResourceManager::BundleResult fetched = co_await fetch;
        bundle = fetched.first;
    }
    // With the component gone the requester is not called at all, and the bundle is unloaded
    // because nobody would take it over.
    if (self.Get() == nullptr) {
        if (bundle != nullptr) {
            bundle->Unload(true);
        }
        co_return;
    }
    // The requester receives the loaded bundle and has to unload it; this method keeps no hold on
    // it.
    if (bundle != nullptr && !bundle->IsEmpty()) {
        if (complete) {
            complete(bundle);
        }
        co_return;
    }
    // The callback is captured by copy, because the alert may call it after this coroutine has
    // ended.
    ShowAlert(errorTag, GM::Callback([complete] {
                  if (complete) {
                      complete(nullptr);
                  }
              }));
}

// --- Pack downloads ---

void PlatformControllerComponent::OnDownloadBundlePack(
    const Messages::DownloadBundlePack& message) {
    const Addresses addresses = CurrentAddresses();
    std::vector<std::string> urls;
    bool formed = true;
    // A null list is treated like an empty one and leads to a pack request without addresses.
    if (message.BundleNames != nullptr) {
        for (std::size_t i = 0; i < message.BundleNames->size(); ++i) {
            const auto& [path, isInternal] = (*message.BundleNames)[i];
            // Names come in pairs, the position's bundle and then the language's: of four names, 0
            // and 2 use the positions template, 1 and 3 the extensions template. A requester that
            // breaks this order gets wrong addresses.
            std::optional<std::string> address = addresses.Form(
                i % 2 == 0 ? addresses.positionsTemplate : addresses.extensionsTemplate, isInternal,
                path);
            // The loop goes on after a failure, so each bad path is logged. The empty text pushed
            // below is never requested, since one failure ends the request after the loop.
            formed = formed && address.has_value();
            urls.push_back(address.value_or(""));
        }
    }
    if (!formed) {
        // Logged where it was formed; the request fails as a pack item that did not come.
        const Messages::CallbackOf<Messages::WrapperList> complete = message.Complete;
        ShowAlert(_errorDownloading.Tag, GM::Callback([complete] {
                      if (complete) {
                          complete(nullptr);
                      }
                  }));
        return;
    }
    DownloadPack(Self(this), std::move(urls), message.Start, message.Progress, message.Complete);
}

Engine::Task<> PlatformControllerComponent::DownloadPack(
    Self self, std::vector<std::string> addresses, Messages::Callback start,
    Messages::CallbackOf<float> progress, Messages::CallbackOf<Messages::WrapperList> complete) {
    PlatformControllerComponent* component = self.Get();
    // The tags are copied before the first wait, as in the other coroutines.
    const std::string errorTag = component->_errorDownloading.Tag;
    const std::string askTag = component->_mobileAskDownloading.Tag;
    // Holds its own copy of the callback, since the alert may run it after this coroutine has
    // ended.
    const auto fail = [complete] {
        if (complete) {
            complete(nullptr);
        }
    };
    Manager().UpdateFreeSpaceInfo();
    // Forgets an earlier cancel before the first wait. A ClearAllDownloading that arrives later
    // sets the flag again, and it is checked after the size requests and after the pack.
    component->_allDownloadingWasClear = false;

    GameApp::GameApp& hub = GameApp::GameApp::Instance();
    bool goOn = true;
    // The question is asked only on a mobile network, and not once the user has chosen not to be
    // asked.
    if (GameApp::NetworkType == GameApp::NetworkTypeEnum::Mobile &&
        !hub.UserPermission().DontAskUseMobile) {
        float total = 0.0f;
        for (const std::string& address : addresses) {
            Engine::Task<float> size = Manager().GetSize(address);
            total += co_await size;
            // The handle is asked after each size, since the component can go during any of these
            // waits and the cancel flag is read from it.
            component = self.Get();
            if (component == nullptr) {
                co_return;
            }
            if (component->_allDownloadingWasClear) {
                break;
            }
        }
        // A cancel during the size requests answers null without an alert and before the user is
        // asked anything.
        if (component->_allDownloadingWasClear) {
            fail();
            co_return;
        }
        // The total is shown with two decimals: sizes of 1.5 and 2.25 add up to 3.75 and appear as
        // "3.75".
        const std::string question = Quelmar::Utils::LocalizedFormat::Fmt(
            LocalizedTextOf(askTag), Engine::ToString(total, "0.00"));
        // Joins the dialog's callback to this coroutine: the callback holds a copy of the source,
        // and the wait below ends when it sets the result.
        Engine::TaskCompletionSource<bool> answer;
        GM::GUI::ShowDialog::Call(std::make_shared<GM::GUI::ShowDialog>(
            question, true, GM::CallbackOf<bool, bool>([answer](bool yes, bool dontAsk) mutable {
                GameApp::UserPermissionStorage& permission =
                    GameApp::GameApp::Instance().UserPermission();
                // Stored and saved before SetResult, because setting the result may let the
                // waiting coroutine go on at once.
                permission.DontAskUseMobile = dontAsk;
                permission.Save();
                answer.SetResult(yes);
            })));
        Engine::Task<bool> answered = answer.Task();
        goOn = co_await answered;
    }
    // A refusal by the user is answered with null directly, without the error alert.
    if (!goOn) {
        fail();
        co_return;
    }

    // Called after the question, so a refused download never reports a start. From here until the
    // pack arrives only copies and the manager are used, so the handle is not asked again before
    // then.
    if (start) {
        start();
    }
    ExternalResourceManager::PackRequest request;
    for (const std::string& address : addresses) {
        request.emplace_back(address, ResourceEnumType::ContentBundle);
    }
    const ExternalResourceManager::ProgressCallback onProgress = Forward(progress);
    Engine::Task<std::optional<PackResult>> pack =
        Manager().GetPack(std::move(request), onProgress);
    std::optional<PackResult> fetched = co_await pack;
    const PackResult result = fetched.value_or(PackResult{});
    // If the component is gone, the result is unloaded and the requester is not called.
    component = self.Get();
    if (component == nullptr) {
        UnloadAll(result);
        co_return;
    }
    // The cancel came during the download: bundles that arrived all the same are released, and the
    // requester gets null without an alert.
    if (component->_allDownloadingWasClear) {
        UnloadAll(result);
        fail();
        co_return;
    }
    auto bundles = std::make_shared<std::vector<Messages::Wrapper>>();
    // Walks the addresses and not the result, so the delivered bundles are in the order of the
    // requested names, whatever order the manager returned them in.
    for (const std::string& address : addresses) {
        std::shared_ptr<ContentBundleWrapper> bundle = BundleIn(result, address);
        // One missing bundle fails the whole pack. Bundles already collected are unloaded with the
        // rest, so the partial list must not be handed out.
        if (bundle == nullptr) {
            Manager().ClearAllRequest();
            UnloadAll(result);
            ShowAlert(errorTag, GM::Callback(fail));
            co_return;
        }
        bundles->push_back(std::move(bundle));
    }
    if (complete) {
        complete(bundles);
    }
}

// --- Cancel and clear ---

void PlatformControllerComponent::OnClearAllDownloading(const Messages::ClearAllDownloading&) {
    // The flag is set first, because clearing the requests may wake a waiting download at once,
    // and it has to find the flag to treat its missing bundles as a cancel and not as an error.
    _allDownloadingWasClear = true;
    Manager().ClearAllRequest();
}

void PlatformControllerComponent::OnClearAllExtension(const Messages::ClearAllExtension&) {
    const Platform* platform = GameApp::GameApp::Instance().CommonInternal().CurrentPlatform();
    if (platform == nullptr) {
        return;
    }
    const Addresses addresses = CurrentAddresses();
    for (const IPlatformPosition* position : platform->Positions()) {
        // Covers every language of every position, not just the current one.
        for (const ILanguage* language : position->SupportedLanguages()) {
            // The cache knows a bundle by its name alone, so the folder is left out.
            if (!IsPlainName(language->BundleUrl())) {
                continue;
            }
            if (std::optional<std::string> address = addresses.Form(
                    addresses.extensionsTemplate, language->IsInternal(), language->BundleUrl())) {
                Manager().ClearContentBundleCache(*address);
            }
        }
    }
    // The positions' own bundles stay in the cache, but a position counts as cached only together
    // with its language bundle, so all marks fall.
    for (auto& [id, cached] : _positionCached) {
        cached = false;
    }
}

// --- Description ---

void PlatformControllerComponent::Describe(Engine::TypeBuilder<PlatformControllerComponent>& t) {
    using Engine::MemberAccess;
    using C = PlatformControllerComponent;
    t.Base<Quelmar::LogicComponent>();
    Quelmar::Catalogue(t, PLATFORM_FOLDER, "Platform Controller", "base platform controller");
    t.Field("UpdateComplete", &C::UpdateComplete);
    t.Field("Settings", &C::Settings);
    // The flag and the text tags below are marked for serialization; the two public fields above
    // are described without it.
    t.Field("_platformIsInternal", &C::_platformIsInternal, MemberAccess::Private).Serialize();
    t.Field("_platformUpdateInfo", &C::_platformUpdateInfo, MemberAccess::Private).Serialize();
    t.Field("_startPackDownloadInfo", &C::_startPackDownloadInfo, MemberAccess::Private)
        .Serialize();
    t.Field("_mobileAskDownloading", &C::_mobileAskDownloading, MemberAccess::Private).Serialize();
    t.Field("_errorDownloading", &C::_errorDownloading, MemberAccess::Private).Serialize();
    t.Field("_errorUpdatePlatform", &C::_errorUpdatePlatform, MemberAccess::Private).Serialize();
    t.Field("_noInternet", &C::_noInternet, MemberAccess::Private).Serialize();
    // The attributes mark Start as the start hook, with order 0.
    t.Method("Start", &C::Start)
        .Attribute(Quelmar::HOOK_KIND_STR, Engine::Value::From(Quelmar::HookKind::StartHook))
        .Attribute(Quelmar::ExecuteOrderAttribute::ATTRIBUTE_STR, 0);
    // Attribute that marks the methods below as bus handlers. They are described under their
    // message's name, without the On of the C++ method, so a new handler needs both an entry here
    // and the matching name.
    const char* handler = Quelmar::GlobalEvent::HandlerEvent::NAME;
    t.Method("Update", &C::OnUpdate, MemberAccess::Private).Attribute(handler);
    t.Method("PositionIsChached", &C::OnPositionIsChached, MemberAccess::Private)
        .Attribute(handler);
    t.Method("UpdatePositionCacheState", &C::OnUpdatePositionCacheState, MemberAccess::Private)
        .Attribute(handler);
    t.Method("GetPositionBundle", &C::OnGetPositionBundle, MemberAccess::Private)
        .Attribute(handler);
    t.Method("GetExtensionBundle", &C::OnGetExtensionBundle, MemberAccess::Private)
        .Attribute(handler);
    t.Method("DownloadBundlePack", &C::OnDownloadBundlePack, MemberAccess::Private)
        .Attribute(handler);
    t.Method("ClearAllExtension", &C::OnClearAllExtension, MemberAccess::Private)
        .Attribute(handler);
    t.Method("ClearAllDownloading", &C::OnClearAllDownloading, MemberAccess::Private)
        .Attribute(handler);
}
