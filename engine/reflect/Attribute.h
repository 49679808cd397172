#pragma once

#include "engine/reflect/Value.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One marker on a type, field or method: a name and an optional argument (an execute order, an
/// editor label). A marker without argument has a null `Value`.
struct Attribute {
    std::string Name;
    Engine::Value Value;
};

/// The markers of one type, field or method, in the order they were described.
class AttributeList {
public:
    void Add(std::string name, Value value) {
        _items.push_back(Attribute{std::move(name), std::move(value)});
    }

    std::span<const Attribute> All() const { return _items; }
    bool IsEmpty() const { return _items.empty(); }

    /// The argument of the first marker called `name` (byte-exact), or null when there is none.
    const Value* Find(std::string_view name) const {
        for (const Attribute& attribute : _items) {
            if (attribute.Name == name) {
                return &attribute.Value;
            }
        }
        return nullptr;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::vector<Attribute> _items;
};

} // namespace Engine
