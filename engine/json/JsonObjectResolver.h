#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;

/// Turns a stored reference to an engine object (a scene object by path, an asset by name) into
/// the object while JSON is applied. Only scene files give one; in other JSON (component
/// parameters of stored graphs) a reference field has nothing to resolve against and is reported.
class JsonObjectResolver {
public:
    virtual ~JsonObjectResolver() = default;
    /// The object `reference` names, or null with `error` saying why.
    virtual Object* Resolve(const nlohmann::ordered_json& reference, std::string& error) = 0;
};

} // namespace Engine
