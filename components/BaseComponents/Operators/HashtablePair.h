#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"

#include <utility>

namespace Quelmar::Components {

/// One entry of a hash table as a value ("Quelmar.Components.HashtablePair"): two objects.
struct HashtablePair {
    Engine::Value Key;
    Engine::Value Value;

    HashtablePair(Engine::Value key, Engine::Value value)
        : Key(std::move(key))
        , Value(std::move(value)) {}

    /// Both parts by object equality.
    bool operator==(const HashtablePair&) const = default;

    static constexpr Engine::StoredName<HashtablePair> STORED_NAME{
        "Quelmar.Components.HashtablePair"};
    static void Describe(Engine::TypeBuilder<HashtablePair>& t);
};

} // namespace Quelmar::Components
