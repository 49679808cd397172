/*
 * Completes the member type that JsonReader's header only declares, pairing a key with its parsed
 * value.
 */
#pragma once

#include "engine/json/JsonReader.h"

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonReader::Member {
    std::string Name;
    nlohmann::ordered_json Value;
};

} // namespace Engine
