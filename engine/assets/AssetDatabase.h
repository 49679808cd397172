#pragma once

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
/// request and then kept (the database owns it) until the database goes. Types are read by loaders:
/// "Data" (raw bytes, `DataAsset`) and "Text"
/// (`TextAsset`) are built in; later facilities add theirs with `RegisterLoader`.
class AssetDatabase {
public:
    /// Reads a file into an asset of the loader's type; throws on bad content. `file` is the
    /// entry's file with every link resolved, checked to be inside the root when the manifest
    /// was read.
    using Loader = std::function<std::unique_ptr<Object>(const std::string& name,
                                                         const std::filesystem::path& file)>;

    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Reads the manifest of `root`. Entries with a member of the wrong type, an unknown type, a
    /// file the content file rule refuses (outside the root, through a link or not; missing; a
    /// folder; a link loop) or a repeated name are refused with an error line each naming the
    /// manifest; the rest are kept. A missing or malformed manifest is an error line and an
    /// empty database (false).
    bool Open(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return _root; }

    void RegisterLoader(std::string type, Loader loader);

    /// The asset called `name`, loaded on first use; null (with an error line on a failed load)
    /// when there is none or its file does not read.
    Object* Find(std::string_view name);

    template <class T>
    T* Find(std::string_view name) {
        return dynamic_cast<T*>(Find(name));
    }

    /// Names of the listed assets, in manifest order.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string type;
        std::filesystem::path file;
        std::unique_ptr<Object> loaded;
        bool failed = false;
    };

    std::filesystem::path _root;
    std::map<std::string, Loader, std::less<>> _loaders;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _order;
};

/// The most bytes the built-in "Data" and "Text" loaders read from one file.
inline constexpr std::uintmax_t MAX_ASSET_FILE_BYTES = std::uintmax_t{512} << 20;
/// The most bytes of a manifest.
inline constexpr std::uintmax_t MAX_MANIFEST_BYTES = std::uintmax_t{16} << 20;

} // namespace Engine
