#pragma once

#include "engine/reflect/Value.h"

#include <unordered_map>
#include <vector>

namespace Engine {

/// The original platform's list of objects. Carried in a `Value` as a shared instance
/// (`Value::From(std::make_shared<ValueList>())`), so every holder sees one list.
using ValueList = std::vector<Value>;

/// The original platform's hash table: `Value` keys by `Value` equality. Carried in a `Value` as
/// a shared instance, like `ValueList`. Iteration order is unspecified, as it was.
using ValueTable = std::unordered_map<Value, Value>;

} // namespace Engine
