#pragma once

#include "app/Core/ExternalResourceManager/ContentBundleWrapper.h"
#include "app/Core/ExternalResourceManager/ExternalResourcesStorage.h"
#include "app/Core/ExternalResourceManager/ResourceEnumType.h"
#include "app/Core/Network/Network.h"
#include "engine/async/Task.h"
#include "engine/bundle/Hash128.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/Singleton.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {
class Texture2D;
}

/// The one gateway to remote content: content bundles, texts and JSON documents, pictures and
/// videos. Everything fetched is kept in the cache folder (`Utils::Path::Cache()`), so what was
/// downloaded once stands in when a later download fails; each download first checks the free
/// disk space measured last (`UpdateFreeSpaceInfo`); several items can be fetched as one pack
/// with a combined progress; `ClearAllRequest` cancels the manager's running requests.
///
/// A bundle version is (name, 128-bit hash), the name being the address's last path segment
/// without extension; the hash comes from the manifest beside the bundle (address + ".manifest")
/// and is the MD5 of the bundle file. A download whose MD5 differs is refused, so a bundle
/// changed after its manifest is never kept under the old version. The record
/// `ExternalResourcesStorage` remembers the version last loaded from each address.
///
/// Media files lie directly in the cache folder under the address's key (`GetFileNameFromUrl`):
/// "<key>.text" (UTF-8), "<key>.texture" (PNG, the key with each '-' made a blank) and
/// "<key>.mp4" (the bytes as they came), each replaced atomically. An address without a usable
/// key (no plain file name) is answered but not cached, with a warning.
///
/// A lazy process singleton with its own HTTP client; every request has a time-out of 120
/// seconds. Nothing thrown by outside input reaches a caller: failed requests give none and are
/// logged by the client. Operations may overlap; they share the one-shot cancel mark and the
/// running-pack mark. Main thread only; the tasks need a running engine context (a player).
class ExternalResourceManager : public Quelmar::Singleton<ExternalResourceManager> {
public:
    using ProgressCallback = std::function<void(float)>;
    /// A loaded bundle (none on failure) and whether it came from the cache.
    using BundleResult = std::pair<std::shared_ptr<ContentBundleWrapper>, bool>;
    /// A text (none on failure) and whether it was read from the cache file.
    using TextResult = std::pair<std::optional<std::string>, bool>;
    using TextureResult = std::pair<std::shared_ptr<Engine::Texture2D>, bool>;
    /// The full path of the cached video file.
    using VideoResult = std::pair<std::optional<std::filesystem::path>, bool>;
    template <class T>
    using JsonResult = std::pair<std::shared_ptr<T>, bool>;

    /// What one pack item gave: a text, a picture, a bundle or a video file's path, by its kind.
    using PackObject = std::variant<std::string, std::shared_ptr<Engine::Texture2D>,
                                    std::shared_ptr<ContentBundleWrapper>, std::filesystem::path>;
    /// The items of a pack in the order they are fetched; the addresses are distinct (a map's
    /// keys in insertion order).
    using PackRequest = std::vector<std::pair<std::string, ResourceEnumType>>;
    /// The fetched items in request order, each with its fromCache flag.
    using PackResult = std::vector<std::pair<std::string, std::pair<PackObject, bool>>>;

    /// Every request's time-out, in seconds.
    static constexpr int _timeout = 120;

    /// Set once `Initialization` finished.
    bool IsInitialized() const { return _isInitialized; }

    /// Makes the cache folder the bundle cache's writing folder (kept beside the platform's
    /// default) and loads the record, making and saving an empty one when none can be read.
    /// Returns at once when already done.
    Engine::Task<> Initialization();

    // --- Content bundles ---

    /// The bundle at `url`, in the manifest's version: from the cache when held there (fromCache
    /// true, no transfer), else downloaded after the free-space check (addresses without "http",
    /// shipped with the game, skip it) and cached. Without a manifest, or when the download
    /// fails or does not fit, the version last loaded from `url` (fromCache true), or (none,
    /// false) when there is none; no room also raises `NotEnoughDiskSpace` after that fallback.
    /// A cancel (`ClearAllRequest` during a pack) reaching the free-space step gives (none,
    /// false). `progress` may be empty. The caller owns the wrapper and unloads it.
    Engine::Task<BundleResult> GetContentBundle(std::string url, ProgressCallback progress);
    /// Whether the cache holds `url`'s bundle in the manifest's version (in the stored version
    /// when no manifest comes). Loads nothing.
    Engine::Task<bool> ContentBundleIsCached(std::string url);
    /// Removes every cached version of `url`'s bundle; the record keeps its entry.
    void ClearContentBundleCache(std::string_view url);

