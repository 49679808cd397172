#pragma once

#include "engine/object/Object.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// An asset that holds raw bytes (a stored graph, a data record), as content loads it.
class DataAsset : public Object {
public:
    DataAsset(std::string name, std::vector<std::uint8_t> bytes)
        : Object(std::move(name))
        , _bytes(std::move(bytes)) {}

    /// The asset's bytes; valid while the asset lives.
    const std::vector<std::uint8_t>& GetBytes() const { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace Engine
