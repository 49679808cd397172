/*
 * Packs a folder of assets into a zip bundle with a text manifest beside it, and reads such
 * manifests back. PackBundle checks the folder's JSON asset list, builds the archive in memory,
 * hashes the finished bytes and hands both outputs to WriteFiles, so nothing is written before the
 * pack has succeeded. ToText and Parse are a pair: Parse finds fields by line position, so a
 * change to the order or number of lines in one has to be made in the other. Failures are reported
 * as exceptions.
 */
#include "engine/bundle/BundleManifest.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/crypto/Md5.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <zip.h>

namespace Engine {

namespace {

// 2000-01-01 00:00 UTC; zip entries cannot be dated before 1980.
constexpr time_t PACKED_FILE_TIME = 946684800;

// Returns views into `text`, which has to outlive them. Both line endings are taken, and a final
// newline adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Without this exit a last line lacking a newline would loop for ever: npos + 1 wraps to
        // 0, so nothing would be removed from `text`.
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The value of "key: value" at `line`; throws when the line is missing or has another key.
std::string_view Field(const std::vector<std::string_view>& lines, std::size_t index,
                       std::string_view key) {
    if (index >= lines.size()) {
        throw std::runtime_error("bundle manifest is truncated: no line " +
                                 std::to_string(index + 1) + " (\"" + std::string(key) + ":\")");
    }
    std::string_view line = lines[index];
    while (!line.empty() && line.front() == ' ') {
        line.remove_prefix(1);
    }
    // The colon has to follow the key directly, so the key "Hash" does not match a line "Hashes:".
    // When the line ends right after the key, substr gives an empty view and the line is refused
    // as well.
    if (!line.starts_with(key) || line.substr(key.size(), 1) != ":") {
        throw std::runtime_error("bundle manifest line " + std::to_string(index + 1) +
                                 " should start with \"" + std::string(key) + ":\"");
    }
    line.remove_prefix(key.size() + 1);
    while (!line.empty() && line.front() == ' ') {
        line.remove_prefix(1);
    }
    return line;
}

// Accepts decimal digits alone. from_chars takes no sign or leading space for an unsigned value,
// stops early at "12a" so that `end` falls short, and reports a value beyond 64 bits as an error.
std::uint64_t Number(std::string_view text, std::string_view what) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("bundle manifest: " + std::string(what) + " '" +
                                 std::string(text) + "' is not a number");
    }
    return value;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Appends to the whole file name instead of replacing the extension, so "ui.bundle" and
// "ui.bundle.manifest" get different partial files. Being in the same folder, each can be renamed
// over its target without copying between disks.
std::filesystem::path Partial(const std::filesystem::path& file) {
    std::filesystem::path partial = file;
    partial += ".partial";
    return partial;
}

void WritePartial(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(Partial(file), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushed by hand because the stream's destructor would drop a write error silently. A stream
    // that failed to open also ends up here, since its failed state persists through the write.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + Partial(file).string());
    }
}

// Writes each file beside itself as "<file>.partial", then renames them over the files. On any
// failure every ".partial" is removed again before the error goes on.
void WriteFiles(
    const std::vector<std::pair<std::filesystem::path, std::span<const std::uint8_t>>>& files) {
    try {
        // Each file is written in full before the first rename, so a disk that fills up during the
        // second write leaves both old files as they were.
        for (const auto& [file, bytes] : files) {
            WritePartial(file, bytes);
        }
        for (const auto& [file, bytes] : files) {
            std::filesystem::rename(Partial(file), file);
        }
    } catch (...) {
        for (const auto& [file, bytes] : files) {
            // Files already renamed have no partial left, and removing a missing file is harmless.
            // Errors are ignored so that the first failure is the one the caller sees.
            std::error_code ignored;
            std::filesystem::remove(Partial(file), ignored);
        }
        throw;
    }
}

// Whether `a` and `b` name one file, through links and other spellings of the path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Compares the files themselves and so sees through links, but needs them to exist. An output
    // often does not exist yet; the comparison below then resolves the part of each path that does
    // and compares the results as text.
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    std::error_code other;
    std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, error);
    std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, other);
    return !error && !other && canonicalA == canonicalB;
}

// The problems of a JSON file, one line each, its name in front.
std::string ProblemLines(const std::filesystem::path& file,
                         const std::vector<JsonProblem>& problems) {
    std::string text;
    for (const JsonProblem& problem : problems) {
        if (!text.empty()) {
            text += '\n';
        }
        text += file.string() + ": " + (problem.Path.empty() ? "(root)" : problem.Path) + ": " +
                problem.Message;
    }
    return text;
}

} // namespace

