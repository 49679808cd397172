#pragma once

#include "engine/nrbf/NrbfGraph.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Writes `graph` as one MS-NRBF stream, in this layout: the root
/// first, then every further object in the order it is first referred to; strings inline where
/// first met and referred to by id afterwards; value-type objects inline; each class layout
/// described once and later objects of it written against that description; each library
/// announced before its first use. Raises `NrbfError` for a graph without a root, a member whose
/// value does not fit its declared primitive type, or value types nested deeper than
/// `NrbfLimits::MaxDepth`.
std::vector<std::uint8_t> WriteNrbf(const NrbfGraph& graph);

} // namespace Engine
