#pragma once

#include <stdexcept>

namespace Engine {

/// Raised by the MS-NRBF reader for bytes that are not a well-formed stream (the message names
/// the fault and the byte offset where it was found), by the writer for a graph it cannot write,
/// and by the readers of typed models for a stream of the wrong shape.
class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