std::string BundleManifest::ToText() const {
    std::string text = "ManifestFileVersion: 1\n";
    text += "Bundle: " + bundle + "\n";
    text += "Size: " + std::to_string(size) + "\n";
    text += "Assets: " + std::to_string(names.size()) + "\n";
    text += "Hashes:\n";
    text += "  Hash: " + hash.ToString() + "\n";
    text += "Names:\n";
    for (const std::string& name : names) {
        text += "- " + name + "\n";
    }
    return text;
}

// The first seven lines are fixed and the names follow from index 7. Field skips leading spaces,
// so the indented hash line reads like the others. Lines after the announced names are not looked
// at.
BundleManifest BundleManifest::Parse(std::string_view text) {
    std::vector<std::string_view> lines = SplitLines(text);
    if (Field(lines, 0, "ManifestFileVersion") != "1") {
        throw std::runtime_error("bundle manifest: unknown version");
    }
    BundleManifest manifest;
    manifest.bundle = std::string(Field(lines, 1, "Bundle"));
    manifest.size = Number(Field(lines, 2, "Size"), "size");
    std::uint64_t count = Number(Field(lines, 3, "Assets"), "asset count");
    // Called for its check alone: it throws when the heading is not on this line.
    Field(lines, 4, "Hashes");
    std::string_view hash = Field(lines, 5, "Hash");
    std::optional<Hash128> parsed = Hash128::Parse(hash);
    if (!parsed) {
        throw std::runtime_error("bundle manifest: hash '" + std::string(hash) +
                                 "' is not 32 hexadecimal digits");
    }
    manifest.hash = *parsed;
    Field(lines, 6, "Names");
    if (lines.size() < 7 + count) {
        throw std::runtime_error("bundle manifest is truncated: " + std::to_string(count) +
                                 " names announced, " + std::to_string(lines.size() - 7) +
                                 " present");
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view line = lines[7 + i];
        if (!line.starts_with("- ")) {
            throw std::runtime_error("bundle manifest line " + std::to_string(8 + i) +
                                     " should be \"- name\"");
        }
        manifest.names.emplace_back(line.substr(2));
    }
    return manifest;
}

