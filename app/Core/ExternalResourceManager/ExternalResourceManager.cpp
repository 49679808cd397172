/*
 * Fetches texts, pictures, videos and content bundles, keeps them on disk and falls back to the
 * kept copy when a fetch fails. Texts, pictures and videos pass a free-space check, then the
 * network, then a cache file named after the address; bundles are matched by the hash in their
 * manifest or the one last recorded. Results pair the content with a from-cache flag. A pack runs
 * these fetches one after another, and a shared cancel mark, read at the free-space check, stops
 * it. Initialization must finish before a pack is accepted, and UpdateFreeSpaceInfo supplies the
 * space figure.
 */
#include "app/Core/ExternalResourceManager/ExternalResourceManager.h"

#include "app/Core/Messages/ExternalResourcesMessages.h"
#include "app/Core/Utils/Path.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/crypto/Md5.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <span>
#include <stdexcept>

using Engine::Hash128;
using Engine::Task;

namespace {

constexpr const char* MANIFEST_SUFFIX = ".manifest";
constexpr const char* CACHE_FOLDER = "Cache";
constexpr float BYTES_TO_MEGABYTES = 1.0f / 1048576.0f;

// A key from outside (the cache-only reads) must name a file directly inside the cache folder.
bool IsUsableKey(std::string_view key) {
    // A key of exactly 200 bytes still passes. The empty key is what GetFileNameFromUrl gives for
    // an address without a usable name, so such addresses end here as a plain miss.
    if (key.empty() || key == "." || key == ".." || key.size() > 200) {
        return false;
    }
    // The cast to unsigned char matters for UTF-8 names: where char is signed, a byte such as 0xC3
    // would be negative, count as below 0x20 and be refused as a control character.
    return std::none_of(key.begin(), key.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 ||
               c == 0x7f;
    });
}

// The file of a key inside the data folder ("Cache/<key><extension>"), as `PersistentData` names.
std::string CacheName(std::string_view key, std::string_view extension) {
    return std::string(CACHE_FOLDER) + "/" + std::string(key) + std::string(extension);
}

// Picture files use the key with each hyphen turned into a space, so "sea-view" is kept as
// "Cache/sea view.texture". Writing, reading and deleting must all go through this function, or
// they would look for different files.
std::string PictureKey(std::string key) {
    std::replace(key.begin(), key.end(), '-', ' ');
    return key;
}

// Gives the whole file as bytes, for texts and encoded pictures alike. A file that exists but is
// empty is not reported as missing, so a caller that needs content tests for that itself.
std::optional<std::string> ReadCacheFile(std::string_view key, std::string_view extension) {
    if (!IsUsableKey(key)) {
        return std::nullopt;
    }
    const std::string name = CacheName(key, extension);
    try {
        if (!Engine::PersistentData::Exists(name)) {
            return std::nullopt;
        }
        return Engine::PersistentData::ReadAllText(name);
    } catch (const std::exception&) {
        // An unreadable cache file counts as missing.
        return std::nullopt;
    }
}

// Replaces the cache file; a failure is one error line and the caller goes on without it.
bool WriteCacheFile(std::string_view key, std::string_view extension, std::string_view bytes) {
    // The key is not tested here. Callers pass the result of GetFileNameFromUrl and skip the write
    // when it is empty.
    const std::string name = CacheName(key, extension);
    try {
        Engine::PersistentData::WriteAllText(name, bytes);
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        // Only the error code's message is logged, because what() of a filesystem error may also
        // contain full paths. This handler has to stand before the general one, which would
        // otherwise take the error first.
        Engine::Debug::LogError("[ExternalResources]: cannot write the cache file [" + name + ", " +
                                error.code().message() + "]");
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[ExternalResources]: cannot write the cache file [" + name + ", " +
                                error.what() + "]");
    }
    return false;
}

void DeleteCacheFile(std::string_view key, std::string_view extension) {
    if (!IsUsableKey(key)) {
        return;
    }
    const std::string name = CacheName(key, extension);
    try {
        Engine::PersistentData::Delete(name);
    } catch (const std::filesystem::filesystem_error& error) {
        Engine::Debug::LogError("[ExternalResources]: cannot delete the cache file [" + name +
                                ", " + error.code().message() + "]");
    }
}

