#pragma once

namespace Quelmar {

/// The entry of a pin map that stands for the component's public point field whose name is the
/// pin name (the builder reads that field), in place of a point object.
struct FieldMarker {};

} // namespace Quelmar
