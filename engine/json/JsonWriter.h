#pragma once

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class JsonReferenceWriter;
class TypeInfo;
class TypeRegistry;

/// The state of one JSON writing: the registry that describes nested records, how references
/// are written and the depth reached. Made by `JsonWrite`; the field codecs use it.
class JsonWriter {
public:
    explicit JsonWriter(const TypeRegistry& registry, JsonReferenceWriter* references = nullptr)
        : _registry(registry)
        , _references(references) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    const TypeRegistry& Registry() const { return _registry; }

    /// Writes references to engine objects (null: each is written as its object's name).
    JsonReferenceWriter* References() const { return _references; }

    /// Steps one level deeper; throws `JsonError` beyond `JsonMaxDepth` (a self-nesting record
    /// too deep to read back). Paired with `Leave`.
    void Enter();
    void Leave() { --_depth; }

    /// The serialized fields of `type` at `self` as an object, base fields first, each in
    /// declaration order.
    nlohmann::ordered_json WriteRecord(const void* self, const TypeInfo& type);

private:
    void WriteFields(const void* self, const TypeInfo& type, nlohmann::ordered_json& out);

    const TypeRegistry& _registry;
    JsonReferenceWriter* _references;
    std::size_t _depth = 0;
};

} // namespace Engine
