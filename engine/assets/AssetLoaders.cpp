/*
 * Turns the bytes of an asset into a shared object through a table of loader functions keyed by
 * type name. A load wraps its arguments in a source, which the type's loader reads and through
 * which it asks for neighbouring assets. What it finds is recorded there, then moved into the
 * finished asset's deleter. A type must be registered before a load asks for it.
 */
#include "engine/assets/AssetLoaders.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Font.h"
#include "engine/assets/RecordAsset.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <span>

namespace Engine {

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

// Name, bytes and file are only referred to, so they must outlive the source, and a loader copies
// what its asset keeps, as "Data" and "Text" do.
AssetSource::AssetSource(const std::string& name, std::string_view bytes, const std::string& file,
                         const TypeRegistry& types, Finder find)
    : _name(name)
    , _bytes(bytes)
    , _file(file)
    , _types(types)
    , _find(std::move(find)) {}

Object* AssetSource::Resolve(std::string_view name) const {
    std::shared_ptr<Object> found = _find ? _find(name) : nullptr;
    if (found == nullptr) {
        return nullptr;
    }
    // Keeps a share until the load ends; without it the raw pointer returned below could dangle.
    _resolved.push_back(found);
    return found.get();
}

AssetLoaders::AssetLoaders(const TypeRegistry& types)
    : _types(types) {
    Register("Data", [](const AssetSource& source) {
        std::span<const std::uint8_t> bytes = AsBytes(source.Bytes());
        return std::make_unique<DataAsset>(source.Name(),
                                           std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
    Register("Text", [](const AssetSource& source) {
        return std::make_unique<TextAsset>(source.Name(), std::string(source.Bytes()));
    });
    Register("Texture", [](const AssetSource& source) {
        return Texture2D::FromPng(source.Name(), AsBytes(source.Bytes()));
    });
    Register("Audio", [](const AssetSource& source) {
        return AudioClip::FromWav(source.Name(), AsBytes(source.Bytes()));
    });
    Register("Record", ReadRecordAsset);
    Register("Sprite", ReadSpriteAsset);
    Register("Scene", [](const AssetSource& source) {
        return std::make_unique<SceneAsset>(source.Name(), source.File(),
                                            std::string(source.Bytes()));
    });
    Register("Font", ReadFontAsset);
}

AssetLoaders& AssetLoaders::Global() {
    static AssetLoaders loaders(TypeRegistry::Global());
    return loaders;
}

void AssetLoaders::Register(std::string type, AssetLoader loader) {
    _loaders[std::move(type)] = std::move(loader);
}

// The pointer stays valid as other types are added, since map nodes do not move.
const AssetLoader* AssetLoaders::Find(std::string_view type) const {
    auto it = _loaders.find(type);
    return it != _loaders.end() ? &it->second : nullptr;
}

std::shared_ptr<Object> AssetLoaders::Load(std::string_view type, const std::string& name,
                                           std::string_view bytes, const std::string& file,
                                           AssetSource::Finder find) const {
    AssetSource source(name, bytes, file, _types, std::move(find));
    // The lookup is not checked, so `type` must be in the table; `AssetDatabase::Open` drops
    // entries whose type is not.
    std::unique_ptr<Object> asset = _loaders.find(type)->second(source);
    if (asset == nullptr) {
        return nullptr;
    }
    // The deleter owns what the asset resolved, so each of those outlives the asset.
    return std::shared_ptr<Object>(asset.release(),
                                   [resolved = source.TakeResolved()](Object* object) mutable {
                                       delete object;
                                       // Clearing here frees the dependencies at once, after the
                                       // asset's destructor has run, even if a weak pointer still
                                       // keeps this deleter in memory.
                                       // `AssetDatabase::UnloadUnused` relies on it: dropping a
                                       // sprite can bring its texture's count from 2 to 1, so the
                                       // next pass frees that too.
                                       resolved.clear();
                                   });
}

} // namespace Engine