void WarnNotCached(const std::string& url) {
    Engine::Debug::LogWarning("[ExternalResources]: the address names no cache file, its answer "
                              "is not kept [" +
                              url + "]");
}

// Returns a view into the same characters, so the result is valid only as long as the text it was
// cut from. A text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The text without its first character (a whole UTF-8 sequence, not one byte of it).
std::string_view WithoutFirstCharacter(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    std::size_t position = 0;
    // DecodeUtf8 moves position past the sequence it reads: for "éa" it goes from 0 to 2, and the
    // view left is "a".
    Engine::DecodeUtf8(text, position);
    return text.substr(position);
}

void RaiseNotEnoughDiskSpace() {
    using GameApp::Messages::ExternalResources::NotEnoughDiskSpace;
    NotEnoughDiskSpace::Call(std::make_shared<NotEnoughDiskSpace>());
}

// Keep this list in step with the switch in FetchPackItem. A kind refused here is skipped and the
// pack goes on, while a kind accepted here but absent from the switch would give no item and end
// the pack.
bool IsKnownKind(ResourceEnumType kind) {
    return kind == ResourceEnumType::Text || kind == ResourceEnumType::Texture ||
           kind == ResourceEnumType::ContentBundle || kind == ResourceEnumType::Video;
}

// Puts a file's MD5 in the form of a manifest hash, so LoadBundle can compare the two directly.
Hash128 FileHash(std::span<const std::uint8_t> bytes) {
    Engine::Md5Digest digest = Engine::Md5(bytes);
    return Hash128::FromBytes(digest);
}

} // namespace

// A call after a finished one returns at once. The flag is set last, after the awaited load, so
// GetPack refuses work until the record of bundle hashes is in place.
Task<> ExternalResourceManager::Initialization() {
    if (_isInitialized) {
        co_return;
    }
    const std::filesystem::path cache = Quelmar::Utils::Path::Cache();
    Engine::BundleCache& bundles = Engine::BundleCache::Current();
    // The platform's default folder stays searched; new versions go to the data folder's cache.
    if (bundles.AddFolder(cache)) {
        bundles.SetWriteFolder(cache);
    }
    std::shared_ptr<ExternalResourcesStorage> record =
        co_await GameApp::GameDataStorage::Instance().Load<ExternalResourcesStorage>();
    // With no stored record, an empty one is created and saved at once, so the later steps have an
    // object to update.
    if (record == nullptr) {
        record = std::make_shared<ExternalResourcesStorage>();
        record->Save();
    }
    _externalResourcesStorage = std::move(record);
    _isInitialized = true;
}

// --- Free space -------------------------------------------------------------------------------

void ExternalResourceManager::UpdateFreeSpaceInfo() {
    // An injected measure takes precedence over the platform's figure. The result is a snapshot:
    // the free-space checks compare with it and do not measure again, so it has to be refreshed
    // when space may have changed.
    const std::int64_t megabytes =
        _measureFreeSpace ? _measureFreeSpace()
                          : Engine::GetFreeDiskSpaceMegabytes(Quelmar::Utils::Path::Root());
    // The figure is limited before it is narrowed: 3,000,000,000 megabytes become INT_MAX,
    // 2,147,483,647, instead of wrapping to a negative number that would make each download look
    // too large.
    _availableSpace = static_cast<int>(std::clamp<std::int64_t>(megabytes, INT_MIN, INT_MAX));
}

// Only stores the function; the space figure changes at the next UpdateFreeSpaceInfo. Passing an
// empty function brings the platform's measure back.
void ExternalResourceManager::SetFreeSpaceMeasure(std::function<std::int64_t()> measure) {
    _measureFreeSpace = std::move(measure);
}

