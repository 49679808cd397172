#pragma once

#include <exception>

namespace Engine {

/// Thrown into a task (or routine) whose wait was cancelled through its `CancellationToken`, and
/// by `CancellationToken::ThrowIfCancellationRequested`. A task whose body lets it escape ends
/// canceled rather than faulted.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

} // namespace Engine
