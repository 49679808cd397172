/*
 * Builds setting assets from JSON text and registers a loader for the plain and the remote kind.
 * ReadSettingAsset parses the text and passes each entry of "parameters" to ReadParameter, which
 * uses ReadType for the type. Problems collect in one list and are logged together. Text that does
 * not parse or has no parameter list gives null, while a faulty entry costs just that entry. The
 * asset is enabled before it is returned, so its values can be read at once.
 */
#include "app/Core/Settings/SettingAssetLoader.h"

#include "app/Core/Settings/RemoteSetting.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace GameApp {

namespace {

// Used in the messages of ReadType; keep it in step with the names compared there.
constexpr const char* TYPE_NAMES = "Float, Int, String or Bool";

// Accepts the enum's number or its name, so 1 and "Int" mean the same.
std::optional<Setting::ParameterTypeEnum> ReadType(const Engine::JsonView& entry) {
    using Type = Setting::ParameterTypeEnum;
    const std::optional<Engine::JsonView> type = entry.Member("type");
    if (!type.has_value()) {
        entry.Problem("type", std::string("missing (expected ") + TYPE_NAMES + ")");
        return std::nullopt;
    }
    // A number written with a fraction, such as 1.0, is not an integer to the JSON library and
    // ends in the last problem below.
    if (type->Value().is_number_integer()) {
        // A stored type number outside the known ones reads as a null value, not an error.
        if (const std::optional<std::int64_t> number = entry.Integer("type", INT_MIN, INT_MAX)) {
            // The int range asked for above matches the enum's underlying type, so a number like 7
            // survives the cast and later parses to a null value.
            return static_cast<Type>(*number);
        }
        return std::nullopt;
    }
    if (type->Value().is_string()) {
        const std::optional<std::string> text = type->AsText();
        for (auto [name, value] :
             {std::pair{"Float", Type::Float}, std::pair{"Int", Type::Int},
              std::pair{"String", Type::String}, std::pair{"Bool", Type::Bool}}) {
            // Compares exact letters: "float" is an unknown type.
            if (text == name) {
                return value;
            }
        }
        type->Problem(std::string("unknown type (expected ") + TYPE_NAMES + ")");
        return std::nullopt;
    }
    type->Problem(std::string("expected ") + TYPE_NAMES + ", not " +
                  std::string(Engine::JsonKindName(type->Value())));
    return std::nullopt;
}

// The parameter `entry` describes, or nothing (its problems recorded) when any part is wrong.
std::optional<Setting::ParameterData> ReadParameter(const Engine::JsonView& entry) {
    if (!entry.ExpectObject()) {
        return std::nullopt;
    }
    // Earlier entries report into the same list, so the count is compared with its value here: 2
    // before and 3 after means this entry has a problem of its own.
    const std::size_t problemsBefore = entry.ProblemCount();
    std::optional<std::string> name = entry.RequireText("name");
    const std::optional<Setting::ParameterTypeEnum> type = ReadType(entry);
    // Read even if the name or type was wrong, so that one load reports all problems of the entry.
    // The default may be absent and is not tested for presence below.
    std::optional<std::string> defaultValue = entry.Text("default");
    if (entry.ProblemCount() != problemsBefore || !name.has_value() || !type.has_value()) {
        return std::nullopt;
    }
    return Setting::ParameterData(std::move(*name), *type, std::move(defaultValue));
}

} // namespace

std::unique_ptr<Setting> ReadSettingAsset(const std::string& name, std::string_view text,
                                          bool remote, std::string_view source) {
    const std::string where =
        "[Settings]: " + (source.empty() ? "setting " + name : std::string(source)) + ": ";
    nlohmann::ordered_json root;
    try {
        root = Engine::JsonParse(text);
    } catch (const Engine::JsonError& error) {
        Engine::Debug::LogError(where + error.what());
        return nullptr;
    }
    std::vector<Engine::JsonProblem> problems;
    const Engine::JsonView view(root, problems);
    std::optional<Engine::JsonView> list;
    if (view.ExpectObject()) {
        list = view.RequireArray("parameters");
    }
    // Covers both a root that is no object and a missing or wrong "parameters"; the problems say
    // which.
    if (!list.has_value()) {
        Engine::Debug::LogError(where + Engine::JsonProblemsText(problems));
        return nullptr;
    }
    std::vector<Setting::ParameterData> parameters;
    // Array order becomes the order of Parameters, which Initialization and remote updates follow.
    list->ForEach([&](const Engine::JsonView& entry) {
        if (std::optional<Setting::ParameterData> parameter = ReadParameter(entry)) {
            parameters.push_back(std::move(*parameter));
        }
    });
    // The asset is still built from the accepted entries: three entries with one faulty give two
    // parameters.
    if (!problems.empty()) {
        Engine::Debug::LogError(where +
                                "left out parameters: " + Engine::JsonProblemsText(problems));
    }
    std::unique_ptr<Setting> setting =
        remote ? std::make_unique<RemoteSetting>(name, std::move(parameters))
               : std::make_unique<Setting>(name, std::move(parameters));
    // For a remote setting this already asks the hub's provider, if there is one, for each value.
    // A repeated name is logged and stops the filling, but the asset is returned all the same.
    setting->Enable();
    return setting;
}

void RegisterSettingLoaders(Engine::AssetLoaders& loaders) {
    auto loader = [](bool remote) {
        // The flag is captured by copy because the registered function runs after the outer call,
        // and its parameter, are gone.
        return [remote](const Engine::AssetSource& source) -> std::unique_ptr<Engine::Object> {
            return ReadSettingAsset(source.Name(), source.Bytes(), remote, source.File());
        };
    };
    loaders.Register("Setting", loader(false));
    loaders.Register("RemoteSetting", loader(true));
}

} // namespace GameApp
