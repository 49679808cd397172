/*
 * Maps a numeric language id to the code sent to the server. Ids count from 1 and the table from
 * 0, so 9 reads index 8, "ar", and 10 falls to "en".
 */
#include "app/Core/Utils/Server.h"

#include <array>

namespace Quelmar::Utils {

std::string Server::ServerLanguageId(int languageId) {
    static constexpr std::array<const char*, 9> CODES{"ru", "sp", "gr", "it", "fr",
                                                      "pt", "tr", "ch", "ar"};
    if (languageId >= 1 && languageId <= static_cast<int>(CODES.size())) {
        return CODES[static_cast<std::size_t>(languageId - 1)];
    }
    return "en";
}

std::string Server::GetServerLanguageId() {
    return ServerLanguageId(_languageId ? _languageId() : -1);
}

} // namespace Quelmar::Utils
