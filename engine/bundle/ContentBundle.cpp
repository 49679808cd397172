/*
 * Opens a zip archive from disk or memory, checks its manifest before handing the bundle out, and
 * decodes assets on request. The open functions build an `Archive`, pass it to the private
 * constructor and call `ReadManifest`, which fills `_entries` for lookup by name and `_order` for
 * manifest order. `LoadAsset` gives an entry's bytes to the loader table along with a callback to
 * itself, so assets can refer to one another within the bundle. The archive pointer doubles as the
 * open state: once `Unload` resets it, loads give null.
 */
#include "engine/bundle/ContentBundle.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetManifest.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <zip.h>

namespace Engine {

namespace {

// A listed file that is there but does not read back whole: its stored bytes are damaged.
class BrokenEntry : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

// Owns the libzip handle and, for a bundle opened from memory, the buffer that handle reads from.
// The destructor's body runs before the members are destroyed, so the handle is closed while
// `bytes` is still there.
struct ContentBundle::Archive {
    zip_t* zip = nullptr;
    std::vector<std::uint8_t> bytes; // the archive itself when opened from memory
    ContentBundleLimits limits;

    ~Archive() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }

    // The declared decompressed size of `file`; throws when the archive lacks it.
    zip_stat_t Stat(const std::string& file) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // `valid` tells which fields libzip filled in, so the size is used only when its bit is
        // set.
        if (zip_stat(zip, file.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            throw std::runtime_error("no file '" + file + "' in the archive");
        }
        return stat;
    }

    // The whole file `file` of the archive; throws when it is missing or too large, and
    // `BrokenEntry` when it does not read back.
    std::vector<std::uint8_t> Read(const std::string& file) const {
        zip_stat_t stat = Stat(file);
        // Checked before the buffer is allocated, so an oversized declaration costs no memory. It
        // is a plain `runtime_error` because `LoadAsset` deletes a cached file only for a
        // `BrokenEntry`.
        if (stat.size > limits.EntryBytes) {
            throw std::runtime_error("'" + file + "' has " + std::to_string(stat.size) +
                                     " bytes, more than the limit");
        }
        zip_file_t* entry = zip_fopen_index(zip, stat.index, 0);
        if (entry == nullptr) {
            throw BrokenEntry("cannot open '" + file + "': " + zip_strerror(zip));
        }
        std::vector<std::uint8_t> data(static_cast<std::size_t>(stat.size));
        // An empty file skips the read and passes the length test below as 0 == 0. For a declared
        // 100 bytes, a result of 60 is reported as truncated and -1 with libzip's own text.
        zip_int64_t got = data.empty() ? 0 : zip_fread(entry, data.data(), data.size());
        // A CRC mismatch or a cut-off stream shows up as a short or failed read.
        std::string error = got < 0 ? zip_file_strerror(entry) : "";
        zip_fclose(entry);
        if (got != static_cast<zip_int64_t>(data.size())) {
            throw BrokenEntry("cannot read '" + file + "'" +
                              (error.empty() ? std::string(": truncated") : ": " + error));
        }
        return data;
    }
};

namespace {

std::string ZipOpenError(int code) {
    // `zip_open` reports only a number; the text comes from an error object built from it and is
    // copied before `zip_error_fini` releases it.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ContentBundle::ContentBundle(std::string name, std::unique_ptr<Archive> archive,
                             const AssetLoaders& loaders)
    : Object(std::move(name))
    , _archive(std::move(archive))
    , _loaders(loaders) {}

// Defined here because `unique_ptr` needs the complete `Archive` to delete it, and the header only
// declares that type.
ContentBundle::~ContentBundle() = default;

std::unique_ptr<ContentBundle> ContentBundle::OpenFile(std::string name,
                                                       const std::filesystem::path& file,
                                                       const ContentBundleLimits& limits,
                                                       const AssetLoaders& loaders) {
    auto archive = std::make_unique<Archive>();
    archive->limits = limits;
    int code = 0;
    archive->zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive->zip == nullptr) {
        throw std::runtime_error("bundle " + file.string() +
                                 " is not a readable zip archive: " + ZipOpenError(code));
    }
    // `make_unique` cannot reach the private constructor. From here the bundle owns the archive,
    // so a throw from `ReadManifest` closes it.
    std::unique_ptr<ContentBundle> bundle(
        new ContentBundle(std::move(name), std::move(archive), loaders));
    bundle->ReadManifest();
    return bundle;
}

std::unique_ptr<ContentBundle> ContentBundle::OpenCachedFile(std::string name,
                                                             const std::filesystem::path& file,
                                                             const AssetLoaders& loaders) {
    std::unique_ptr<ContentBundle> bundle = OpenFile(std::move(name), file, {}, loaders);
    // Set only after `OpenFile` has succeeded: a cached file that does not open or has a bad
    // manifest throws and stays on disk.
    bundle->_dropWhenBroken = file;
    return bundle;
}

std::unique_ptr<ContentBundle> ContentBundle::OpenBytes(std::string name,
                                                        std::vector<std::uint8_t> bytes,
                                                        const ContentBundleLimits& limits,
                                                        const AssetLoaders& loaders) {
    // The smallest zip is its 22-byte end record; an empty buffer would open as an empty archive.
    if (bytes.size() < 22) {
        throw std::runtime_error("bundle '" + name + "' is not a readable zip archive: only " +
                                 std::to_string(bytes.size()) + " bytes");
    }
    auto archive = std::make_unique<Archive>();
    archive->limits = limits;
    // Moved in before the source is made, since the source reads this buffer in place. Later moves
    // of the `unique_ptr` leave the `Archive`, and so the buffer, where they are.
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source != nullptr) {
        archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // A successful open takes over the source; after a failed one it is still ours to free.
        // When the source itself could not be made, `error` already says why and the check below
        // reports it.
        if (archive->zip == nullptr) {
            zip_source_free(source);
        }
    }
    if (archive->zip == nullptr) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("bundle '" + name + "' is not a readable zip archive: " + text);
    }
    zip_error_fini(&error);
    std::unique_ptr<ContentBundle> bundle(
        new ContentBundle(std::move(name), std::move(archive), loaders));
    bundle->ReadManifest();
    return bundle;
}

