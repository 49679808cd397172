/*
 * Builds the switches by asking the reader for each name in turn; AppLaunched and
 * StartWithoutInternet keep their initial false.
 */
#include "app/Core/StatusesStorage.h"

namespace GameApp {

StatusesStorage::StatusesStorage(const ReadSwitch& read) {
    UseEncryption = read("UseEncryption");
    UseAds = read("UseAds");
    UseAnalytics = read("UseAnalytics");
    UsePush = read("UsePush");
    UseParentalControl = read("UseParentalControl");
    UsePromo = read("UsePromo");
    DebugApp = read("DebugApp");
}

} // namespace GameApp
