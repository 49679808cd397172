#include "engine/scene/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/ContentFile.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uintmax_t kMaxSceneFileBytes = 64u << 20;

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The objects an entry builds: itself and its children's entries. A copy of a template counts
// as one, whatever the template holds. The tree was depth-checked when it was parsed.
int CountEntries(const JsonView& entry) {
    int count = 1;
    if (entry.IsObject() && !entry.Has("template")) {
        std::optional<JsonView> children = entry.Member("children");
        if (children && children->IsArray()) {
            children->ForEach([&](const JsonView& child) { count += CountEntries(child); });
        }
    }
    return count;
}

// One checked scene file being built, a few roots per step. The builder keeps pointers into
// the tree, so the steps own it and never move (they live behind a unique_ptr).
class FileBuildSteps final : public SceneBuildSteps {
public:
    FileBuildSteps(const TypeRegistry& registry, Scene& scene, std::string file, Json json,
                   SceneBuild::FindAsset findAsset)
        : _registry(registry)
        , _scene(scene)
        , _json(std::move(json))
        , _findAsset(std::move(findAsset))
        , _builder(registry, scene, std::move(file), _findAsset, nullptr) {}

    FileBuildSteps(const FileBuildSteps&) = delete;
    FileBuildSteps& operator=(const FileBuildSteps&) = delete;

    // Checks the file's shape; false (with `_problems` saying why) when it is not a scene.
    bool Check() {
        JsonView root(_json, _problems);
        _objects = root.ExpectObject() ? root.RequireArray("objects") : std::nullopt;
        if (!_objects) {
            return false;
        }
        _rootSizes.reserve(_objects->Size());
        _objects->ForEach([&](const JsonView& entry) {
            _rootSizes.push_back(CountEntries(entry));
            _total += _rootSizes.back();
        });
        return true;
    }

    const std::vector<JsonProblem>& Problems() const { return _problems; }

    bool Step(int objectBudget) override {
        const long long goal = static_cast<long long>(_built) + std::max(1, objectBudget);
        while (_next < _rootSizes.size() && _built < goal) {
            JsonView entry = _objects->At(_next);
            _builder.BuildObject(entry.Value(), entry.Path(), nullptr, "");
            _built += _rootSizes[_next++];
        }
        if (_next < _rootSizes.size()) {
            return false;
        }
        SceneBuild::Resolver resolver(_scene.GetRootGameObjects(), _registry, _findAsset, nullptr);
        _builder.ApplyFields(resolver);
        _done = true;
        return true;
    }

    float Progress() const override {
        if (_total == 0) {
            return _done ? 1.0f : 0.0f;
        }
        return static_cast<float>(_built) / static_cast<float>(_total);
    }

private:
    const TypeRegistry& _registry;
    Scene& _scene;
    Json _json;
    SceneBuild::FindAsset _findAsset;
    SceneBuild::Builder _builder;
    std::vector<JsonProblem> _problems;
    std::optional<JsonView> _objects;
    std::vector<int> _rootSizes; // objects per root entry, children included
    std::size_t _next = 0;       // the next root entry to build
    long long _built = 0;
    long long _total = 0;
    bool _done = false;
};

// Parses and checks a scene file's text; null after one error line naming `file` when it is not
// a scene.
std::unique_ptr<SceneBuildSteps> BeginText(const TypeRegistry& registry, Scene& scene,
                                           const std::string& file, std::string_view text,
                                           SceneBuild::FindAsset findAsset) {
    Json json;
    try {
        json = JsonParse(text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Scene]: " + file + ": " + parseError.what());
        return nullptr;
    }
    auto steps = std::make_unique<FileBuildSteps>(registry, scene, file, std::move(json),
                                                  std::move(findAsset));
    if (!steps->Check()) {
        Debug::LogError("[Scene]: " + file + ": " + JsonProblemsText(steps->Problems()));
        return nullptr;
    }
    return steps;
}

bool BuildWhole(std::unique_ptr<SceneBuildSteps> steps) {
    if (!steps) {
        return false;
    }
    while (!steps->Step(std::numeric_limits<int>::max())) {
    }
    return true;
}

} // namespace

SceneFileLoader::SceneFileLoader(const TypeRegistry& registry, AssetDatabase& assets,
                                 std::filesystem::path folder)
    : _registry(registry)
    , _assets(assets)
    , _folder(std::move(folder)) {}

bool SceneFileLoader::Load(std::string_view name, Scene& scene) {
    return BuildWhole(Begin(name, scene));
}

std::unique_ptr<SceneBuildSteps> SceneFileLoader::Begin(std::string_view name, Scene& scene) {
    if (!IsPlainName(name)) {
        Debug::LogError("[Scene]: '" + std::string(name) + "' is not a scene name");
        return nullptr;
    }
    const std::string fileName = std::string(name) + ".scene.json";
    std::string error;
    std::optional<std::string> text = ReadContentFile(_folder, fileName, kMaxSceneFileBytes, error);
    if (!text) {
        Debug::LogError("[Scene]: " + error);
        return nullptr;
    }
    // Only the parsed tree goes with the steps: a large scene need not keep its text too.
    return BeginText(_registry, scene, (_folder / fileName).string(), *text,
                     [assets = &_assets](std::string_view asset) { return assets->Find(asset); });
}

bool LoadSceneAsset(const SceneAsset& asset, Scene& scene, const TypeRegistry& registry,
                    SceneBuild::FindAsset findAsset) {
    return BuildWhole(BeginSceneAsset(asset, scene, registry, std::move(findAsset)));
}

std::unique_ptr<SceneBuildSteps> BeginSceneAsset(const SceneAsset& asset, Scene& scene,
                                                 const TypeRegistry& registry,
                                                 SceneBuild::FindAsset findAsset) {
    return BeginText(registry, scene, asset.GetPath(), asset.GetText(), std::move(findAsset));
}

} // namespace Engine
