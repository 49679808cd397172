#include "engine/json/JsonParse.h"

#include <string>

namespace Engine {

nlohmann::ordered_json JsonParse(std::string_view text) {
    using Json = nlohmann::ordered_json;
    Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= JsonMaxDepth) {
            throw JsonError("JSON nests deeper than " + std::to_string(JsonMaxDepth) + " levels");
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }
}

} // namespace Engine
