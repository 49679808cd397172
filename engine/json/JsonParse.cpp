#include "engine/json/JsonParse.h"

#include <algorithm>
#include <string>

namespace Engine {

// Run before parsing: code that walks a parsed tree recurses, and a scan is much cheaper than the
// parser's per-event callback.
void CheckJsonDepth(std::string_view text) {
    // Fewer opening brackets than the limit cannot nest past it (the common case, and a count
    // is far cheaper than the scan).
    const auto opening =
        std::count_if(text.begin(), text.end(), [](char ch) { return ch == '[' || ch == '{'; });
    if (opening <= JsonMaxDepth) {
        return;
    }
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (ch == '\\') {
                ++i;
            } else if (ch == '"') {
                inString = false;
            }
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > JsonMaxDepth) {
                throw JsonError("JSON nests deeper than " + std::to_string(JsonMaxDepth) +
                                " levels");
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
}

nlohmann::ordered_json JsonParse(std::string_view text) {
    using Json = nlohmann::ordered_json;
    CheckJsonDepth(text);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }
}

} // namespace Engine