// Asks the network for the size in bytes and converts it: 5,242,880 bytes give 5.0 megabytes. The
// address is taken by value because the coroutine needs it after the caller's expression has
// ended.
Task<float> ExternalResourceManager::GetSize(std::string url) {
    const int bytes = co_await _network.Request(std::move(url), _timeout);
    co_return static_cast<float>(bytes) * BYTES_TO_MEGABYTES;
}

Task<std::pair<bool, float>> ExternalResourceManager::CheckFreeSpace(std::string url) {
    const float size = co_await GetSize(std::move(url));
    // The comparison is strict, so a file of 5.0 megabytes does not fit into 5 free megabytes,
    // while one of 4.9 does. The size travels with the answer for the log line.
    co_return std::pair<bool, float>{size < static_cast<float>(_availableSpace), size};
}

// The common gate before a transfer. It only reports NoRoom and does not send the disk-space
// message, so each caller can choose when to raise it and whether to try an older copy first.
Task<ExternalResourceManager::SpaceStep> ExternalResourceManager::PassFreeSpaceStep(std::string url,
                                                                                    bool logLine) {
    const std::pair<bool, float> space = co_await CheckFreeSpace(std::move(url));
    // The mark is read after the wait, since ClearAllRequest may have run during the size request.
    // Reading it also clears it, so one cancel stops one step and does not linger for the next.
    if (_clearAllRequest) {
        _clearAllRequest = false;
        co_return SpaceStep::Cancelled;
    }
    if (logLine) {
        Engine::Debug::Log(Engine::Format(
            "[ExternalResources]: free space [fits = {0}, size = {1}]", space.first, space.second));
    }
    co_return space.first ? SpaceStep::Proceed : SpaceStep::NoRoom;
}

// --- Names and hashes -------------------------------------------------------------------------

std::string ExternalResourceManager::GetFileNameFromUrl(std::string_view url) {
    // An address without a usable name becomes the empty string, which the rest of the class reads
    // as "cannot be cached".
    return Engine::BundleNameFromUrl(url).value_or(std::string());
}

// Takes the hash from the sixth line of the manifest, between its first and second colon. Too few
// lines or a missing colon give the zero hash; text that is present goes to Parse, whose result is
// passed on, so no value means that it was malformed.
std::optional<Hash128> ExternalResourceManager::GetHashFromManifest(std::string_view manifest) {
    std::string_view line = manifest;
    for (int index = 0; index < 5; ++index) {
        const std::size_t end = line.find('\n');
        if (end == std::string_view::npos) {
            return Hash128();
        }
        line.remove_prefix(end + 1);
    }
    // A last line without a line break also works: find then gives npos, and substr takes all that
    // is left. For a line "Hash: abc : x" the piece between the colons is " abc ", which Trim cuts
    // to "abc".
    line = line.substr(0, line.find('\n'));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return Hash128();
    }
    std::string_view piece = line.substr(colon + 1);
    piece = piece.substr(0, piece.find(':'));
    return Hash128::Parse(Trim(piece));
}

// --- Content bundles --------------------------------------------------------------------------

Task<Hash128> ExternalResourceManager::RequestManifestHash(std::string url) {
    std::optional<std::string> manifest =
        co_await _network.SimpleStringRequest(url + MANIFEST_SUFFIX, nullptr, _timeout);
    if (!manifest.has_value() || manifest->empty()) {
        co_return Hash128();
    }
    // An invalid hash names no version, as the zero hash does.
    co_return GetHashFromManifest(*manifest).value_or(Hash128());
}

// Before Initialization there is no record, and the zero hash then makes CachedFallback give up
// without a request.
Hash128 ExternalResourceManager::StoredHash(std::string_view url) const {
    return _externalResourcesStorage == nullptr ? Hash128()
                                                : _externalResourcesStorage->GetCachedHash(url);
}

