#pragma once

namespace GameApp {

/// The connection kind the connectivity check found.
enum class NetworkTypeEnum { Undefined = 0, None = 1, Mobile = 2, WiFi = 3 };

/// The process-wide connection kind, also reachable as `Network::NetworkType`. Starts as
/// `Undefined`; only the connectivity check writes it. Readers that need nothing else of the HTTP
/// client include this header alone. Main thread only.
inline NetworkTypeEnum NetworkType = NetworkTypeEnum::Undefined;

} // namespace GameApp
