#pragma once

#include "engine/json/JsonObjectResolver.h"

#include <map>
#include <string>

namespace TestSupport {

/// Resolves a scene file's object reference by name: the reference is a string, looked up in
/// `objects`. A name that is not there is refused with "no such object". Holds no ownership.
class NameResolver : public Engine::JsonObjectResolver {
public:
    std::map<std::string, Engine::Object*> objects;

    Engine::Object* Resolve(const nlohmann::ordered_json& reference, std::string& error) override;
};

} // namespace TestSupport
