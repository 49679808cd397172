#include "engine/scene/TemplateAsset.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneBuild.h"

namespace Engine {

namespace {} // namespace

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

void RegisterTemplateLoader(AssetLoaders& loaders) {
    // The templates being read, outer first, across the nested loads the table makes for a
    // template that places another: each read starts from them, so a cycle is named as one.
    auto open = std::make_shared<std::vector<std::string>>();
    loaders.Register("Template", [open](const AssetSource& source) {
        open->push_back(source.Name());
        struct Pop {
            std::vector<std::string>& open;
            ~Pop() { open.pop_back(); }
        } pop{*open};
        // Nested templates and referenced assets come from the same folder or bundle.
        TemplateReading reading{source.Types(),
                                [&source](std::string_view asset) { return source.Resolve(asset); },
                                std::vector<std::string>(open->begin(), open->end() - 1)};
        return ReadTemplateAsset(source.Name(), source.Bytes(), source.File(), reading);
    });
}

} // namespace Engine