// Tries the version in the manifest first and the last recorded one second. A current version
// already in the cache skips the space check; otherwise the new version is downloaded, and both a
// full disk and a failed download lead to CachedFallback. A cancel returns nothing without trying
// an older copy.
Task<ExternalResourceManager::BundleResult>
ExternalResourceManager::GetContentBundle(std::string url, ProgressCallback progress) {
    const std::string name = GetFileNameFromUrl(url);
    if (name.empty()) {
        BundleResult uncached = co_await UncachedBundle(url, std::move(progress));
        co_return uncached;
    }
    const Hash128 manifestHash = co_await RequestManifestHash(url);
    const Hash128 stored = StoredHash(url);
    // Without a known current version there is nothing to compare the cache with, so the recorded
    // version is the only one left to try.
    if (manifestHash.IsZero()) {
        BundleResult fallback = co_await CachedFallback(url, stored, std::move(progress));
        co_return fallback;
    }
    if (Engine::BundleCache::Current().IsVersionCached(name, manifestHash)) {
        BundleResult cached = co_await LoadBundle(url, manifestHash, std::move(progress), true);
        co_return cached;
    }
    // Only addresses containing "http" are measured against the free space; others go straight to
    // loading.
    if (url.find("http") != std::string::npos) {
        const SpaceStep step = co_await PassFreeSpaceStep(url, true);
        if (step == SpaceStep::Cancelled) {
            co_return BundleResult{nullptr, false};
        }
        if (step == SpaceStep::NoRoom) {
            BundleResult fallback = co_await CachedFallback(url, stored, std::move(progress));
            // The message is sent after the fallback has ended, and also when an older bundle was
            // found, since the new version still could not be fetched.
            RaiseNotEnoughDiskSpace();
            co_return fallback;
        }
    }
    // The callback is copied here rather than moved, because the fallback below still needs it if
    // this load fails.
    BundleResult loaded = co_await LoadBundle(url, manifestHash, progress, false);
    if (loaded.first != nullptr) {
        co_return loaded;
    }
    BundleResult fallback = co_await CachedFallback(url, stored, std::move(progress));
    co_return fallback;
}

// Makes sure the exact version is in the bundle cache, then opens it from there and records its
// hash for the address. The caller supplies fromCache, which is handed back unchanged on success;
// this function does not work it out.
Task<ExternalResourceManager::BundleResult>
ExternalResourceManager::LoadBundle(std::string url, Hash128 hash, ProgressCallback progress,
                                    bool fromCache) {
    const std::string name = GetFileNameFromUrl(url);
    if (!Engine::BundleCache::Current().IsVersionCached(name, hash)) {
        // Fetched as bytes and checked before it is kept: the manifest's hash is the file's MD5,
        // and a bundle changed after its manifest must not be stored under the old version.
        std::optional<std::vector<std::uint8_t>> bytes =
            co_await _network.SimpleByteRequest(url, progress, _timeout);
        // Each failure up to the store returns before the record is touched, so the recorded hash
        // goes on naming the last version that was opened.
        if (!bytes.has_value()) {
            co_return BundleResult{nullptr, false};
        }
        const Hash128 actual = FileHash(*bytes);
        if (actual != hash) {
            Engine::Debug::LogError("[ExternalResources]: hash mismatch [" + url + ", expected " +
                                    hash.ToString() + ", got " + actual.ToString() + "]");
            co_return BundleResult{nullptr, false};
        }
        // The cache logs why it could not keep the bundle.
        if (!Engine::BundleCache::Current().Store(name, hash, *bytes)) {
            co_return BundleResult{nullptr, false};
        }
    }
    // Served from the cache now. Its own progress would start again from 0, so only its end is
    // reported: a bundle that needed no transfer still completes its share of a pack.
    std::shared_ptr<Engine::ContentBundle> bundle =
        co_await _network.Request(url, hash, nullptr, _timeout);
    if (progress) {
        progress(1.0f);
    }
    if (bundle == nullptr) {
        co_return BundleResult{nullptr, false};
    }
    // Loading the version already recorded changes nothing: the record is not written again.
    if (_externalResourcesStorage != nullptr &&
        _externalResourcesStorage->SetCachedHash(url, hash)) {
        _externalResourcesStorage->Save();
    }
    co_return BundleResult{std::make_shared<ContentBundleWrapper>(std::move(bundle)), fromCache};
}

