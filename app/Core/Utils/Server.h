#pragma once

#include <functional>
#include <string>

namespace Quelmar::Utils {

/// What server requests carry about the player.
struct Server {
    /// The two-letter language code of the chosen language (see `ServerLanguageId`).
    static std::string GetServerLanguageId();
    /// The code for a `LanguageId` of the common settings: 1 "ru", 2 "sp", 3 "gr", 4 "it",
    /// 5 "fr", 6 "pt", 7 "tr", 8 "ch", 9 "ar"; anything else (0, -1 for not chosen yet) "en".
    static std::string ServerLanguageId(int languageId);
    /// Where `GetServerLanguageId` reads the `LanguageId` (the hub wires its common settings
    /// here); -1 when unset.
    static void SetLanguageIdSource(std::function<int()> source) {
        _languageId = std::move(source);
    }

private:
    static inline std::function<int()> _languageId;
};

} // namespace Quelmar::Utils
