#pragma once

#include <string>

namespace Engine {

/// One JSON value that could not be applied: where ("Items[2].Name", empty for the whole text)
/// and why ("expected a number"). The field it was meant for kept its value.
struct JsonProblem {
    std::string Path;
    std::string Message;
};

} // namespace Engine