// Retries with the hash recorded at the last successful load. If that version has left the cache,
// LoadBundle fetches the address and accepts the file only when its MD5 equals the recorded hash.
Task<ExternalResourceManager::BundleResult>
ExternalResourceManager::CachedFallback(std::string url, Hash128 stored,
                                        ProgressCallback progress) {
    if (stored.IsZero()) {
        co_return BundleResult{nullptr, false};
    }
    BundleResult loaded = co_await LoadBundle(std::move(url), stored, std::move(progress), true);
    co_return loaded;
}

// Handles an address with no usable cache name. The manifest is not asked for and no hash is
// recorded, so a failed request has no older copy to fall back on.
Task<ExternalResourceManager::BundleResult>
ExternalResourceManager::UncachedBundle(std::string url, ProgressCallback progress) {
    WarnNotCached(url);
    if (url.find("http") != std::string::npos) {
        const SpaceStep step = co_await PassFreeSpaceStep(url, true);
        if (step == SpaceStep::Cancelled) {
            co_return BundleResult{nullptr, false};
        }
        if (step == SpaceStep::NoRoom) {
            RaiseNotEnoughDiskSpace();
            co_return BundleResult{nullptr, false};
        }
    }
    std::shared_ptr<Engine::ContentBundle> bundle =
        co_await _network.Request(url, Hash128(), std::move(progress), _timeout);
    if (bundle == nullptr) {
        co_return BundleResult{nullptr, false};
    }
    co_return BundleResult{std::make_shared<ContentBundleWrapper>(std::move(bundle)), false};
}

// Asks the network for the manifest, so the answer concerns the current version. The recorded hash
// decides only when no manifest arrives; one that arrives without a valid hash gives false, even
// if an older version is cached.
Task<bool> ExternalResourceManager::ContentBundleIsCached(std::string url) {
    const std::string name = GetFileNameFromUrl(url);
    if (name.empty()) {
        co_return false;
    }
    std::optional<std::string> manifest =
        co_await _network.SimpleStringRequest(url + MANIFEST_SUFFIX, nullptr, _timeout);
    Hash128 hash = StoredHash(url);
    if (manifest.has_value() && !manifest->empty()) {
        hash = GetHashFromManifest(*manifest).value_or(Hash128());
    }
    co_return !hash.IsZero() && Engine::BundleCache::Current().IsVersionCached(name, hash);
}

// Removes the cached versions but leaves the recorded hash. That hash alone does not make a bundle
// count as cached, because ContentBundleIsCached and LoadBundle also ask the bundle cache.
void ExternalResourceManager::ClearContentBundleCache(std::string_view url) {
    const std::string name = GetFileNameFromUrl(url);
    if (!name.empty()) {
        Engine::BundleCache::Current().ClearAllCachedVersions(name);
    }
}

// --- Packs and cancelling ---------------------------------------------------------------------

Task<std::optional<ExternalResourceManager::PackResult>>
ExternalResourceManager::GetPack(PackRequest urls, ProgressCallback progress) {
    if (!_isInitialized) {
        co_return std::nullopt;
    }
    // A mark from earlier is dropped before the pack is announced as running, so only a
    // ClearAllRequest made from now on can stop it.
    _clearAllRequest = false;
    _packDownloaded = true;
    // One slot per item; each report of an item gives the caller the mean of all slots.
    auto slots = std::make_shared<std::vector<float>>(urls.size(), 0.0f);
    PackResult result;
    for (std::size_t index = 0; index < urls.size(); ++index) {
        // Each callback shares ownership of the slots, so they live as long as any callback does.
        // With four items, the first done and the second half done, the caller receives (1 + 0.5 +
        // 0 + 0) / 4 = 0.375.
        ProgressCallback slotProgress = [slots, index, progress](float value) {
            (*slots)[index] = value;
            if (progress) {
                float sum = 0.0f;
                for (float slot : *slots) {
                    sum += slot;
                }
                progress(sum / static_cast<float>(slots->size()));
            }
        };
        // The reference stays valid across the waits because urls is a parameter held in the
        // coroutine's own frame.
        const std::string& url = urls[index].first;
        const ResourceEnumType kind = urls[index].second;
        if (!IsKnownKind(kind)) {
            continue; // skipped, not a failure
        }
        std::optional<std::pair<PackObject, bool>> item =
            co_await FetchPackItem(url, kind, std::move(slotProgress));
        // A failed item and a cancelled one look the same here, and both end the loop. The items
        // fetched before it are still returned.
        if (!item.has_value()) {
            break;
        }
        result.emplace_back(url, std::move(*item));
    }
    // Whichever way the pack ends, its marks end with it: a mark left armed would fail the next
    // download outside any pack.
    _packDownloaded = false;
    _clearAllRequest = false;
    co_return result;
}