    // --- Packs and cancelling ---

    /// Fetches the items one at a time in order (`GetText`, `GetTexture`, `GetContentBundle`,
    /// `GetVideo` by kind) and stops at the first failure: the failed item and the later ones
    /// have no entry. `progress` (may be empty) gets the mean of the items' progress after every
    /// report of one of them; an empty pack reports nothing. None before `Initialization`. The
    /// running-pack and cancel marks are cleared whichever way the pack ends, so a cancel never
    /// outlives its pack.
    Engine::Task<std::optional<PackResult>> GetPack(PackRequest urls, ProgressCallback progress);
    /// Cancels every running request of the manager (each ends with no result); during a pack it
    /// also arms the cancel mark, which ends the pack's next download at its free-space step.
    void ClearAllRequest();

    // --- Free space ---

    /// Measures the free disk space of the data folder into `GetAvailableSpace`.
    void UpdateFreeSpaceInfo();
    /// Megabytes free at the last `UpdateFreeSpaceInfo`; 0 before the first.
    int GetAvailableSpace() const { return _availableSpace; }
    /// Replaces the measurement of `UpdateFreeSpaceInfo` (megabytes, -1 when unknown); an empty
    /// function restores the disk's. For tests.
    void SetFreeSpaceMeasure(std::function<std::int64_t()> measure);
    /// The size of `url` in megabytes (2^20 bytes) from a header request; a length that is
    /// missing, unreadable or failed counts as -1 byte, just below zero.
    Engine::Task<float> GetSize(std::string url);
    /// (fits, size): fits when the size is strictly below the last measured free space.
    Engine::Task<std::pair<bool, float>> CheckFreeSpace(std::string url);

    // --- Names and hashes ---

    /// The cache key of `url`: its last path segment without extension (`BundleNameFromUrl`);
    /// "" when that is no plain file name.
    static std::string GetFileNameFromUrl(std::string_view url);
    /// The version in a manifest text: what its sixth line holds between the first ':' and the
    /// next (or the line's end), trimmed, as 32 hexadecimal digits. The zero hash for a manifest
    /// of fewer than six lines or a sixth line without ':'; none (an invalid hash) when that text
    /// is no hash. Any bytes are accepted.
    static std::optional<Engine::Hash128> GetHashFromManifest(std::string_view manifest);

    // --- Media cache ---

    /// The text at `url` (a GET). A download that is empty or fails gives the cached text
    /// (fromCache true) when there is a non-empty one, else (none, false). A download replaces
    /// the cached text when there is none, or when the MD5 of the cached text differs from the
    /// MD5 of the download without its first character. No room: `NotEnoughDiskSpace` and (none,
    /// false), never the cache; a cancel: (none, false).
    Engine::Task<TextResult> GetText(std::string url, ProgressCallback progress);
    /// As above, the request being a form post of `requestParameter`.
    Engine::Task<TextResult> GetText(std::string url,
                                     std::map<std::string, std::string> requestParameter,
                                     ProgressCallback progress);
    /// The cached text of `url`, or none; no request.
    std::optional<std::string> GetText(std::string_view url) const;

    /// `GetText`, the text read into a new `T` (registered in the global type registry): members
    /// missing from the document keep their defaults, members `T` lacks are ignored. No text
    /// gives (none, false); a text that is no JSON, or has a member of the wrong kind, gives
    /// (none, the text's fromCache flag) with one error line.
    template <class T>
    Engine::Task<JsonResult<T>> GetJson(std::string url, ProgressCallback progress) {
        TextResult text = co_await GetText(url, std::move(progress));
        co_return ReadJson<T>(url, text);
    }
    template <class T>
    Engine::Task<JsonResult<T>> GetJson(std::string url,
                                        std::map<std::string, std::string> parameters,
                                        ProgressCallback progress) {
        TextResult text = co_await GetText(url, std::move(parameters), std::move(progress));
        co_return ReadJson<T>(url, text);
    }

