#pragma once

namespace Engine {

/// How the device reaches the internet, as the operating system reports it.
enum class NetworkReachability {
    NotReachable = 0,
    /// Through the carrier's data network (mobile data).
    ReachableViaCarrierDataNetwork = 1,
    /// Through a local network (Wi-Fi or cable).
    ReachableViaLocalAreaNetwork = 2,
};

} // namespace Engine
