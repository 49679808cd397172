#pragma once

namespace GameApp {

/// Privacy regime of the player's country.
enum class CountryType {
    GDPR = 0,
    COPPA = 1,
    OTHER = 2,
    UNDEFINED = 3,
};

} // namespace GameApp
