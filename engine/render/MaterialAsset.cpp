/*
 * Turns the JSON text of a material into a `Material`, one section after another: shader, colors,
 * floats, textures. The views made from the root report into one shared problem list, and the
 * readers compare its count before and after to tell whether their own entry failed. A bad entry
 * is skipped while the rest still loads, and the collected problems are logged once at the end.
 * Only text that does not parse, or whose root is not an object, gives null.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// A JSON number that fits a float; a problem otherwise.
std::optional<float> ReadFloat(const JsonView& object, std::string_view key) {
    std::optional<double> number = object.Number(key);
    if (!number) {
        return std::nullopt;
    }
    // Written as a negated range so that NaN fails as well. A double such as 1e39 lies beyond the
    // largest float (about 3.4e38), and casting it would be undefined.
    if (!(*number >= -std::numeric_limits<float>::max() &&
          *number <= std::numeric_limits<float>::max())) {
        object.Problem(key, "expected a number within the float range");
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

// The members of a vector or colour object, missing ones keeping `out`'s; false (with the
// problems) when any member is wrong.
bool ReadComponents(const JsonView& object,
                    std::initializer_list<std::pair<const char*, float*>> parts) {
    // The list may already hold problems of earlier entries, so only growth from here on counts as
    // a failure of this object.
    const std::size_t before = object.ProblemCount();
    std::vector<std::pair<float*, float>> read;
    for (const auto& [key, target] : parts) {
        if (std::optional<float> value = ReadFloat(object, key)) {
            read.emplace_back(target, *value);
        }
    }
    if (object.ProblemCount() != before) {
        return false;
    }
    // Targets are written only once every member has passed: with x 2 and y 1e39, x keeps its old
    // value too.
    for (const auto& [target, value] : read) {
        *target = value;
    }
    return true;
}

void ReadTexture(const std::string& property, const JsonView& entry, Material& material,
                 const MaterialTextureFinder& findTexture) {
    if (!entry.ExpectObject()) {
        return;
    }
    // Taken before the first read, so that a problem in the name, the offset or the scale drops
    // the whole property.
    const std::size_t before = entry.ProblemCount();
    std::optional<std::string> textureName = entry.Text("texture");
    Vector2 offset;
    Vector2 scale{1.0f, 1.0f};
    if (auto o = entry.Object("offset")) {
        ReadComponents(*o, {{"x", &offset.x}, {"y", &offset.y}});
    }
    if (auto s = entry.Object("scale")) {
        ReadComponents(*s, {{"x", &scale.x}, {"y", &scale.y}});
    }
    if (entry.ProblemCount() != before) {
        return;
    }
    // Declared before anything is set, because `SetTexture` stores nothing under a name the
    // material does not have.
    material.DeclareTexture(property);
    material.SetTextureOffset(property, offset);
    material.SetTextureScale(property, scale);
    // An entry without a texture name is no problem: the property stays declared, with its offset
    // and scale and no texture.
    if (textureName && !textureName->empty()) {
        // An empty finder would throw if called, so it counts as finding nothing. The problem is
        // added after the check above, which is why an unknown texture does not undo the
        // declaration.
        Texture2D* texture = findTexture ? findTexture(*textureName) : nullptr;
        if (texture == nullptr) {
            entry.Problem("texture", "no texture asset '" + *textureName + "'");
        }
        material.SetTexture(property, texture);
    }
}

} // namespace

std::unique_ptr<Object> ReadMaterialAsset(const std::string& name, std::string_view text,
                                          const std::string& file,
                                          const MaterialTextureFinder& findTexture) {
    nlohmann::ordered_json json;
    try {
        json = JsonParse(text);
    } catch (const JsonError& error) {
        Debug::LogError("[Material]: " + file + ": " + error.what());
        return nullptr;
    }
    // Declared before the root view, which reports into it, and read again after the last section.
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    if (!root.IsObject()) {
        Debug::LogError("[Material]: " + file + ": a material is a JSON object");
        return nullptr;
    }
    auto material = std::make_unique<Material>(name);
    if (std::optional<std::string> shader = root.Text("shader")) {
        material->SetShaderName(std::move(*shader));
    }
    if (auto colors = root.Object("colors")) {
        colors->ForEachMember([&](const std::string& property, const JsonView& entry) {
            // Members left out keep white's value, so an entry with only r 0.5 becomes (0.5, 1, 1,
            // 1).
            Color color = Color::White;
            if (entry.ExpectObject() &&
                ReadComponents(
                    entry, {{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}})) {
                material->DeclareColor(property, color);
            }
        });
    }
    if (auto floats = root.Object("floats")) {
        // The number is read through the parent by its key, as `ReadFloat` needs the object that
        // holds it; the member's own view goes unused.
        floats->ForEachMember([&](const std::string& property, const JsonView&) {
            if (std::optional<float> value = ReadFloat(*floats, property)) {
                material->DeclareFloat(property, *value);
            }
        });
    }
    if (auto textures = root.Object("textures")) {
        textures->ForEachMember([&](const std::string& property, const JsonView& entry) {
            ReadTexture(property, entry, *material, findTexture);
        });
    }
    // Problems do not discard the material: it is returned with every property that could be read.
    if (!problems.empty()) {
        Debug::LogError("[Material]: " + file + ": " + JsonProblemsText(problems));
    }
    return material;
}

void RegisterMaterialLoader(AssetLoaders& loaders) {
    loaders.Register("Material", [](const AssetSource& source) {
        return ReadMaterialAsset(source.Name(), source.Bytes(), source.File(),
                                 [&source](std::string_view texture) {
                                     // An asset of another type under that name casts to null, so
                                     // it is reported like a missing one. Capturing `source` by
                                     // reference is enough, since the finder is called only while
                                     // the material is being read.
                                     return dynamic_cast<Texture2D*>(source.Resolve(texture));
                                 });
    });
}

} // namespace Engine
