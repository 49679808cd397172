#pragma once

#include "app/CoreComponents/Platform/Platform.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Events/BaseEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ContentBundleWrapper;

namespace PlatformBase {

/// The messages between the screens, the application flow and the catalogue controller
/// ("PlatformBase.Platform+Messages+..."). Raised synchronously; callbacks are called by the
/// handler, and a sender never waits for them.
struct Platform::Messages {
    using Callback = Engine::Delegate<void()>;
    template <class... A>
    using CallbackOf = Engine::Delegate<void(A...)>;
    using Wrapper = std::shared_ptr<ContentBundleWrapper>;
    /// (bundle path, is internal) pairs of a pack download.
    using BundleNameList = std::shared_ptr<std::vector<std::pair<std::string, bool>>>;
    /// The loaded bundles of a pack download, in request order; null on failure.
    using WrapperList = std::shared_ptr<std::vector<Wrapper>>;

    class Update;
    class UpdateProgress;
    class UpdateComplete;
    class PositionIsChached;
    class UpdatePositionCacheState;
    class GetPositionBundle;
    class GetExtensionBundle;
    class DownloadBundlePack;
    class DownloadComplete;
    class ClearAllDownloading;
    class ClearAllExtension;
    class ClearAllPosition;
};

#define PLATFORM_MESSAGE_NAME(M)                                                                   \
    static constexpr Engine::StoredName<M> STORED_NAME{"PlatformBase.Platform+Messages+" #M};      \
    static void Describe(Engine::TypeBuilder<M>& t)

/// Asks the catalogue controller to load the catalogue, or reuse the loaded one.
class Platform::Messages::Update : public Quelmar::GlobalEvent::BaseEvent<Update> {
public:
    Update() = default;
    PLATFORM_MESSAGE_NAME(Update);
};

class Platform::Messages::UpdateProgress : public Quelmar::GlobalEvent::BaseEvent<UpdateProgress> {
public:
    /// The localization tag of what is downloading (empty from the first constructor).
    const std::string InfoTag;
    const float Progress{};
    explicit UpdateProgress(float progress)
        : Progress(progress) {}
    UpdateProgress(float progress, std::string infoTag)
        : InfoTag(std::move(infoTag))
        , Progress(progress) {}
    PLATFORM_MESSAGE_NAME(UpdateProgress);
};

class Platform::Messages::UpdateComplete : public Quelmar::GlobalEvent::BaseEvent<UpdateComplete> {
public:
    /// The catalogue was loaded earlier in this process.
    const bool WasUpdatedEarly{};
    UpdateComplete() = default;
    explicit UpdateComplete(bool state)
        : WasUpdatedEarly(state) {}
    PLATFORM_MESSAGE_NAME(UpdateComplete);
};

/// Whether a position's bundles are cached (`Any`: whether any position's are).
class Platform::Messages::PositionIsChached
    : public Quelmar::GlobalEvent::BaseEvent<PositionIsChached> {
public:
    const std::int32_t Id = -1;
    const CallbackOf<bool> Result;
    const bool Any{};
    PositionIsChached(std::int32_t id, CallbackOf<bool> result)
        : Id(id)
        , Result(std::move(result)) {}
    explicit PositionIsChached(CallbackOf<bool> result)
        : Result(std::move(result))
        , Any(true) {}
    PLATFORM_MESSAGE_NAME(PositionIsChached);
};

class Platform::Messages::UpdatePositionCacheState
    : public Quelmar::GlobalEvent::BaseEvent<UpdatePositionCacheState> {
public:
    const std::int32_t Id{};
    const bool State{};
    UpdatePositionCacheState(std::int32_t id, bool state)
        : Id(id)
        , State(state) {}
    PLATFORM_MESSAGE_NAME(UpdatePositionCacheState);
};

/// Fetches a position's bundle; `Complete` gets the bundle, or null once the error alert closed.
class Platform::Messages::GetPositionBundle
    : public Quelmar::GlobalEvent::BaseEvent<GetPositionBundle> {
public:
    const std::string BundleName;
    const bool IsInternal{};
    const Callback Start;
    const CallbackOf<float> Progress;
    const CallbackOf<Wrapper> Complete;
    GetPositionBundle(std::string bundleName, bool isInternal, Callback start,
                      CallbackOf<float> progress, CallbackOf<Wrapper> complete)
        : BundleName(std::move(bundleName))
        , IsInternal(isInternal)
        , Start(std::move(start))
        , Progress(std::move(progress))
        , Complete(std::move(complete)) {}
    PLATFORM_MESSAGE_NAME(GetPositionBundle);
};

/// Fetches a language bundle of a position, as `GetPositionBundle` does.
class Platform::Messages::GetExtensionBundle
    : public Quelmar::GlobalEvent::BaseEvent<GetExtensionBundle> {
public:
    const std::string ExtensionBundleName;
    const bool IsInternal{};
    const Callback Start;
    const CallbackOf<float> Progress;
    const CallbackOf<Wrapper> Complete;
    GetExtensionBundle(std::string bundleName, bool isInternal, Callback start,
                       CallbackOf<float> progress, CallbackOf<Wrapper> complete)
        : ExtensionBundleName(std::move(bundleName))
        , IsInternal(isInternal)
        , Start(std::move(start))
        , Progress(std::move(progress))
        , Complete(std::move(complete)) {}
    PLATFORM_MESSAGE_NAME(GetExtensionBundle);
};

/// Downloads several bundles: even entries are position bundles, each odd one the language
/// bundle of the position before it.
class Platform::Messages::DownloadBundlePack
    : public Quelmar::GlobalEvent::BaseEvent<DownloadBundlePack> {
public:
    const BundleNameList BundleNames;
    const Callback Start;
    const CallbackOf<float> Progress;
    const CallbackOf<WrapperList> Complete;
    DownloadBundlePack(BundleNameList bundleNames, Callback start, CallbackOf<float> progress,
                       CallbackOf<WrapperList> complete)
        : BundleNames(std::move(bundleNames))
        , Start(std::move(start))
        , Progress(std::move(progress))
        , Complete(std::move(complete)) {}
    PLATFORM_MESSAGE_NAME(DownloadBundlePack);
};

class Platform::Messages::DownloadComplete
    : public Quelmar::GlobalEvent::BaseEvent<DownloadComplete> {
public:
    DownloadComplete() = default;
    PLATFORM_MESSAGE_NAME(DownloadComplete);
};

class Platform::Messages::ClearAllDownloading
    : public Quelmar::GlobalEvent::BaseEvent<ClearAllDownloading> {
public:
    ClearAllDownloading() = default;
    PLATFORM_MESSAGE_NAME(ClearAllDownloading);
};

class Platform::Messages::ClearAllExtension
    : public Quelmar::GlobalEvent::BaseEvent<ClearAllExtension> {
public:
    ClearAllExtension() = default;
    PLATFORM_MESSAGE_NAME(ClearAllExtension);
};

/// Raised by the settings screen's remove-all; nothing answers it, so it changes nothing.
class Platform::Messages::ClearAllPosition
    : public Quelmar::GlobalEvent::BaseEvent<ClearAllPosition> {
public:
    ClearAllPosition() = default;
    PLATFORM_MESSAGE_NAME(ClearAllPosition);
};

#undef PLATFORM_MESSAGE_NAME

} // namespace PlatformBase
