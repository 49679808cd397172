#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetManifest.h"
#include "engine/assets/AssetParts.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"

#include <stdexcept>

namespace Engine {

namespace {

constexpr const char* MANIFEST_NAME = "assets.json";

// `file` was resolved inside the root when the manifest was read; reading it as a name in its
// own folder applies the size limit and the regular-file rule again, with the same error text.
std::string ReadAssetFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> bytes =
        ReadContentFile(file.parent_path(), file.filename(), MAX_ASSET_FILE_BYTES, error);
    if (!bytes) {
        throw std::runtime_error(error);
    }
    return std::move(*bytes);
}

} // namespace

AssetDatabase::AssetDatabase(const AssetLoaders& loaders)
    : _loaders(loaders) {}

AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::Open(const std::filesystem::path& root) {
    _root = root;
    _entries.clear();
    _order.clear();
    const std::string manifestPath = (root / MANIFEST_NAME).string();
    std::string error;
    std::optional<std::string> text =
        ReadContentFile(root, MANIFEST_NAME, MAX_MANIFEST_BYTES, error);
    if (!text) {
        Debug::LogError("[Assets]: no manifest: " + error);
        return false;
    }
    nlohmann::ordered_json manifest;
    try {
        manifest = JsonParse(*text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Assets]: " + manifestPath + ": " + parseError.what());
        return false;
    }
    std::vector<JsonProblem> problems;
    JsonView view(manifest, problems);
    std::optional<JsonView> list = view.ExpectObject() ? view.RequireArray("assets") : std::nullopt;
    if (!list) {
        Debug::LogError("[Assets]: " + manifestPath + ": " + JsonProblemsText(problems));
        return false;
    }
    for (std::size_t i = 0; i < list->Size(); ++i) {
        // Each entry has its own problems, so one bad entry is one line and the rest load.
        std::vector<JsonProblem> entryProblems;
        JsonView item(list->At(i).Value(), entryProblems, list->At(i).Path());
        std::optional<AssetManifestEntry> read = ReadAssetManifestEntry(item);
        const std::string where = "[Assets]: " + manifestPath + ": ";
        if (!read) {
            Debug::LogError(where + JsonProblemsText(entryProblems));
            continue;
        }
        const auto& [name, type, file] = *read;
        const std::string entry = where + item.Path() + ": ";
        if (_loaders.Find(type) == nullptr) {
            Debug::LogError(entry + "unknown asset type '" + type + "'");
            continue;
        }
        if (_entries.count(name) != 0) {
            Debug::LogError(entry + "the name '" + name + "' is listed twice");
            continue;
        }
        std::optional<std::filesystem::path> resolved = ResolveContentFile(root, file, error);
        if (!resolved) {
            Debug::LogError(entry + error);
            continue;
        }
        _entries.emplace(name, Entry{type, std::move(*resolved)});
        _order.push_back(name);
    }
    return true;
}

Object* AssetDatabase::Find(std::string_view name) {
    return Load(name).get();
}

std::shared_ptr<Object> AssetDatabase::Load(std::string_view name) {
    auto it = _entries.find(name);
    if (it != _entries.end()) {
        return LoadEntry(it->first, it->second);
    }
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        return nullptr;
    }
    // The holder's name has no '/', so this looks up one listed asset and nothing deeper.
    std::shared_ptr<Object> holder = Load(name.substr(0, slash));
    auto* parts = dynamic_cast<AssetParts*>(holder.get());
    Object* part = parts != nullptr ? parts->FindPart(name.substr(slash + 1)) : nullptr;
    if (part == nullptr) {
        return nullptr;
    }
    // A piece lives as long as its holder, so whoever keeps the piece keeps the holder.
    return std::shared_ptr<Object>(std::move(holder), part);
}

std::shared_ptr<Object> AssetDatabase::LoadEntry(const std::string& name, Entry& entry) {
    // An asset that refers to itself, at any remove, finds nothing for the reference.
    if (entry.loaded == nullptr && !entry.failed && !entry.loading) {
        const std::string file = entry.file.string();
        entry.loading = true;
        try {
            entry.loaded = _loaders.Load(entry.type, name, ReadAssetFile(entry.file), file,
                                         [this](std::string_view other) { return Load(other); });
            // A loader that refuses its file has logged why; it is not asked again.
            entry.failed = entry.loaded == nullptr;
        } catch (const std::exception& error) {
            entry.failed = true;
            Debug::LogError("[Assets]: cannot load '" + name + "' from " + file + ": " +
                            error.what());
        }
        entry.loading = false;
    }
    return entry.loaded;
}

int AssetDatabase::UnloadUnused(const std::function<bool(const Object& asset)>& inUse) {
    int released = 0;
    // Freeing an asset lets go of what it resolved, which may leave those unheld in turn.
    for (bool freed = true; freed;) {
        freed = false;
        for (auto& [name, entry] : _entries) {
            if (entry.loaded != nullptr && entry.loaded.use_count() == 1 &&
                !(inUse && inUse(*entry.loaded))) {
                entry.loaded.reset();
                ++released;
                freed = true;
            }
        }
    }
    return released;
}

std::vector<std::string> AssetDatabase::Names() const {
    return _order;
}

} // namespace Engine