void ContentBundle::ReadManifest() {
    const std::string where = "bundle '" + GetName() + "': ";
    const std::string manifestName(BUNDLE_ASSET_MANIFEST);
    std::vector<std::uint8_t> bytes;
    nlohmann::ordered_json manifest;
    try {
        bytes = _archive->Read(manifestName);
        manifest =
            JsonParse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& error) {
        throw std::runtime_error(where + manifestName + ": " + error.what());
    }
    std::vector<JsonProblem> problems;
    // The first problem is the fault named; the bundle is refused whole.
    auto refuse = [&] {
        // `front()` needs a recorded problem, so call this only after a failed `JsonView` step.
        const JsonProblem& first = problems.front();
        throw std::runtime_error(where + manifestName + ": " +
                                 (first.Path.empty() ? std::string("(root)") : first.Path) + ": " +
                                 first.Message);
    };
    JsonView root(manifest, problems);
    std::optional<JsonView> assets =
        root.ExpectObject() ? root.RequireArray("assets") : std::nullopt;
    if (!assets) {
        refuse();
    }
    const std::uint64_t limit = _archive->limits.TotalBytes;
    auto tooLarge = [&] {
        throw std::runtime_error(where + "its files decompress to more than " +
                                 std::to_string(limit) + " bytes, the limit for one bundle");
    };
    std::uint64_t total = bytes.size(); // stays within the limit, so the sums cannot overflow
    if (total > limit) {
        tooLarge();
    }
    for (std::size_t index = 0; index < assets->Size(); ++index) {
        JsonView item = assets->At(index);
        std::optional<AssetManifestEntry> read = ReadAssetManifestEntry(item);
        if (!read) {
            refuse();
        }
        const auto& [name, type, file] = *read;
        std::string entry = where + "entry " + std::to_string(index) + ": ";
        if (_loaders.Find(type) == nullptr) {
            throw std::runtime_error(entry + "unknown asset type '" + type + "'");
        }
        if (!IsContainedRelativePath(file)) {
            throw std::runtime_error(entry + "file '" + file + "' is not inside the bundle");
        }
        if (zip_name_locate(_archive->zip, file.c_str(), 0) < 0) {
            throw std::runtime_error(entry + "file '" + file + "' is missing");
        }
        if (_entries.count(name) != 0) {
            throw std::runtime_error(entry + "the name '" + name + "' is listed twice");
        }
        // Each listing loads its own copy, so a file listed twice counts twice.
        const std::uint64_t size = _archive->Stat(file).size;
        // With a limit of 1000 and a total of 900, a size of 100 is accepted and 101 refused.
        // `total` stays at or below `limit`, so the difference cannot wrap, while `total + size`
        // could for a huge declared size.
        if (size > limit - total) {
            tooLarge();
        }
        total += size;
        // The map sorts by name, so `_order` keeps the manifest's order beside it. Both grow
        // together, which lets lookups of names taken from `_order` skip the end check.
        _entries.emplace(name, Entry{type, file});
        _order.push_back(name);
    }
}

