#pragma once

#include "engine/json/JsonError.h"

#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// Parses a JSON text (keys keep their order). Throws `JsonError` naming the position when the
/// text is malformed or nests arrays and objects deeper than `JsonMaxDepth`.
nlohmann::ordered_json JsonParse(std::string_view text);

/// Throws `JsonError` when `text` nests arrays and objects deeper than `JsonMaxDepth` (brackets
/// inside strings do not count). Malformed text is left to the parser.
void CheckJsonDepth(std::string_view text);

} // namespace Engine
