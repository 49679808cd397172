#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetManifest.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/TextAsset.h"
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

AssetDatabase::AssetDatabase() {
    RegisterLoader("Data", [](const std::string& name, const std::filesystem::path& file) {
        std::string bytes = ReadAssetFile(file);
        return std::make_unique<DataAsset>(name,
                                           std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
    RegisterLoader("Text", [](const std::string& name, const std::filesystem::path& file) {
        return std::make_unique<TextAsset>(name, ReadAssetFile(file));
    });
}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::RegisterLoader(std::string type, Loader loader) {
    _loaders[std::move(type)] = std::move(loader);
}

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
        if (_loaders.find(type) == _loaders.end()) {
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
        _entries.emplace(name, Entry{type, std::move(*resolved), nullptr});
        _order.push_back(name);
    }
    return true;
}

Object* AssetDatabase::Find(std::string_view name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) {
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.loaded == nullptr && !entry.failed) {
        try {
            entry.loaded = _loaders.at(entry.type)(it->first, entry.file);
            // A loader that refuses its file has logged why; it is not asked again.
            entry.failed = entry.loaded == nullptr;
        } catch (const std::exception& error) {
            entry.failed = true;
            Debug::LogError("[Assets]: cannot load '" + it->first + "': " + error.what());
        }
    }
    return entry.loaded.get();
}

std::vector<std::string> AssetDatabase::Names() const {
    return _order;
}

} // namespace Engine
