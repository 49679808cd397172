#pragma once

#include "runtime/LogicComponent/FieldMarker.h"
#include "runtime/LogicComponent/InputPoint.h"

#include <functional>
#include <map>
#include <string>

namespace Quelmar {

/// One entry of an input pin map: an input point object, or a field marker.
class InputPointEntry {
public:
    template <class T>
    InputPointEntry(const INPUT_POINT<T>& point)
        : _point(point) {}
    InputPointEntry(FieldMarker) {}

    /// Whether the entry stands for the public point field named by its pin.
    bool IsFieldMarker() const { return !_point; }
    /// The point of a point entry (null for a field marker).
    const InputPointHandle& Point() const { return _point; }

private:
    InputPointHandle _point;
};

/// Input pin name to entry.
using InputPointMap = std::map<std::string, InputPointEntry, std::less<>>;

/// Implemented by a component whose input pins depend on its parameters or are made at run
/// time. Such a component has exactly the input pins of its map: a stored link to any other pin
/// name is refused when the graph is built.
class IInputPointParse {
public:
    virtual ~IInputPointParse() = default;

    /// The offered input pins. Called once per link that names the component as its target,
    /// while the graph is built (after every construction hook of the graph ran).
    virtual InputPointMap GetInputPoints() = 0;
};

} // namespace Quelmar
