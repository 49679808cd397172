#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The device's unique identifier: a text that stays the same for this installation across runs,
/// in the hyphenated 36-character GUID form (lower-case).
///
/// On Linux it is derived from the machine id (/etc/machine-id) by a keyed hash with this
/// program's own label, so the raw machine id is not exposed and other programs on the machine
/// see a different value. Without a readable, valid machine id, a random GUID is made once and
/// kept in the file "device-id" in the persistent data folder; a damaged file there is replaced
/// (and logged), a file that cannot be written is logged and the identifier then holds for this
/// run only.
///
/// The stored records are enciphered with a key made from this identifier: changing how it is
/// derived makes every such record unreadable. All members are safe on any thread.
class DeviceId {
public:
    /// The identifier, worked out on the first call and the same on every later one.
    static std::string Get();

    /// Makes `Get` answer `id` until `ResetForTests`; the empty text is allowed (a device without
    /// an identifier, which the record layer treats specially).
    static void SetForTests(std::string id);

    /// Reads the machine id from `path` instead of /etc/machine-id, and forgets the identifier
    /// worked out so far. An empty path returns to /etc/machine-id.
    static void SetMachineIdPathForTests(std::filesystem::path path);

    /// Forgets the identifier and both test settings; the next `Get` works it out again.
    static void ResetForTests();
};

} // namespace Engine
