#include "engine/assets/AssetDatabase.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Debug.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

bool IsContainedRelativePath(const std::filesystem::path& path) {
    if (path.empty() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

AssetDatabase::AssetDatabase() {
    RegisterLoader("Data", [](const std::string& name, const std::filesystem::path& file) {
        return std::make_unique<DataAsset>(name, ReadBytes(file));
    });
    RegisterLoader("Text", [](const std::string& name, const std::filesystem::path& file) {
        std::vector<std::uint8_t> bytes = ReadBytes(file);
        return std::make_unique<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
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
    std::filesystem::path manifestPath = root / "assets.json";
    nlohmann::json manifest;
    try {
        std::ifstream in(manifestPath);
        if (!in) {
            Debug::LogError("[Assets]: no manifest at " + manifestPath.string());
            return false;
        }
        manifest = nlohmann::json::parse(in);
    } catch (const std::exception& error) {
        Debug::LogError("[Assets]: manifest " + manifestPath.string() +
                        " does not parse: " + error.what());
        return false;
    }
    if (!manifest.is_object() || !manifest.contains("assets") || !manifest["assets"].is_array()) {
        Debug::LogError("[Assets]: manifest " + manifestPath.string() + " has no \"assets\" list");
        return false;
    }
    std::size_t index = 0;
    for (const auto& item : manifest["assets"]) {
        std::string where = "[Assets]: entry " + std::to_string(index++) + ": ";
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("type") || !item["type"].is_string() || !item.contains("file") ||
            !item["file"].is_string()) {
            Debug::LogError(where + "needs the texts \"name\", \"type\" and \"file\"");
            continue;
        }
        std::string name = item["name"];
        std::string type = item["type"];
        std::filesystem::path file = item["file"].get<std::string>();
        if (_loaders.find(type) == _loaders.end()) {
            Debug::LogError(where + "unknown asset type '" + type + "'");
        } else if (!IsContainedRelativePath(file)) {
            Debug::LogError(where + "file '" + file.string() + "' is not inside the content");
        } else if (!std::filesystem::is_regular_file(root / file)) {
            Debug::LogError(where + "file '" + file.string() + "' is missing");
        } else if (_entries.count(name) != 0) {
            Debug::LogError(where + "the name '" + name + "' is listed twice");
        } else {
            _entries.emplace(name, Entry{type, root / file, nullptr});
            _order.push_back(name);
        }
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
