#pragma once

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetParts.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Largest asset file inside a bundle, in bytes.
inline constexpr std::uint64_t MAX_BUNDLE_ENTRY_BYTES = std::uint64_t{512} << 20;
/// Largest sum of the decompressed sizes of a bundle's listed files, in bytes.
inline constexpr std::uint64_t MAX_BUNDLE_TOTAL_BYTES = std::uint64_t{1} << 30;

/// How much a bundle may decompress to. The sizes are the ones the archive declares; a file that
/// decompresses to more than its declared size fails to read.
struct ContentBundleLimits {
    /// Largest single file (the manifest included).
    std::uint64_t EntryBytes = MAX_BUNDLE_ENTRY_BYTES;
    /// Largest sum over the manifest and the files it lists, each counted once per listing.
    std::uint64_t TotalBytes = MAX_BUNDLE_TOTAL_BYTES;
};

/// A content bundle: a zip archive of typed assets listed by the archive's "assets.json", in
/// the manifest format of `AssetDatabase` (see engine/bundle/README.md), read through an
/// `AssetLoaders` table like a content folder. Assets are decoded on first request and shared:
/// the bundle holds each one it loaded, and so does whoever keeps the pointer it handed out.
/// Its parts (`AssetParts`) are its assets, so a "Bundle" asset of a content folder gives
/// "<bundle>/<asset>". Main thread only.
class ContentBundle : public Object, public AssetParts {
public:
    ~ContentBundle() override;

    /// Opens a bundle file, or bundle bytes held in memory, reading its assets through `loaders`
    /// (which must outlive the bundle). The archive and its manifest are checked at once: a file
    /// that is not a complete zip, a missing or malformed manifest (a member of the wrong type or
    /// nesting too deep included), an entry of a type the table does not know, a name listed
    /// twice, a file the archive lacks or files that decompress to more than `limits.TotalBytes`
    /// together throw `std::runtime_error` saying what is wrong.
    static std::unique_ptr<ContentBundle>
    OpenFile(std::string name, const std::filesystem::path& file,
             const ContentBundleLimits& limits = {},
             const AssetLoaders& loaders = AssetLoaders::Global());
    static std::unique_ptr<ContentBundle>
    OpenBytes(std::string name, std::vector<std::uint8_t> bytes,
              const ContentBundleLimits& limits = {},
              const AssetLoaders& loaders = AssetLoaders::Global());
    /// As `OpenFile`, for a file kept by a cache: when a listed file later fails to read back
    /// (damaged on disk), `file` is deleted, so the next request for the bundle fetches it again.
    static std::unique_ptr<ContentBundle>
    OpenCachedFile(std::string name, const std::filesystem::path& file,
                   const AssetLoaders& loaders = AssetLoaders::Global());

    /// The asset called `name`, decoded on first use; null when there is none, when it does not
    /// decode (an error line naming the asset, its file and the fault) or after `Unload`. The
    /// pointer keeps the asset alive past `Unload(false)` and past the bundle itself.
    std::shared_ptr<Object> LoadAsset(std::string_view name);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
    /// The asset called `name` (`LoadAsset`), held by the bundle.
    Object* FindPart(std::string_view name) override { return LoadAsset(name).get(); }
    /// Whether `object` is an asset this bundle loaded and still holds.
    bool HoldsPart(const Object& object) const override;
    /// Every asset of the manifest type `type` ("Text", "Texture", "Record", ...), in manifest
    /// order; assets that do not decode are left out.
    std::vector<std::shared_ptr<Object>> LoadAllAssets(std::string_view type);
    /// Every asset whose class is `T`, in manifest order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> found;
        for (const std::string& name : _order) {
            if (std::shared_ptr<T> asset = LoadAsset<T>(name)) {
                found.push_back(std::move(asset));
            }
        }
        return found;
    }

    /// Names of the listed assets, in manifest order.
    const std::vector<std::string>& GetAllAssetNames() const { return _order; }
    /// The files of the "Scene" entries (paths inside the archive), in manifest order; each is
    /// the `SceneAsset::GetPath` of its asset.
    std::vector<std::string> GetAllScenePaths() const;
    /// Whether `name` is listed.
    bool Contains(std::string_view name) const { return _entries.count(name) != 0; }

    /// Closes the archive and lets go of the loaded assets; later loads give null. Without
    /// `unloadAllLoadedObjects` each asset lives on while anyone holds it and is freed when the
    /// last holder lets go. With it the assets loaded from the bundle are destroyed now: their
    /// `Ref` handles go dead, and a holder's pointer stays valid memory of a destroyed object.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _archive == nullptr; }

private:
    struct Entry {
        std::string type;
        std::string file;
        std::shared_ptr<Object> loaded;
        bool failed = false;
        bool loading = false;
    };
    struct Archive;

    ContentBundle(std::string name, std::unique_ptr<Archive> archive, const AssetLoaders& loaders);
    void ReadManifest();

    std::unique_ptr<Archive> _archive;
    const AssetLoaders& _loaders;
    std::filesystem::path _dropWhenBroken; // the cache file to delete when a file fails to read
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _order;
};

/// Adds the kind "Bundle" to `loaders` (which must outlive what it loads): a bundle file listed
/// in a content folder, opened (and checked) as `OpenBytes` does, its assets read through
/// `loaders` too.
void RegisterBundleLoader(AssetLoaders& loaders);

/// Name of the manifest inside every bundle archive.
inline constexpr std::string_view BUNDLE_ASSET_MANIFEST = "assets.json";

} // namespace Engine