// Calls the fetch that belongs to the kind and turns its answer into one common form, content plus
// from-cache flag. Content that is missing becomes an empty item, whatever the flag says.
Task<std::optional<std::pair<ExternalResourceManager::PackObject, bool>>>
ExternalResourceManager::FetchPackItem(std::string url, ResourceEnumType kind,
                                       ProgressCallback progress) {
    using Item = std::optional<std::pair<PackObject, bool>>;
    switch (kind) {
    case ResourceEnumType::Text: {
        TextResult text = co_await GetText(url, std::move(progress));
        if (text.first.has_value()) {
            // The text is moved out of its own optional, so the pack holds the plain value;
            // building in place avoids making the pair first and moving it in.
            co_return Item(std::in_place, PackObject(std::move(*text.first)), text.second);
        }
        co_return Item();
    }
    case ResourceEnumType::Texture: {
        TextureResult texture = co_await GetTexture(url, std::move(progress));
        if (texture.first != nullptr) {
            co_return Item(std::in_place, PackObject(std::move(texture.first)), texture.second);
        }
        co_return Item();
    }
    case ResourceEnumType::ContentBundle: {
        BundleResult bundle = co_await GetContentBundle(url, std::move(progress));
        if (bundle.first != nullptr) {
            co_return Item(std::in_place, PackObject(std::move(bundle.first)), bundle.second);
        }
        co_return Item();
    }
    case ResourceEnumType::Video: {
        VideoResult video = co_await GetVideo(url, std::move(progress));
        if (video.first.has_value()) {
            co_return Item(std::in_place, PackObject(std::move(*video.first)), video.second);
        }
        co_return Item();
    }
    }
    co_return Item();
}

// The mark is armed only while a pack runs, since outside one nothing would reset it and it would
// stop an unrelated fetch. Clearing _packDownloaded makes a second call during the same pack leave
// the mark alone. The network is cleared in either case.
void ExternalResourceManager::ClearAllRequest() {
    if (_packDownloaded) {
        _clearAllRequest = true;
        _packDownloaded = false;
    }
    _network.Clear();
}

// --- Texts ------------------------------------------------------------------------------------

Task<ExternalResourceManager::TextResult>
ExternalResourceManager::GetText(std::string url, ProgressCallback progress) {
    TextResult text = co_await FetchText(std::move(url), std::nullopt, std::move(progress));
    co_return text;
}

Task<ExternalResourceManager::TextResult>
ExternalResourceManager::GetText(std::string url,
                                 std::map<std::string, std::string> requestParameter,
                                 ProgressCallback progress) {
    TextResult text =
        co_await FetchText(std::move(url), std::move(requestParameter), std::move(progress));
    co_return text;
}

