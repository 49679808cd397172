#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace TestSupport {

/// Builds MS-NRBF bytes by hand, record by record, for tests of the reader.
class NrbfBytes {
public:
    NrbfBytes& Byte(std::uint8_t value) {
        Bytes.push_back(value);
        return *this;
    }
    NrbfBytes& Raw(std::initializer_list<std::uint8_t> values) {
        Bytes.insert(Bytes.end(), values);
        return *this;
    }
    NrbfBytes& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    NrbfBytes& Int64(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            Byte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
        return *this;
    }
    /// A length-prefixed string (7-bit encoded length, then the UTF-8 bytes).
    NrbfBytes& String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// The stream header naming the root object's id.
    NrbfBytes& Header(std::int32_t rootId = 1) {
        return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0);
    }
    NrbfBytes& Library(std::int32_t id, std::string_view name) {
        return Byte(12).Int32(id).String(name);
    }
    NrbfBytes& StringRecord(std::int32_t id, std::string_view text) {
        return Byte(6).Int32(id).String(text);
    }
    NrbfBytes& Reference(std::int32_t id) { return Byte(9).Int32(id); }
    NrbfBytes& Null() { return Byte(10); }
    NrbfBytes& End() { return Byte(11); }
    /// A class record head: record type, object id, class name and member names.
    NrbfBytes& ClassHead(std::uint8_t recordType, std::int32_t id, std::string_view name,
                         std::initializer_list<std::string_view> members) {
        Byte(recordType).Int32(id).String(name).Int32(static_cast<std::int32_t>(members.size()));
        for (std::string_view member : members) {
            String(member);
        }
        return *this;
    }

    std::vector<std::uint8_t> Bytes;
};

} // namespace TestSupport
