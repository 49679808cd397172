#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

/// The bytes of tests/fixtures/nrbf/NAME, a stream written by the format's reference writer.
inline std::vector<std::uint8_t> NrbfFixture(const std::string& name) {
    std::ifstream file(std::string(QUEL_FIXTURES_DIR) + "/nrbf/" + name, std::ios::binary);
    if (!file) {
        throw std::runtime_error("missing fixture " + name);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Names of every committed reference stream.
inline std::vector<std::string> NrbfFixtureNames() {
    return {"empty.bytes",          "components_and_links.bytes", "null_colors.bytes",
            "shared_strings.bytes", "list_capacity.bytes",        "components_storage_root.bytes"};
}

} // namespace TestSupport
