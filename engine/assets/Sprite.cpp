/*
 * Builds a Sprite from its JSON description in stages, gathering faults in one shared problem list
 * so that a single exception can report several. The fields are read over preset defaults, then
 * the texture is resolved, and only then can the rectangle be tested against its pixel size.
 * Borders come last because they are measured against the final rectangle.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"

#include <stdexcept>

namespace Engine {

namespace {

// The numbers `keys` of the object `key` of `view`, when it is there; each missing one is a
// problem. Absent as a whole, `values` keeps what it had.
template <std::size_t N>
void ReadNumbers(const JsonView& view, const char* key, const char* const (&keys)[N],
                 float (&values)[N]) {
    std::optional<JsonView> member = view.Object(key);
    if (!member) {
        return;
    }
    // Once the object is present, it must hold every key: a pivot with only "x" is a problem, not
    // a half-default.
    for (std::size_t i = 0; i < N; ++i) {
        if (!member->Has(keys[i])) {
            member->Problem(keys[i], "missing");
        } else if (std::optional<double> number = member->Number(keys[i])) {
            values[i] = static_cast<float>(*number);
        }
    }
}

} // namespace

std::unique_ptr<Object> ReadSpriteAsset(const AssetSource& source) {
    const nlohmann::ordered_json root = JsonParse(source.Bytes());
    std::vector<JsonProblem> problems;
    const JsonView view(root, problems);
    std::optional<std::string> textureName;
    float rect[4] = {0, 0, -1, -1}; // a negative size: the whole texture
    float pivot[2] = {0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
    if (view.ExpectObject()) {
        textureName = view.RequireText("texture");
        ReadNumbers(view, "rect", {"x", "y", "width", "height"}, rect);
        ReadNumbers(view, "pivot", {"x", "y"}, pivot);
        ReadNumbers(view, "border", {"left", "bottom", "right", "top"}, border);
    }
    Texture2D* texture = nullptr;
    if (textureName) {
        texture = dynamic_cast<Texture2D*>(source.Resolve(*textureName));
        if (texture == nullptr) {
            view.Problem("texture", "no texture asset called '" + *textureName + "'");
        }
    }
    // Skipped after an earlier problem, since a partly read rectangle still holds defaults and
    // would add a misleading second message.
    if (texture != nullptr && view.Has("rect") && problems.empty()) {
        const float width = static_cast<float>(texture->GetWidth());
        const float height = static_cast<float>(texture->GetHeight());
        // The far edge may touch the texture's edge: in a 64-pixel-wide texture, x 32 with width
        // 32 passes, x 40 gives 72 and fails. An explicit negative size fails here too, so it
        // cannot pass for the whole-texture default.
        if (!(rect[2] > 0 && rect[3] > 0 && rect[0] >= 0 && rect[1] >= 0 &&
              rect[0] + rect[2] <= width && rect[1] + rect[3] <= height)) {
            view.Problem("rect", "not a non-empty rectangle inside the texture of " +
                                     std::to_string(texture->GetWidth()) + " x " +
                                     std::to_string(texture->GetHeight()) + " pixels");
        }
    }
    if (!problems.empty()) {
        throw std::runtime_error(JsonProblemsText(problems));
    }
    if (rect[2] < 0) {
        rect[2] = static_cast<float>(texture->GetWidth());
        rect[3] = static_cast<float>(texture->GetHeight());
    }
    // Needs the size filled in above: against the default -1, even zero borders would fail. With
    // width 32, left 20 and right 12 just fit.
    if (border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0 ||
        border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3]) {
        view.Problem("border", "borders must not be negative and must fit inside the rectangle");
        throw std::runtime_error(JsonProblemsText(problems));
    }
    return std::make_unique<Sprite>(
        source.Name(), texture, Rect{rect[0], rect[1], rect[2], rect[3]},
        Vector2{pivot[0], pivot[1]}, Vector4{border[0], border[1], border[2], border[3]});
}

} // namespace Engine
