#pragma once

#include "engine/bundle/Hash128.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The text file "<bundle>.manifest" beside each bundle. Its sixth line carries the bundle's
/// 128-bit hash after "Hash:", which the content manager reads:
///
///     ManifestFileVersion: 1
///     Bundle: trucks
///     Size: 20480
///     Assets: 3
///     Hashes:
///       Hash: 0123456789abcdef0123456789abcdef
///     Names:
///     - TruckData
///     ...
struct BundleManifest {
    std::string bundle;
    std::uint64_t size = 0;
    Hash128 hash;
    std::vector<std::string> names;

    std::string ToText() const;
    /// Reads a manifest; throws `std::runtime_error` saying what is wrong for a truncated or
    /// malformed text (a missing line, a count that does not match, a hash that does not parse).
    static BundleManifest Parse(std::string_view text);
};

/// What `PackBundle` wrote.
struct PackedBundle {
    std::filesystem::path bundleFile;
    std::filesystem::path manifestFile;
    BundleManifest manifest;
};

/// Packs the content folder `folder` (its "assets.json" in the asset database's format and the
/// files it lists) into the bundle `out` and its manifest `out` + ".manifest". The hash is the
/// MD5 of the bundle file. Asset types are any non-empty text: loaders register theirs with the
/// asset database, so the set is open. Throws `std::runtime_error` when the folder's manifest is
/// missing, nests too deep or is malformed (one line per fault, the file name, place and
/// expected type in front), names a file outside the folder or one that is missing, names an
/// asset twice, when an output (or its ".partial") is a file the pack reads, or when the output
/// cannot be written. Both files are written as "<file>.partial" and renamed; on a failure no
/// ".partial" is left, and nothing is written at all before the inputs are checked.
PackedBundle PackBundle(const std::filesystem::path& folder, const std::filesystem::path& out);

} // namespace Engine
