#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;

/// Decides how a reference to an engine object is written: the reverse of `JsonObjectResolver`,
/// so a caller that reads its own writing back (a copy of a tree) can name each object exactly.
/// Without one, a reference is written as the object's name.
class JsonReferenceWriter {
public:
    virtual ~JsonReferenceWriter() = default;
    /// Sets `out` to the JSON that stands for `object`. Called once per non-null reference, at
    /// any depth, while the writing runs; it must not change the objects being written.
    virtual void Write(const Object& object, nlohmann::ordered_json& out) = 0;
};

} // namespace Engine