    /// The PNG picture at `url`; a picture that came is cached (replacing the older file) and
    /// returned with fromCache false. Otherwise the cached picture with fromCache true, which is
    /// (none, true) when there is no file. No room or a cancel as for texts.
    Engine::Task<TextureResult> GetTexture(std::string url, ProgressCallback progress);
    /// The cached picture of `url`, or none; no request.
    std::shared_ptr<Engine::Texture2D> GetTexture(std::string_view url) const;

    /// The bytes at `url`, written to the cache file, whose path is returned. A download that
    /// fails (or cannot be written) gives the cached file's path with fromCache true when there
    /// is one, else (none, false). No room or a cancel as for texts.
    Engine::Task<VideoResult> GetVideo(std::string url, ProgressCallback progress);
    /// The cached video file of `url`, or none; no request.
    std::optional<std::filesystem::path> GetVideo(std::string_view url) const;

    /// The cache files by key (`GetFileNameFromUrl` of an address): the text, a new picture
    /// (of the picture key made from `key`) and the full path of the video; none when the file
    /// is missing or unreadable, or the key is no plain file name.
    std::optional<std::string> GetTextFromCache(std::string_view key) const;
    std::shared_ptr<Engine::Texture2D> GetTextureFromCache(std::string_view key) const;
    std::optional<std::filesystem::path> GetVideoFromCache(std::string_view key) const;

    /// Delete the cache file of `url`'s key when it exists.
    void ClearTextCache(std::string_view url);
    void ClearTextureCache(std::string_view url);
    void ClearVideoCache(std::string_view url);

private:
    friend class Quelmar::Singleton<ExternalResourceManager>;
    ExternalResourceManager() = default;

    enum class SpaceStep { Proceed, Cancelled, NoRoom };

    /// The free-space step of every download: cancelled when the cancel mark was set (clearing
    /// it), no room when the size does not fit. `logLine` writes the information line.
    Engine::Task<SpaceStep> PassFreeSpaceStep(std::string url, bool logLine);

    Engine::Task<Engine::Hash128> RequestManifestHash(std::string url);
    Engine::Hash128 StoredHash(std::string_view url) const;
    /// Serves (url, hash) from the cache, downloading, checking and storing it first when the
    /// cache lacks it; records the version on success.
    Engine::Task<BundleResult> LoadBundle(std::string url, Engine::Hash128 hash,
                                          ProgressCallback progress, bool fromCache);
    /// The version last loaded from `url`, or (none, false).
    Engine::Task<BundleResult> CachedFallback(std::string url, Engine::Hash128 stored,
                                              ProgressCallback progress);
    /// A bundle whose address gives no cache key: downloaded, never kept.
    Engine::Task<BundleResult> UncachedBundle(std::string url, ProgressCallback progress);

    Engine::Task<TextResult> FetchText(std::string url,
                                       std::optional<std::map<std::string, std::string>> parameters,
                                       ProgressCallback progress);
    void StoreText(const std::string& key, const std::string& text) const;
    /// One pack item with its fromCache flag, or none when it failed or its kind is unknown.
    Engine::Task<std::optional<std::pair<PackObject, bool>>>
    FetchPackItem(std::string url, ResourceEnumType kind, ProgressCallback progress);

    template <class T>
    static JsonResult<T> ReadJson(const std::string& url, const TextResult& text) {
        if (!text.first.has_value()) {
            return {nullptr, false};
        }
        auto value = std::make_shared<T>();
        const Engine::TypeInfo* type = Engine::TypeRegistry::Global().Find<T>();
        if (!ReadJsonInto(url, *text.first, value.get(), type)) {
            return {nullptr, text.second};
        }
        return {std::move(value), text.second};
    }
    /// Reads `text` into `self` of `type`; false with one error line when it does not parse,
    /// does not fit or `type` is null.
    static bool ReadJsonInto(const std::string& url, const std::string& text, void* self,
                             const Engine::TypeInfo* type);

    bool _isInitialized = false;
    GameApp::Network _network;
    std::shared_ptr<ExternalResourcesStorage> _externalResourcesStorage;
    bool _clearAllRequest = false;
    bool _packDownloaded = false;
    int _availableSpace = 0;
    std::function<std::int64_t()> _measureFreeSpace;
};
