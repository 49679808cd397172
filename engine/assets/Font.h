#pragma once

#include "engine/object/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AssetSource;

/// A typeface that text labels name: its name, its default size and, for a font read from
/// content, the bytes of its TrueType file. Nothing is rasterised yet.
class Font : public Object {
public:
    explicit Font(std::string name, int defaultSize = 14)
        : Object(std::move(name))
        , _defaultSize(defaultSize) {}
    Font(std::string name, std::vector<std::uint8_t> bytes, int defaultSize = 14)
        : Object(std::move(name))
        , _defaultSize(defaultSize)
        , _bytes(std::move(bytes)) {}

    int DefaultSize() const { return _defaultSize; }
    /// The TrueType file; empty for a font made in code.
    const std::vector<std::uint8_t>& GetBytes() const { return _bytes; }

private:
    int _defaultSize;
    std::vector<std::uint8_t> _bytes;
};

/// Reads a "Font" asset: a TrueType (or OpenType) file, kept whole. Throws when the bytes do not
/// start with a font's table directory (its version tag and a table count that fits the file).
std::unique_ptr<Object> ReadFontAsset(const AssetSource& source);

} // namespace Engine
