#pragma once

namespace GameApp {

/// A runtime permission of the Android build (its platform name is "android.permission." and the
/// member's name).
enum class AndroidPermission : int {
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
