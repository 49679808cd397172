#pragma once

#include "engine/object/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TypeRegistry;

/// What a loader reads one asset from: its name, its bytes, where they came from, the types the
/// program registered and the other assets beside it (in the same content folder or bundle).
/// The same loader reads a file of a content folder and an entry of a bundle.
class AssetSource {
public:
    /// Finds another asset of the same database or bundle by name, loaded if need be.
    using Finder = std::function<std::shared_ptr<Object>(std::string_view name)>;

    AssetSource(const std::string& name, std::string_view bytes, const std::string& file,
                const TypeRegistry& types, Finder find);

    const std::string& Name() const { return _name; }
    /// The whole file; valid while the load runs.
    std::string_view Bytes() const { return _bytes; }
    /// Where the bytes came from, for error lines: the file of a content folder, or the path
    /// inside a bundle.
    const std::string& File() const { return _file; }
    const TypeRegistry& Types() const { return _types; }

    /// The asset called `name` beside this one, or null when there is none, it does not load or
    /// it is the one loading (a cycle). The asset being loaded keeps what it resolved alive for
    /// as long as it lives itself, so a sprite never outlives its texture.
    Object* Resolve(std::string_view name) const;

    /// What `Resolve` handed out, for the database or bundle to keep with the asset.
    std::vector<std::shared_ptr<Object>> TakeResolved() { return std::move(_resolved); }

private:
    const std::string& _name;
    std::string_view _bytes;
    const std::string& _file;
    const TypeRegistry& _types;
    Finder _find;
    mutable std::vector<std::shared_ptr<Object>> _resolved;
};

/// Reads one asset; throws (`std::exception`) with a message saying what is wrong in the bytes,
/// which the caller logs with the asset's name and file, or returns null after logging its own
/// line.
using AssetLoader = std::function<std::unique_ptr<Object>(const AssetSource& source)>;

/// The program's asset kinds, by the "type" of a manifest entry: one table that the asset
/// database and every content bundle read their assets through. The engine's kinds are in it
/// from the start: "Data", "Text", "Texture", "Audio", "Record", "Sprite", "Scene", "Font" (their
/// formats: engine/assets/README.md); higher libraries add theirs with `Register` at start-up,
/// before content is opened. Main thread only.
class AssetLoaders {
public:
    /// A table of the engine's kinds; records are read over `types`, which must outlive it.
    explicit AssetLoaders(const TypeRegistry& types);
    AssetLoaders(const AssetLoaders&) = delete;
    AssetLoaders& operator=(const AssetLoaders&) = delete;

    /// The program's table, over `TypeRegistry::Global()`: what databases and bundles use when
    /// given none (bundles the network opens, for one).
    static AssetLoaders& Global();

    /// Adds the kind `type`, or replaces the loader it had.
    void Register(std::string type, AssetLoader loader);
    /// The loader of `type`, or null when the kind is unknown.
    const AssetLoader* Find(std::string_view type) const;
    const TypeRegistry& Types() const { return _types; }

    /// Reads the asset `name` of kind `type` (known) from `bytes`, other assets found through
    /// `find`. The asset holds what its loader resolved. Throws what the loader throws; null when
    /// the loader refused the bytes.
    std::shared_ptr<Object> Load(std::string_view type, const std::string& name,
                                 std::string_view bytes, const std::string& file,
                                 AssetSource::Finder find) const;

private:
    const TypeRegistry& _types;
    std::map<std::string, AssetLoader, std::less<>> _loaders;
};

} // namespace Engine
