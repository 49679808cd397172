#pragma once

#include "engine/core/Scene.h"
#include "engine/object/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetLoaders;
class SceneObject;
class TypeRegistry;
struct TemplateReading;

/// A "Template" asset: one object tree read from a file in the scene-file format with exactly
/// one root object, copied into scenes by `Instantiate`. Its objects live in a scene of their
/// own that no scene manager lists, under an inactive holder, so no behaviour of a template
/// ever wakes and no scene's hooks see it; the root keeps the active flag its file gave, which
/// is the flag its copies get. The asset owns the tree; it goes with the asset.
class TemplateAsset final : public Object {
public:
    explicit TemplateAsset(std::string name);
    ~TemplateAsset() override;

    /// The root object (what a reference to the asset in a scene file resolves to).
    SceneObject& Root() const { return *_root; }

private:
    friend std::unique_ptr<Object> ReadTemplateAsset(const std::string&, std::string_view,
                                                     const std::string&, TemplateReading&);

    Scene _scene;
    SceneObject* _root = nullptr;
};

/// What reading templates needs besides the file: the classes, a way to find other assets (the
/// ones fields refer to and the templates a template nests) and the templates being read, outer
/// first, against nesting a template in itself. One per asset source, kept across reads.
struct TemplateReading {
    const TypeRegistry& Registry;
    std::function<Object*(std::string_view name)> FindAsset;
    std::vector<std::string> Open;
};

/// The template called `name` from the text of its file (`file` names it in log lines), or null
/// with an error line when the text is not a scene file with exactly one root object. Objects,
/// components, fields and references follow the scene file rules (engine/scene/README.md);
/// scene paths are taken from the template's root. Main thread, with an engine context (as for
/// loading a scene). An object entry {"template": name} that
/// names a template being read (this one, or one nesting it) is refused with an error line.
std::unique_ptr<Object> ReadTemplateAsset(const std::string& name, std::string_view text,
                                          const std::string& file, TemplateReading& reading);

/// Adds the kind "Template" to `loaders`, read with `ReadTemplateAsset`; nested templates and
/// asset references are found beside the template (the same content folder or bundle).
void RegisterTemplateLoader(AssetLoaders& loaders);

} // namespace Engine
