#pragma once

#include "engine/reflect/Value.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A list of values of any kind. Carried in a `Value` as a shared instance
/// (`Value::From(std::make_shared<ValueList>())`), so every holder sees one list.
using ValueList = std::vector<Value>;

/// A typed array (`int[]`, `Color[]`): a vector shared by every holder, so assigning one shares
/// it and equality is identity (two arrays of equal items are two arrays). Null is no array.
/// Carried in a `Value` as a shared instance of `std::vector<T>`.
template <class T>
using SharedArray = std::shared_ptr<std::vector<T>>;

/// A hash table: `Value` keys by `Value` equality. Carried in a `Value` as a shared instance,
/// like `ValueList`. Iteration order is unspecified: no caller may depend on it.
using ValueTable = std::unordered_map<Value, Value>;

} // namespace Engine