// Serves both public forms of GetText: no parameters means a simple request, while an empty map
// still takes the form with parameters.
Task<ExternalResourceManager::TextResult>
ExternalResourceManager::FetchText(std::string url,
                                   std::optional<std::map<std::string, std::string>> parameters,
                                   ProgressCallback progress) {
    const SpaceStep step = co_await PassFreeSpaceStep(url, false);
    if (step == SpaceStep::Cancelled) {
        co_return TextResult{std::nullopt, false};
    }
    // A full disk ends the fetch without looking at the cached text; callers that want it can use
    // the cache-only GetText.
    if (step == SpaceStep::NoRoom) {
        RaiseNotEnoughDiskSpace();
        co_return TextResult{std::nullopt, false};
    }
    std::optional<std::string> text;
    if (parameters.has_value()) {
        text =
            co_await _network.Request(url, std::move(*parameters), std::move(progress), _timeout);
    } else {
        text = co_await _network.SimpleStringRequest(url, std::move(progress), _timeout);
    }
    const std::string key = GetFileNameFromUrl(url);
    // An empty answer counts as a failure, and so does an empty cached text. A caller therefore
    // receives either text with content or no value.
    if (!text.has_value() || text->empty()) {
        std::optional<std::string> cached = GetTextFromCache(key);
        if (cached.has_value() && !cached->empty()) {
            co_return TextResult{std::move(cached), true};
        }
        co_return TextResult{std::nullopt, false};
    }
    if (key.empty()) {
        WarnNotCached(url);
    } else {
        StoreText(key, *text);
    }
    co_return TextResult{std::move(text), false};
}

// A failed write is only logged by WriteCacheFile, so FetchText still hands the downloaded text to
// its caller.
void ExternalResourceManager::StoreText(const std::string& key, const std::string& text) const {
    const std::optional<std::string> cached = GetTextFromCache(key);
    // The download is compared from its second character on, the cached text whole: a text
    // equal to the cached one is therefore written again, which costs a write and loses nothing.
    if (cached.has_value() && !cached->empty() &&
        Engine::Md5(*cached) == Engine::Md5(WithoutFirstCharacter(text))) {
        return;
    }
    WriteCacheFile(key, ".text", text);
}

// Reads the cache alone, without network or space check, and can be called outside a coroutine.
std::optional<std::string> ExternalResourceManager::GetText(std::string_view url) const {
    return GetTextFromCache(GetFileNameFromUrl(url));
}

std::optional<std::string> ExternalResourceManager::GetTextFromCache(std::string_view key) const {
    return ReadCacheFile(key, ".text");
}

void ExternalResourceManager::ClearTextCache(std::string_view url) {
    DeleteCacheFile(GetFileNameFromUrl(url), ".text");
}

// Fills the object at self from JSON text; self must point to an object of the class that type
// describes. Nothing here restores the object on failure, so after false its fields should not be
// relied on.
bool ExternalResourceManager::ReadJsonInto(const std::string& url, const std::string& text,
                                           void* self, const Engine::TypeInfo* type) {
    if (type == nullptr) {
        Engine::Debug::LogError("[ExternalResources]: " + url +
                                ": the document's type is not registered");
        return false;
    }
    try {
        const nlohmann::ordered_json json = Engine::JsonParse(text);
        const std::vector<Engine::JsonProblem> problems = Engine::JsonApply(json, self, *type);
        // A single reported problem makes the whole document fail, and the problems go into one
        // log entry with the address.
        if (!problems.empty()) {
            Engine::Debug::LogError("[ExternalResources]: " + url + ": " +
                                    Engine::JsonProblemsText(problems));
            return false;
        }
    } catch (const Engine::JsonError& error) {
        Engine::Debug::LogError("[ExternalResources]: " + url + ": " + error.what());
        return false;
    }
    return true;
}

// --- Pictures ---------------------------------------------------------------------------------

