#include "engine/bundle/ContentBundle.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/log/Debug.h"

#include <stdexcept>

#include <nlohmann/json.hpp>
#include <zip.h>

namespace Engine {

struct ContentBundle::Archive {
    zip_t* zip = nullptr;
    std::vector<std::uint8_t> bytes; // the archive itself when opened from memory

    ~Archive() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }

    // The whole file `file` of the archive; throws when it is missing, too large or unreadable.
    std::vector<std::uint8_t> Read(const std::string& file) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(zip, file.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            throw std::runtime_error("no file '" + file + "' in the archive");
        }
        if (stat.size > MAX_BUNDLE_ENTRY_BYTES) {
            throw std::runtime_error("'" + file + "' has " + std::to_string(stat.size) +
                                     " bytes, more than the limit");
        }
        zip_file_t* entry = zip_fopen_index(zip, stat.index, 0);
        if (entry == nullptr) {
            throw std::runtime_error("cannot open '" + file + "': " + zip_strerror(zip));
        }
        std::vector<std::uint8_t> data(static_cast<std::size_t>(stat.size));
        zip_int64_t got = data.empty() ? 0 : zip_fread(entry, data.data(), data.size());
        // A CRC mismatch or a cut-off stream shows up as a short or failed read.
        std::string error = got < 0 ? zip_file_strerror(entry) : "";
        zip_fclose(entry);
        if (got != static_cast<zip_int64_t>(data.size())) {
            throw std::runtime_error("cannot read '" + file + "'" +
                                     (error.empty() ? std::string(": truncated") : ": " + error));
        }
        return data;
    }
};

namespace {

std::string ZipOpenError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool IsKnownType(std::string_view type) {
    return type == "Data" || type == "Text" || type == "Texture" || type == "Audio";
}

std::unique_ptr<Object> Decode(const std::string& type, const std::string& name,
                               std::vector<std::uint8_t> bytes) {
    if (type == "Data") {
        return std::make_unique<DataAsset>(name, std::move(bytes));
    }
    if (type == "Text") {
        return std::make_unique<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
    }
    if (type == "Texture") {
        return Texture2D::FromPng(name, bytes);
    }
    return AudioClip::FromWav(name, bytes);
}

} // namespace

ContentBundle::ContentBundle(std::string name, std::unique_ptr<Archive> archive)
    : Object(std::move(name))
    , _archive(std::move(archive)) {}

ContentBundle::~ContentBundle() = default;

std::unique_ptr<ContentBundle> ContentBundle::OpenFile(std::string name,
                                                       const std::filesystem::path& file) {
    auto archive = std::make_unique<Archive>();
    int code = 0;
    archive->zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive->zip == nullptr) {
        throw std::runtime_error("bundle " + file.string() +
                                 " is not a readable zip archive: " + ZipOpenError(code));
    }
    std::unique_ptr<ContentBundle> bundle(new ContentBundle(std::move(name), std::move(archive)));
    bundle->ReadManifest();
    return bundle;
}

std::unique_ptr<ContentBundle> ContentBundle::OpenBytes(std::string name,
                                                        std::vector<std::uint8_t> bytes) {
    // The smallest zip is its 22-byte end record; an empty buffer would open as an empty archive.
    if (bytes.size() < 22) {
        throw std::runtime_error("bundle '" + name + "' is not a readable zip archive: only " +
                                 std::to_string(bytes.size()) + " bytes");
    }
    auto archive = std::make_unique<Archive>();
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source != nullptr) {
        archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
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
    std::unique_ptr<ContentBundle> bundle(new ContentBundle(std::move(name), std::move(archive)));
    bundle->ReadManifest();
    return bundle;
}

void ContentBundle::ReadManifest() {
    const std::string where = "bundle '" + GetName() + "': ";
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _archive->Read(std::string(BUNDLE_ASSET_MANIFEST));
    } catch (const std::exception& error) {
        throw std::runtime_error(where + error.what());
    }
    nlohmann::json manifest = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("assets") ||
        !manifest["assets"].is_array()) {
        throw std::runtime_error(where +
                                 "\"assets.json\" is not an object with an \"assets\" list");
    }
    std::size_t index = 0;
    for (const auto& item : manifest["assets"]) {
        std::string entry = where + "entry " + std::to_string(index++) + ": ";
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("type") || !item["type"].is_string() || !item.contains("file") ||
            !item["file"].is_string()) {
            throw std::runtime_error(entry + "needs the texts \"name\", \"type\" and \"file\"");
        }
        std::string name = item["name"];
        std::string type = item["type"];
        std::string file = item["file"];
        if (!IsKnownType(type)) {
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
        _entries.emplace(name, Entry{type, file, nullptr});
        _order.push_back(name);
    }
}

Object* ContentBundle::LoadAsset(std::string_view name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) {
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.loaded == nullptr && !entry.failed && _archive != nullptr) {
        try {
            entry.loaded = Decode(entry.type, it->first, _archive->Read(entry.file));
        } catch (const std::exception& error) {
            entry.failed = true;
            Debug::LogError("[Bundle]: cannot load '" + it->first + "' from '" + GetName() +
                            "': " + error.what());
        }
    }
    return _archive != nullptr ? entry.loaded.get() : nullptr;
}

std::vector<Object*> ContentBundle::LoadAllAssets(std::string_view type) {
    std::vector<Object*> found;
    for (const std::string& name : _order) {
        if (_entries.find(name)->second.type == type) {
            if (Object* asset = LoadAsset(name)) {
                found.push_back(asset);
            }
        }
    }
    return found;
}

void ContentBundle::Unload(bool unloadAllLoadedObjects) {
    _archive.reset();
    if (unloadAllLoadedObjects) {
        for (auto& [name, entry] : _entries) {
            if (entry.loaded != nullptr) {
                Object::DestroyImmediate(entry.loaded.get());
                entry.loaded.reset();
            }
        }
    }
}

} // namespace Engine
