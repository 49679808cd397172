#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// One part of a multipart form: a named field, or a file when `fileName` is set.
struct MultipartFormSection {
    std::string name;
    std::vector<std::uint8_t> data;
    /// When set, this section is sent as a file of that name.
    std::string fileName;
    /// Empty: "text/plain" for a field, "application/octet-stream" for a file.
    std::string contentType;

    /// A text field.
    static MultipartFormSection Field(std::string name, const std::string& value) {
        return {std::move(name), std::vector<std::uint8_t>(value.begin(), value.end()), {}, {}};
    }
};

} // namespace Engine
