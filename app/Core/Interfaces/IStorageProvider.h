#pragma once

#include "engine/async/Task.h"

#include <optional>
#include <string>

namespace GameApp {

/// Where the record layer keeps the stored text of each record, by the record's identifier.
class IStorageProvider {
public:
    virtual ~IStorageProvider() = default;

    /// Makes the store ready for the next `WriteData` or `ReadData`. Throws when it cannot.
    virtual void OpenConnection() = 0;
    /// Stores `data` under the key `dataType`. Throws when it could not be stored.
    virtual void WriteData(const std::string& dataType, const std::string& data) = 0;
    /// The text under `dataType`; nothing (or an empty text) when there is none. A store that
    /// cannot be read faults the task, so a failed read is never mistaken for a missing record.
    virtual Engine::Task<std::optional<std::string>> ReadData(const std::string& dataType) = 0;
};

} // namespace GameApp
