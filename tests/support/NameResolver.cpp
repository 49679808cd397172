/*
 * Resolves a reference, read as a JSON string, by looking up its name; an unknown name gives null
 * and sets `error`.
 */
#include "tests/support/NameResolver.h"

#include <nlohmann/json.hpp>

namespace TestSupport {

Engine::Object* NameResolver::Resolve(const nlohmann::ordered_json& reference, std::string& error) {
    auto found = objects.find(reference.get<std::string>());
    if (found == objects.end()) {
        error = "no such object";
        return nullptr;
    }
    return found->second;
}

} // namespace TestSupport
