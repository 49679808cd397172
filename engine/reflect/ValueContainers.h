#pragma once

#include "engine/reflect/Value.h"

#include <unordered_map>
#include <vector>

namespace Engine {

/// A list of values of any kind. Carried in a `Value` as a shared instance
/// (`Value::From(std::make_shared<ValueList>())`), so every holder sees one list.
using ValueList = std::vector<Value>;

/// A hash table: `Value` keys by `Value` equality. Carried in a `Value` as a shared instance,
/// like `ValueList`. Iteration order is unspecified: no caller may depend on it.
using ValueTable = std::unordered_map<Value, Value>;

} // namespace Engine
