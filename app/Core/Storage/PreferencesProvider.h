#pragma once

#include "app/Core/Interfaces/IStorageProvider.h"

namespace GameApp {

/// The storage provider in use: each record is one text preference of the engine's shared
/// preferences, keyed by the record's identifier, and every write is saved to the file at once.
class PreferencesProvider : public IStorageProvider {
public:
    /// Nothing to open.
    void OpenConnection() override {}
    /// Sets the preference and saves the preferences; throws when the file cannot be written
    /// (the value stays in memory and goes out with the next save).
    void WriteData(const std::string& dataType, const std::string& data) override;
    /// Completes at once with the text preference, or nothing when the key holds none.
    Engine::Task<std::optional<std::string>> ReadData(const std::string& dataType) override;
};

} // namespace GameApp