std::shared_ptr<Object> ContentBundle::LoadAsset(std::string_view name) {
    auto it = _entries.find(name);
    if (it == _entries.end() || _archive == nullptr) {
        return nullptr;
    }
    Entry& entry = it->second;
    // An asset that refers to itself, at any remove, finds nothing for the reference.
    if (entry.loaded == nullptr && !entry.failed && !entry.loading) {
        const std::string where = "[Bundle]: cannot load '" + it->first + "' from '" + GetName() +
                                  "' (" + entry.file + "): ";
        // Set before the loader runs, as the loader may call back. If A refers to B and B to A,
        // the inner request for A sees `loading`, skips this block and returns the still empty
        // `loaded`.
        entry.loading = true;
        try {
            const std::vector<std::uint8_t> bytes = _archive->Read(entry.file);
            entry.loaded = _loaders.Load(
                entry.type, it->first,
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                entry.file, [this](std::string_view other) { return LoadAsset(other); });
            // A loader that refuses its bytes has logged why; it is not asked again.
            entry.failed = entry.loaded == nullptr;
        } catch (const BrokenEntry& error) {
            // This handler has to precede the general one, since a `BrokenEntry` is a
            // `std::exception` too. Damage in a referenced asset is caught in that asset's own
            // `LoadAsset` call.
            entry.failed = true;
            std::string dropped;
            if (!_dropWhenBroken.empty()) {
                // Served broken from the cache forever otherwise; the archive stays readable
                // while open, as the system keeps a deleted file for the handle that holds it.
                std::error_code ignored;
                std::filesystem::remove(_dropWhenBroken, ignored);
                dropped = "; the cached copy is deleted, to be fetched again";
                // Cleared so that one bundle attempts the removal once; a later damaged entry
                // leaves alone whatever a new fetch has put at that path.
                _dropWhenBroken.clear();
            }
            Debug::LogError(where + error.what() + dropped);
        } catch (const std::exception& error) {
            // Faults other than damage, such as a file over `EntryBytes`, leave the cached file in
            // place. The entry stays failed and is not read again.
            entry.failed = true;
            Debug::LogError(where + error.what());
        }
        entry.loading = false;
    }
    return entry.loaded;
}

// Compares addresses; entries not loaded, or released by `Unload`, hold null and match nothing.
bool ContentBundle::HoldsPart(const Object& object) const {
    for (const auto& [name, entry] : _entries) {
        if (entry.loaded.get() == &object) {
            return true;
        }
    }
    return false;
}

std::vector<std::shared_ptr<Object>> ContentBundle::LoadAllAssets(std::string_view type) {
    std::vector<std::shared_ptr<Object>> found;
    for (const std::string& name : _order) {
        // Compares the manifest's type text first, so entries of other types are not decoded by
        // this loop.
        if (_entries.find(name)->second.type == type) {
            if (std::shared_ptr<Object> asset = LoadAsset(name)) {
                found.push_back(std::move(asset));
            }
        }
    }
    return found;
}

// Uses only manifest data, so it decodes nothing and still answers after `Unload`.
std::vector<std::string> ContentBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const std::string& name : _order) {
        const Entry& entry = _entries.find(name)->second;
        if (entry.type == "Scene") {
            paths.push_back(entry.file);
        }
    }
    return paths;
}

void ContentBundle::Unload(bool unloadAllLoadedObjects) {
    // Reset first, so a load requested while the objects below are being destroyed gives null.
    _archive.reset();
    for (auto& [name, entry] : _entries) {
        if (entry.loaded != nullptr && unloadAllLoadedObjects) {
            // The entry still holds its pointer during the call, so the object's memory outlasts
            // its destruction. After an `Unload(false)` nothing is left here for a later
            // `Unload(true)` to destroy.
            Object::DestroyImmediate(entry.loaded.get());
        }
        entry.loaded.reset();
    }
}

void RegisterBundleLoader(AssetLoaders& loaders) {
    loaders.Register("Bundle", [&loaders](const AssetSource& source) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.Bytes().data());
        // Copies the bytes because the bundle keeps its archive buffer for as long as it is open.
        // The same table is passed on, so a bundle may list further bundles, each with default
        // limits of its own.
        return ContentBundle::OpenBytes(
            source.Name(), std::vector<std::uint8_t>(bytes, bytes + source.Bytes().size()), {},
            loaders);
    });
}

} // namespace Engine
