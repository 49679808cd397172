/*
 * Uses the record's identifier directly as the preference key and keeps no state of its own, so
 * both methods work on the one shared Preferences object.
 */
#include "app/Core/Storage/PreferencesProvider.h"

#include "engine/storage/Preferences.h"

namespace GameApp {

void PreferencesProvider::WriteData(const std::string& dataType, const std::string& data) {
    Engine::Preferences& preferences = Engine::Preferences::Shared();
    preferences.SetString(dataType, data);
    preferences.Save();
}

Engine::Task<std::optional<std::string>>
PreferencesProvider::ReadData(const std::string& dataType) {
    // Read before the first suspension point: the argument is a reference.
    const Engine::Preferences& preferences = Engine::Preferences::Shared();
    std::optional<std::string> text;
    // HasKey separates a missing record, returned as an empty optional, from a stored text that
    // happens to be empty.
    if (preferences.HasKey(dataType)) {
        text = preferences.GetString(dataType);
    }
    co_return text;
}

} // namespace GameApp
