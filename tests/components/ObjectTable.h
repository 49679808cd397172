#pragma once

#include "engine/json/JsonApply.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "tests/support/NameResolver.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {

/// Gives `controller` the scene object table `table` (id to object) the way a scene file does:
/// through its stored field, each object named by its id (components share their names).
inline void SetObjectTable(LogicController& controller,
                           const std::map<std::string, Engine::Object*>& table) {
    TestSupport::NameResolver resolver;
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    for (const auto& [id, object] : table) {
        resolver.objects[id] = object;
        links.push_back({{"_id", id}, {"_obj", id}});
    }
    const Engine::TypeInfo& type = *Engine::TypeRegistry::Global().Find<LogicController>();
    ASSERT_TRUE(
        Engine::JsonApply({{"_objectLinks", links}}, type.FromObject(&controller), type, resolver)
            .empty());
}

} // namespace Quelmar::Components::Testing