Task<ExternalResourceManager::TextureResult>
ExternalResourceManager::GetTexture(std::string url, ProgressCallback progress) {
    const SpaceStep step = co_await PassFreeSpaceStep(url, false);
    if (step == SpaceStep::Cancelled) {
        co_return TextureResult{nullptr, false};
    }
    if (step == SpaceStep::NoRoom) {
        RaiseNotEnoughDiskSpace();
        co_return TextureResult{nullptr, false};
    }
    std::shared_ptr<Engine::Texture2D> picture =
        co_await _network.Request(url, std::move(progress), _timeout);
    const std::string key = GetFileNameFromUrl(url);
    if (picture == nullptr) {
        // The pointer tells whether a picture was found; it is null when the cache has none
        // either, and FetchPackItem tests the pointer alone.
        co_return TextureResult{GetTextureFromCache(key), true};
    }
    if (key.empty()) {
        WarnNotCached(url);
    } else {
        // The decoded picture is encoded again as PNG, whatever format was sent, because
        // GetTextureFromCache reads its files with FromPng.
        const std::vector<std::uint8_t> png = picture->EncodeToPng();
        WriteCacheFile(PictureKey(key), ".texture",
                       std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    co_return TextureResult{std::move(picture), false};
}

std::shared_ptr<Engine::Texture2D> ExternalResourceManager::GetTexture(std::string_view url) const {
    return GetTextureFromCache(GetFileNameFromUrl(url));
}

// Applies PictureKey itself, so callers pass the plain key. An empty key is turned away in
// ReadCacheFile and gives null.
std::shared_ptr<Engine::Texture2D>
ExternalResourceManager::GetTextureFromCache(std::string_view key) const {
    const std::string pictureKey = PictureKey(std::string(key));
    std::optional<std::string> bytes = ReadCacheFile(pictureKey, ".texture");
    if (!bytes.has_value()) {
        return nullptr;
    }
    try {
        return Engine::Texture2D::FromPng(
            pictureKey, std::span<const std::uint8_t>(
                            reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    } catch (const std::runtime_error&) {
        return nullptr; // a file that no longer decodes counts as missing
    }
}

void ExternalResourceManager::ClearTextureCache(std::string_view url) {
    // The key needs the same change as on writing; without it "sea-view" would be looked up under
    // a name that was never written.
    DeleteCacheFile(PictureKey(GetFileNameFromUrl(url)), ".texture");
}

// --- Videos -----------------------------------------------------------------------------------

Task<ExternalResourceManager::VideoResult>
ExternalResourceManager::GetVideo(std::string url, ProgressCallback progress) {
    const SpaceStep step = co_await PassFreeSpaceStep(url, false);
    if (step == SpaceStep::Cancelled) {
        co_return VideoResult{std::nullopt, false};
    }
    if (step == SpaceStep::NoRoom) {
        RaiseNotEnoughDiskSpace();
        co_return VideoResult{std::nullopt, false};
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        co_await _network.SimpleByteRequest(url, std::move(progress), _timeout);
    const std::string key = GetFileNameFromUrl(url);
    if (bytes.has_value()) {
        if (key.empty()) {
            // The answer is a file path: without a key there is no file to give.
            WarnNotCached(url);
            co_return VideoResult{std::nullopt, false};
        }
        // Replaced atomically, so a failed write leaves the older file to fall back on.
        if (WriteCacheFile(
                key, ".mp4",
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
            co_return VideoResult{Engine::PersistentData::Resolve(CacheName(key, ".mp4")), false};
        }
    }
    // Reached when the download failed and also when its write failed. In both cases a file kept
    // from an earlier fetch is returned with the flag set to true.
    std::optional<std::filesystem::path> cached = GetVideoFromCache(key);
    if (cached.has_value()) {
        co_return VideoResult{std::move(cached), true};
    }
    co_return VideoResult{std::nullopt, false};
}

std::optional<std::filesystem::path> ExternalResourceManager::GetVideo(std::string_view url) const {
    return GetVideoFromCache(GetFileNameFromUrl(url));
}

std::optional<std::filesystem::path>
ExternalResourceManager::GetVideoFromCache(std::string_view key) const {
    // This lookup does not go through ReadCacheFile, so it has to test the key itself. It only
    // checks that the file exists, which avoids reading a whole video into memory.
    if (!IsUsableKey(key)) {
        return std::nullopt;
    }
    const std::string name = CacheName(key, ".mp4");
    try {
        if (!Engine::PersistentData::Exists(name)) {
            return std::nullopt;
        }
        return Engine::PersistentData::Resolve(name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ExternalResourceManager::ClearVideoCache(std::string_view url) {
    // An address without a usable name gives an empty key, which DeleteCacheFile ignores.
    DeleteCacheFile(GetFileNameFromUrl(url), ".mp4");
}