// Works in stages that each throw before the next begins: read and check the asset list, make sure
// no output is also an input, build the archive in memory, then write. The returned manifest
// equals the one written beside the bundle.
PackedBundle PackBundle(const std::filesystem::path& folder, const std::filesystem::path& out) {
    const std::filesystem::path manifestPath = folder / BUNDLE_ASSET_MANIFEST;
    std::vector<std::uint8_t> manifestBytes = ReadFile(manifestPath);
    nlohmann::ordered_json assets;
    try {
        assets = JsonParse(std::string_view(reinterpret_cast<const char*>(manifestBytes.data()),
                                            manifestBytes.size()));
    } catch (const JsonError& error) {
        throw std::runtime_error(manifestPath.string() + ": " + error.what());
    }
    // Problems are gathered over the whole list and thrown together after it, so one run can
    // report several bad entries.
    std::vector<JsonProblem> problems;
    JsonView root(assets, problems);
    std::vector<std::string> names;
    // Kept apart from `names` because several assets may share one file, which is then packed
    // once. The set is also sorted, so the order of the asset list does not affect the order of
    // the files in the archive.
    std::set<std::string> files;
    std::set<std::string, std::less<>> seen;
    if (root.ExpectObject()) {
        if (std::optional<JsonView> list = root.RequireArray("assets")) {
            list->ForEach([&](const JsonView& item) {
                std::optional<AssetManifestEntry> read = ReadAssetManifestEntry(item);
                if (!read) {
                    return;
                }
                const auto& [name, type, file] = *read;
                // The type is not checked here: loaders register their types with the asset
                // database, so the set is open; an empty one names no loader at all.
                if (type.empty()) {
                    item.Problem("type", "an empty text names no asset type");
                } else if (!seen.insert(name).second) {
                    item.Problem("name", "'" + name + "' is listed twice");
                } else if (!IsContainedRelativePath(file)) {
                    item.Problem("file", "'" + file + "' is not inside " + folder.string());
                } else if (!std::filesystem::is_regular_file(folder / file)) {
                    item.Problem("file", "'" + file + "' is missing from " + folder.string());
                } else {
                    names.push_back(name);
                    // Normalized so that "a/./x.png" and "a/x.png" count as one file and not as
                    // two archive entries.
                    files.insert(std::filesystem::path(file).lexically_normal().generic_string());
                }
            });
        }
    }
    if (!problems.empty()) {
        throw std::runtime_error(ProblemLines(manifestPath, problems));
    }

    PackedBundle packed;
    packed.bundleFile = out;
    packed.manifestFile = out;
    packed.manifestFile += ".manifest";
    // Writing over a file the pack reads would destroy the content it packs.
    std::vector<std::filesystem::path> inputs{manifestPath};
    for (const std::string& file : files) {
        inputs.push_back(folder / file);
    }
    // The partial files are checked too, because WriteFiles truncates them before it renames
    // anything: an asset named "ui.bundle.partial" would be lost when packing to "ui.bundle" in
    // the same folder.
    for (const std::filesystem::path& output :
         {packed.bundleFile, packed.manifestFile, Partial(packed.bundleFile),
          Partial(packed.manifestFile)}) {
        for (const std::filesystem::path& input : inputs) {
            if (SameFile(output, input)) {
                throw std::runtime_error(output.string() + " is " + input.string() +
                                         ", an input of the pack; give another output");
            }
        }
    }

    // The archive is built in memory, so a failure leaves nothing half-written at `out`.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = buffer == nullptr ? nullptr : zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        // Copied into a string first, since the text belongs to the error object that the next
        // line releases.
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        // The archive takes over the buffer only when it opens, so after a failed open it still
        // has to be freed here.
        if (buffer != nullptr) {
            zip_source_free(buffer);
        }
        throw std::runtime_error("cannot start the archive: " + text);
    }
    zip_error_fini(&error);
    // The archive owns the first reference and drops it in zip_close or zip_discard. This second
    // one keeps the buffer alive beyond that and is given back by zip_source_free on both ways
    // out.
    zip_source_keep(buffer); // read back after zip_close
    // The zip sources only point at these bytes and libzip reads them as late as zip_close, so
    // they have to stay alive until then. The extra place reserved is for the asset manifest.
    std::vector<std::vector<std::uint8_t>> contents;
    contents.reserve(files.size() + 1);
    auto add = [&](const std::string& name, std::vector<std::uint8_t> bytes) {
        contents.push_back(std::move(bytes));
        zip_source_t* source =
            zip_source_buffer(zip, contents.back().data(), contents.back().size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add hands the source to the archive, so it is freed here only
            // when it was made but not added.
            if (source != nullptr) {
                zip_source_free(source);
            }
            throw std::runtime_error("cannot add '" + name + "': " + zip_strerror(zip));
        }
        // A fixed time, so the same files pack to the same bytes and so the same hash: the cache
        // would otherwise take every repacking for a new version.
        if (zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), PACKED_FILE_TIME, 0) != 0) {
            throw std::runtime_error("cannot date '" + name + "': " + zip_strerror(zip));
        }
    };
    std::vector<std::uint8_t> bundleBytes;
    try {
        add(std::string(BUNDLE_ASSET_MANIFEST), manifestBytes);
        for (const std::string& file : files) {
            add(file, ReadFile(folder / file));
        }
        if (zip_close(zip) != 0) {
            throw std::runtime_error(std::string("cannot write the archive: ") + zip_strerror(zip));
        }
        // A successful zip_close has freed the archive, and null keeps the handler below from
        // discarding it a second time. After a failed close the archive still exists and does need
        // the discard.
        zip = nullptr;
        zip_stat_t stat;
        if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
            throw std::runtime_error("cannot read the archive back");
        }
        bundleBytes.resize(static_cast<std::size_t>(stat.size));
        zip_int64_t got = zip_source_read(buffer, bundleBytes.data(), bundleBytes.size());
        zip_source_close(buffer);
        // A short or failed read (-1) must not go on, or the hash would be taken over bytes that
        // are not the archive.
        if (got != static_cast<zip_int64_t>(bundleBytes.size())) {
            throw std::runtime_error("cannot read the archive back");
        }
    } catch (...) {
        if (zip != nullptr) {
            zip_discard(zip);
        }
        zip_source_free(buffer);
        throw;
    }
    zip_source_free(buffer);
    // Drops the last extension just as BundleNameFromUrl does, so "ui.v2.bundle" is called "ui.v2"
    // both here and when its name is taken from a URL.
    packed.manifest.bundle = out.stem().string();
    packed.manifest.size = bundleBytes.size();
    // Size and hash are taken from the finished archive, the same bytes that are written below,
    // and not from the asset files.
    packed.manifest.hash = Hash128::FromBytes(Md5(bundleBytes));
    packed.manifest.names = names;
    std::string text = packed.manifest.ToText();
    // A bare file name such as "ui.bundle" has an empty parent path, which is no folder that could
    // be made.
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path());
    }
    // The spans borrow `bundleBytes` and `text`, which both live until the call returns. The
    // bundle stands first, so it is renamed into place before the manifest that describes it.
    WriteFiles({{packed.bundleFile, bundleBytes},
                {packed.manifestFile,
                 std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())}});
    return packed;
}

} // namespace Engine
