#include "engine/scene/TemplateAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneBuild.h"
#include "engine/storage/ContentFile.h"

namespace Engine {

namespace {

constexpr std::uintmax_t kMaxTemplateFileBytes = 64u << 20;

} // namespace

TemplateAsset::TemplateAsset(std::string name)
    : Object(name)
    , _scene(std::move(name)) {}

TemplateAsset::~TemplateAsset() = default;

std::unique_ptr<Object> ReadTemplateAsset(const std::string& name, std::string_view text,
                                          const std::string& file, TemplateReading& reading) {
    nlohmann::ordered_json json;
    try {
        json = JsonParse(text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Scene]: " + file + ": " + parseError.what());
        return nullptr;
    }
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    std::optional<JsonView> objects =
        root.ExpectObject() ? root.RequireArray("objects") : std::nullopt;
    if (objects && objects->Size() != 1) {
        objects->Problem("a template has exactly one root object, not " +
                         std::to_string(objects->Size()));
    }
    if (!problems.empty()) {
        Debug::LogError("[Scene]: " + file + ": " + JsonProblemsText(problems));
        return nullptr;
    }

    auto asset = std::make_unique<TemplateAsset>(name);
    SceneObject& holder = asset->_scene.CreateObject(name);
    holder.SetActive(false);

    // Taken off again however the build ends: a later read must not see this one as open.
    struct OpenScope {
        std::vector<std::string>& open;
        ~OpenScope() { open.pop_back(); }
    };
    reading.Open.push_back(name);
    OpenScope scope{reading.Open};
    SceneBuild::Builder builder(reading.Registry, asset->_scene, file, reading.FindAsset, &reading);
    JsonView entry = objects->At(0);
    SceneObject* built =
        builder.BuildObject(entry.Value(), entry.Path(), &holder.GetTransform(), "");
    if (built != nullptr) {
        SceneBuild::Resolver resolver({built}, reading.Registry, reading.FindAsset, &reading);
        builder.ApplyFields(resolver);
    }
    if (built == nullptr) {
        return nullptr; // its line says why
    }
    asset->_root = built;
    return asset;
}

void RegisterTemplateLoader(AssetDatabase& assets, const TypeRegistry& registry) {
    auto reading = std::make_shared<TemplateReading>(TemplateReading{
        registry, [&assets](std::string_view asset) { return assets.Find(asset); }, {}});
    assets.RegisterLoader(
        "Template", [reading](const std::string& name, const std::filesystem::path& file) {
            std::string error;
            std::optional<std::string> text =
                ReadContentFile(file.parent_path(), file.filename(), kMaxTemplateFileBytes, error);
            if (!text) {
                throw std::runtime_error(error);
            }
            return ReadTemplateAsset(name, *text, file.string(), *reading);
        });
}

} // namespace Engine
