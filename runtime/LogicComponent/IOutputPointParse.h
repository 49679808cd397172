#pragma once

#include "runtime/LogicComponent/FieldMarker.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <functional>
#include <map>
#include <string>

namespace Quelmar {

/// One entry of an output pin map: an output point object, or a field marker.
class OutputPointEntry {
public:
    template <class T>
    OutputPointEntry(OUTPUT_POINT<T>& point)
        : _point(point) {}
    OutputPointEntry(FieldMarker) {}

    /// Whether the entry stands for the public point field named by its pin.
    bool IsFieldMarker() const { return !_point; }
    /// The point of a point entry (null for a field marker).
    const OutputPointHandle& Point() const { return _point; }

private:
    OutputPointHandle _point;
};

/// Output pin name to entry.
using OutputPointMap = std::map<std::string, OutputPointEntry, std::less<>>;

/// Implemented by a component whose output pins depend on its parameters or are made at run
/// time. Such a component has exactly the output pins of its map: a stored link from any other
/// pin name is refused when the graph is built.
class IOutputPointParse {
public:
    virtual ~IOutputPointParse() = default;

    /// The offered output pins. Called once per link that names the component as its source,
    /// while the graph is built (after every construction hook of the graph ran). The points an
    /// entry refers to must live as long as the component.
    virtual OutputPointMap GetOutputPoints() = 0;
};

} // namespace Quelmar
