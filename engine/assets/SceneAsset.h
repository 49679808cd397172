#pragma once

#include "engine/object/Object.h"

#include <string>
#include <utility>

namespace Engine {

/// A "Scene" asset: a scene file (engine/scene/README.md) held as its text, for the scene loader
/// to parse. Bundles carry scenes this way; `GetPath` is the file it was listed with.
class SceneAsset : public Object {
public:
    SceneAsset(std::string name, std::string path, std::string text)
        : Object(std::move(name))
        , _path(std::move(path))
        , _text(std::move(text)) {}

    /// The listed file: the path inside a bundle, or the file of a content folder.
    const std::string& GetPath() const { return _path; }
    /// The scene file's text (UTF-8, not yet parsed); valid while the asset lives.
    const std::string& GetText() const { return _text; }

private:
    std::string _path;
    std::string _text;
};

} // namespace Engine
