#pragma once

#include "engine/assets/AssetLoaders.h"
#include "engine/object/Object.h"
#include "engine/storage/ContentFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The assets of one content root, found by name. The root's manifest "assets.json" lists each
/// asset's name, type and file:
///
///     { "assets": [ { "name": "DemoGraph", "type": "Data", "file": "graphs/Demo.bytes" } ] }
///
/// A "file" is resolved by the content file rule (engine/storage/ContentFile.h): it must lead,
/// after every link, to a regular file inside the root. An asset is read from its file on first
/// request, by the loader its type has in the database's `AssetLoaders` table, and then kept
/// (the database holds it) until the database goes or `UnloadUnused` finds nobody else holding
/// it.
class AssetDatabase {
public:
    /// A database reading its assets through `loaders`, which must outlive it.
    explicit AssetDatabase(const AssetLoaders& loaders = AssetLoaders::Global());
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Reads the manifest of `root`. Entries with a member of the wrong type, a type the table
    /// does not know, a file the content file rule refuses (outside the root, through a link or
    /// not; missing; a folder; a link loop) or a repeated name are refused with an error line
    /// each naming the manifest and the entry; the rest are kept. A missing or malformed manifest
    /// is an error line and an empty database (false).
    bool Open(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return _root; }
    const AssetLoaders& Loaders() const { return _loaders; }

    /// The asset called `name`, loaded on first use; null (with an error line naming the asset,
    /// its file and the fault, on a failed load) when there is none or its file does not load.
    /// A listed asset of exactly that name wins; otherwise "<holder>/<part>" (split at the first
    /// '/') names the piece <part> of the asset <holder>, when that asset holds parts
    /// (`AssetParts`: a mixer's groups, a bundle's assets), and null when it does not or has no
    /// such part. The caller names what was not found. Valid while the database lives, unless
    /// `UnloadUnused` drops it: keep what must stay with `Hold`.
    Object* Find(std::string_view name);

    template <class T>
    T* Find(std::string_view name) {
        return dynamic_cast<T*>(Find(name));
    }

    /// As `Find`, shared: while the pointer lives `UnloadUnused` keeps the asset (for a part,
    /// its holder).
    std::shared_ptr<Object> Hold(std::string_view name) { return Load(name); }

    /// Lets go of every loaded asset that nobody else holds by a shared pointer (`Hold`, or
    /// another loaded asset that resolved it) and that `inUse` does not claim, including those
    /// that only the assets let go of here held; returns how many. They are freed now, so their
    /// `Ref` handles (and those of what they own, such as a mixer's groups) read null: `Ref`
    /// handles cannot be seen from their target, so whoever refers to assets through them says so
    /// through `inUse` (for scenes: `SceneReferences`). A raw pointer from `Find` to a freed asset
    /// dangles. An asset let go of loads again on its next request; one whose load failed stays
    /// failed.
    int UnloadUnused(const std::function<bool(const Object& asset)>& inUse = {});

    /// Names of the listed assets, in manifest order.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string type;
        std::filesystem::path file;
        std::shared_ptr<Object> loaded;
        bool failed = false;
        bool loading = false;
    };

    std::shared_ptr<Object> Load(std::string_view name);
    std::shared_ptr<Object> LoadEntry(const std::string& name, Entry& entry);

    const AssetLoaders& _loaders;
    std::filesystem::path _root;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _order;
};

/// The most bytes read from one asset file; a larger file is refused before it is read.
inline constexpr std::uintmax_t MAX_ASSET_FILE_BYTES = std::uintmax_t{512} << 20;
/// The most bytes of a manifest.
inline constexpr std::uintmax_t MAX_MANIFEST_BYTES = std::uintmax_t{16} << 20;

} // namespace Engine
