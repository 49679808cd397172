#pragma once

namespace GameApp {

/// Runtime permissions the application may ask for.
enum class AndroidPermission {
    INTERNET = 0,
    ACCESS_NETWORK_STATE = 1,
    READ_EXTERNAL_STORAGE = 2,
    WRITE_EXTERNAL_STORAGE = 3,
    READ_PHONE_STATE = 4,
    ACCESS_FINE_LOCATION = 5,
    ACCESS_COARSE_LOCATION = 6,
    RECORD_AUDIO = 7,
    ACCESS_WIFI_STATE = 8,
};

} // namespace GameApp
