#pragma once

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
/// the manifest format of `AssetDatabase` (see engine/bundle/README.md). Assets are decoded on
/// first request and owned by the bundle. Main thread only.
class ContentBundle : public Object {
public:
    ~ContentBundle() override;

    /// Opens a bundle file, or bundle bytes held in memory. The archive and its manifest are
    /// checked at once: a file that is not a complete zip, a missing or malformed manifest (a
    /// member of the wrong type or nesting too deep included), an entry of unknown type, a name
    /// listed twice, a file the archive lacks or files that decompress to more than
    /// `limits.TotalBytes` together throw `std::runtime_error` saying what is wrong.
    static std::unique_ptr<ContentBundle> OpenFile(std::string name,
                                                   const std::filesystem::path& file,
                                                   const ContentBundleLimits& limits = {});
    static std::unique_ptr<ContentBundle> OpenBytes(std::string name,
                                                    std::vector<std::uint8_t> bytes,
                                                    const ContentBundleLimits& limits = {});
    /// As `OpenFile`, for a file kept by a cache: when a listed file later fails to read back
    /// (damaged on disk), `file` is deleted, so the next request for the bundle fetches it again.
    static std::unique_ptr<ContentBundle> OpenCachedFile(std::string name,
                                                         const std::filesystem::path& file);

    /// The asset called `name`, decoded on first use; null when there is none, when it does not
    /// decode (an error line) or after `Unload`.
    Object* LoadAsset(std::string_view name);
    template <class T>
    T* LoadAsset(std::string_view name) {
        return dynamic_cast<T*>(LoadAsset(name));
    }
    /// Every asset of the manifest type `type` ("Text", "Data", "Texture", "Audio"), in manifest
    /// order; assets that do not decode are left out.
    std::vector<Object*> LoadAllAssets(std::string_view type);
    /// Every asset whose class is `T`, in manifest order.
    template <class T>
    std::vector<T*> LoadAllAssets() {
        std::vector<T*> found;
        for (const std::string& name : _order) {
            if (T* asset = LoadAsset<T>(name)) {
                found.push_back(asset);
            }
        }
        return found;
    }

    /// Names of the listed assets, in manifest order.
    const std::vector<std::string>& GetAllAssetNames() const { return _order; }
    /// Whether `name` is listed.
    bool Contains(std::string_view name) const { return _entries.count(name) != 0; }

    /// Closes the archive; later loads give null. With `unloadAllLoadedObjects` the assets loaded
    /// from it are destroyed too (their `Ref` handles go dead); without, they stay valid while
    /// this bundle object lives.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _archive == nullptr; }

private:
    struct Entry {
        std::string type;
        std::string file;
        std::unique_ptr<Object> loaded;
        bool failed = false;
    };
    struct Archive;

    ContentBundle(std::string name, std::unique_ptr<Archive> archive);
    void ReadManifest();

    std::unique_ptr<Archive> _archive;
    std::filesystem::path _dropWhenBroken; // the cache file to delete when a file fails to read
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _order;
};

/// Name of the manifest inside every bundle archive.
inline constexpr std::string_view BUNDLE_ASSET_MANIFEST = "assets.json";

} // namespace Engine
