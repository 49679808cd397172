/*
 * Works out one identifier per process and caches it in g_id under g_mutex. Get tries the machine
 * id first: ReadMachineId parses it, DeriveFromMachineId hashes it and GuidText formats the
 * result. If parsing or hashing gives nothing, StoredId reads the text kept in the data folder or
 * makes a new one. The test setters change the same state under the same lock.
 */
#include "engine/storage/DeviceId.h"

#include "engine/log/Debug.h"
#include "engine/random/Guid.h"
#include "engine/storage/PersistentData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Engine {

namespace {

constexpr const char* SYSTEM_MACHINE_ID = "/etc/machine-id";
constexpr const char* STORED_ID_FILE = "device-id";

// Tells this program's identifier apart from other programs' derived from the same machine id.
// It is a public label, not a secret: the machine id is the key.
constexpr std::string_view DERIVATION_LABEL = "vehicle-game device identifier v1";

constexpr std::size_t MACHINE_ID_DIGITS = 32;

std::mutex g_mutex;
// No value means "not worked out yet"; a held empty text is a real answer and is returned as it
// is.
std::optional<std::string> g_id;
std::filesystem::path g_machineIdPath = SYSTEM_MACHINE_ID;

// Gives -1 for anything but a hexadecimal digit, so callers can test the sign.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

/// The 16 bytes of a machine id file: 32 hexadecimal digits and a line end. Anything else (a
/// missing file, "uninitialized" during early boot, the all-zero id) gives nothing.
std::optional<std::array<std::uint8_t, 16>> ReadMachineId(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // Read a little more than a valid file holds, so a longer one shows as too long.
    char buffer[MACHINE_ID_DIGITS + 4];
    // A valid file ends this read early: 33 bytes arrive for the 36 asked, the stream goes into
    // its fail state, and gcount still tells how many are filled.
    file.read(buffer, sizeof buffer);
    std::string_view text(buffer, static_cast<std::size_t>(file.gcount()));
    // Only one line feed is dropped, so a file ending in "\r\n" keeps 33 characters and fails the
    // length test.
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    if (text.size() != MACHINE_ID_DIGITS) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For the digits "a7", high is 10 and low is 7, which gives 10 * 16 + 7 = 167.
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) {
        return std::nullopt;
    }
    return bytes;
}

/// 16 bytes as a version-4 GUID text, the version and variant bits overwritten.
std::string GuidText(std::array<std::uint8_t, 16> bytes) {
    // Byte 6 keeps its low four bits and byte 8 its low six: 0xFF becomes 0x4F in the first and
    // 0xBF in the second.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes make groups of 8-4-4-4-12 digits, 32 digits and 4 hyphens in
        // all, which is the 36 reserved above.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 0x0F];
    }
    return text;
}

// The same machine id and label give the same text on every run, so nothing needs to be stored.
// Changing the label, the hash or the bytes taken from it changes the identifier.
std::optional<std::string> DeriveFromMachineId(const std::array<std::uint8_t, 16>& machineId) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
             reinterpret_cast<const unsigned char*>(DERIVATION_LABEL.data()),
             DERIVATION_LABEL.size(), mac.data(), &length) == nullptr ||
        length < 16) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    // SHA-256 gives 32 bytes; the first 16 fill the GUID.
    std::copy_n(mac.begin(), bytes.size(), bytes.begin());
    return GuidText(bytes);
}

/// The identifier kept in the data folder, made and stored when missing or damaged. Log lines
/// go to `log` so that they are written after the lock is released.
std::string StoredId(std::vector<std::pair<LogType, std::string>>& log) {
    // Get holds g_mutex during this call, so no other Get in this process can be halfway through
    // writing the file.
    PersistentData::RemoveInterruptedWrites(STORED_ID_FILE);
    if (PersistentData::Exists(STORED_ID_FILE)) {
        try {
            std::string text = PersistentData::ReadAllText(STORED_ID_FILE);
            // The line feed added when the identifier is stored must go before the validity check,
            // as must a "\r\n" left by an editor.
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
            }
            if (Guid::IsValid(text)) {
                // Lower case matches what GuidText produces, so the identifier has one form
                // whichever way it was found.
                std::transform(text.begin(), text.end(), text.begin(), [](char ch) {
                    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
                });
                return text;
            }
            log.emplace_back(LogType::Warning, "[DeviceId]: the stored device identifier is "
                                               "damaged; making a new one");
        } catch (const std::exception& failure) {
            log.emplace_back(LogType::Warning,
                             std::string("[DeviceId]: cannot read the stored device identifier; "
                                         "making a new one: ") +
                                 failure.what());
        }
    }
    std::string id = Guid::NewGuid();
    // A failed write is only logged: the new identifier is still returned, and Get caches it for
    // the rest of the process.
    try {
        PersistentData::WriteAllText(STORED_ID_FILE, id + "\n");
    } catch (const std::exception& failure) {
        log.emplace_back(LogType::Error,
                         std::string("[DeviceId]: cannot store the device identifier; it holds "
                                     "for this run only: ") +
                             failure.what());
    }
    return id;
}

} // namespace

std::string DeviceId::Get() {
    std::vector<std::pair<LogType, std::string>> log;
    std::string id;
    {
        std::lock_guard lock(g_mutex);
        // The lock is held through the whole search, so two threads calling for the first time
        // cannot each make a random identifier.
        if (!g_id) {
            std::optional<std::string> derived;
            if (const auto machineId = ReadMachineId(g_machineIdPath)) {
                derived = DeriveFromMachineId(*machineId);
                if (!derived) {
                    log.emplace_back(LogType::Error, "[DeviceId]: cannot hash the machine id; "
                                                     "using a stored identifier instead");
                }
            }
            // StoredId runs only when nothing was derived, so a usable machine id means the stored
            // file is neither read nor created.
            g_id = derived ? std::move(*derived) : StoredId(log);
        }
        id = *g_id;
    }
    // g_mutex is not recursive: a log handler that asked for the identifier while this thread held
    // it would deadlock.
    for (const auto& [type, text] : log) {
        Debug::Write(type, text);
    }
    return id;
}

void DeviceId::SetForTests(std::string id) {
    std::lock_guard lock(g_mutex);
    g_id = std::move(id);
}

void DeviceId::SetMachineIdPathForTests(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_machineIdPath = path.empty() ? std::filesystem::path(SYSTEM_MACHINE_ID) : std::move(path);
    // Without this the next Get would answer from the cache and never read the new path.
    g_id.reset();
}

void DeviceId::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_machineIdPath = SYSTEM_MACHINE_ID;
    g_id.reset();
}

} // namespace Engine
