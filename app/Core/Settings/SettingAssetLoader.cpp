#include "app/Core/Settings/SettingAssetLoader.h"

#include "app/Core/Settings/RemoteSetting.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/json/JsonParse.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace GameApp {

namespace {

Setting::ParameterTypeEnum ReadType(const nlohmann::ordered_json& type, const std::string& where) {
    using Type = Setting::ParameterTypeEnum;
    if (type.is_number_integer()) {
        // A stored type number outside the known ones reads as a null value, not an error.
        return static_cast<Type>(type.get<int>());
    }
    if (type.is_string()) {
        const std::string& text = type.get_ref<const std::string&>();
        for (auto [name, value] :
             {std::pair{"Float", Type::Float}, std::pair{"Int", Type::Int},
              std::pair{"String", Type::String}, std::pair{"Bool", Type::Bool}}) {
            if (text == name) {
                return value;
            }
        }
    }
    throw std::invalid_argument(where + ": \"type\" is Float, Int, String or Bool");
}

} // namespace

std::unique_ptr<Setting> ReadSettingAsset(const std::string& name, std::string_view text,
                                          bool remote) {
    const nlohmann::ordered_json root = Engine::JsonParse(text);
    if (!root.is_object() || !root.contains("parameters") || !root["parameters"].is_array()) {
        throw std::invalid_argument("setting " + name + ": needs a \"parameters\" array");
    }
    std::vector<Setting::ParameterData> parameters;
    for (const auto& entry : root["parameters"]) {
        const std::string where =
            "setting " + name + " parameter " + std::to_string(parameters.size());
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            throw std::invalid_argument(where + ": needs a \"name\" text");
        }
        std::optional<std::string> defaultValue;
        if (entry.contains("default") && !entry["default"].is_null()) {
            if (!entry["default"].is_string()) {
                throw std::invalid_argument(where + ": \"default\" is a text or null");
            }
            defaultValue = entry["default"].get<std::string>();
        }
        parameters.emplace_back(entry["name"].get<std::string>(),
                                ReadType(entry.value("type", nlohmann::ordered_json()), where),
                                std::move(defaultValue));
    }
    std::unique_ptr<Setting> setting =
        remote ? std::make_unique<RemoteSetting>(name, std::move(parameters))
               : std::make_unique<Setting>(name, std::move(parameters));
    setting->Enable();
    return setting;
}

void RegisterSettingLoaders(Engine::AssetDatabase& database) {
    auto loader = [](bool remote) {
        return [remote](const std::string& name,
                        const std::filesystem::path& file) -> std::unique_ptr<Engine::Object> {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                throw std::runtime_error("setting " + name + ": cannot read " + file.string());
            }
            std::ostringstream text;
            text << in.rdbuf();
            return ReadSettingAsset(name, text.str(), remote);
        };
    };
    database.RegisterLoader("Setting", loader(false));
    database.RegisterLoader("RemoteSetting", loader(true));
}

} // namespace GameApp
