#include "engine/scene/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneBuild.h"
#include "engine/storage/ContentFile.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uintmax_t kMaxSceneFileBytes = 64u << 20;

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

SceneFileLoader::SceneFileLoader(const TypeRegistry& registry, AssetDatabase& assets,
                                 std::filesystem::path folder)
    : _registry(registry)
    , _assets(assets)
    , _folder(std::move(folder)) {}

bool SceneFileLoader::Load(std::string_view name, Scene& scene) {
    if (!IsPlainName(name)) {
        Debug::LogError("[Scene]: '" + std::string(name) + "' is not a scene name");
        return false;
    }
    const std::string fileName = std::string(name) + ".scene.json";
    const std::string file = (_folder / fileName).string();
    std::string error;
    std::optional<std::string> text = ReadContentFile(_folder, fileName, kMaxSceneFileBytes, error);
    if (!text) {
        Debug::LogError("[Scene]: " + error);
        return false;
    }
    Json json;
    try {
        json = JsonParse(*text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Scene]: " + file + ": " + parseError.what());
        return false;
    }
    text.reset(); // the tree holds it now; a large scene need not keep both
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    std::optional<JsonView> objects =
        root.ExpectObject() ? root.RequireArray("objects") : std::nullopt;
    if (!objects) {
        Debug::LogError("[Scene]: " + file + ": " + JsonProblemsText(problems));
        return false;
    }
    auto findAsset = [this](std::string_view asset) { return _assets.Find(asset); };
    SceneBuild::Builder builder(_registry, scene, file, findAsset, nullptr);
    for (std::size_t i = 0; i < objects->Size(); ++i) {
        JsonView object = objects->At(i);
        builder.BuildObject(object.Value(), object.Path(), nullptr, "");
    }
    SceneBuild::Resolver resolver(scene.GetRootGameObjects(), _registry, findAsset, nullptr);
    builder.ApplyFields(resolver);
    return true;
}

} // namespace Engine
