/*
 * Holds the table of layer, sorting layer and tag names together with two collision matrices, and
 * fills it from a JSON content file. The constructor lays down the built-in names and lets every
 * pair of layers meet; `Read` then applies the file on top, section by section. Layers are read
 * before the collision pairs because the pairs are looked up by layer name. Problems with single
 * entries gather in one shared list, which is logged and emptied after each entry, so one bad
 * entry does not stop the rest.
 */
#include "engine/names/ContentNames.h"

#include "engine/context/ContextSlots.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/ContentFile.h"

#include <algorithm>
#include <optional>

namespace Engine {

namespace {

// 1u << 20 is 1048576 bytes (1 MiB), the size limit handed to `ReadContentFile`.
constexpr std::uintmax_t kMaxNamesFileBytes = 1u << 20;
constexpr const char* kDefaultSortingLayer = "Default";

// Not a context slot yet (engine/context names the facilities); kept beside its class.
ContentNames* g_current = nullptr;

// Logs each problem recorded since `from` as its own line and forgets them, so the caller can
// tell whether the entry it just read was refused.
bool Refused(std::vector<JsonProblem>& problems, std::size_t from, const std::string& file) {
    // `from` is the list size noted before the entry was read, so an unchanged size means the
    // entry added no problem.
    if (problems.size() == from) {
        return false;
    }
    for (std::size_t i = from; i < problems.size(); ++i) {
        Debug::LogError("[Names]: " + file + ": " + JsonProblemsText({problems[i]}) +
                        "; the entry is refused");
    }
    // Cutting the list back keeps these problems from being logged again by a later call that
    // starts at a lower index.
    problems.resize(from);
    return true;
}

} // namespace

// Slots 3, 6 and 7 stay empty strings. `~0u` sets all 32 bits of a row, so each layer starts out
// meeting every layer, itself included.
ContentNames::ContentNames()
    : _sortingLayers{kDefaultSortingLayer}
    , _tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
            "MainCamera", "Player",  "GameController"} {
    _layers[0] = "Default";
    _layers[1] = "TransparentFX";
    _layers[2] = "Ignore Raycast";
    _layers[4] = "Water";
    _layers[5] = "UI";
    _matrix3D.fill(~0u);
    _matrix2D.fill(~0u);
}

// Differs from `TryCurrent` in that an empty slot is an error here and not a null result.
ContentNames& ContentNames::Current() {
    return RequireCurrent(g_current, "ContentNames");
}

ContentNames* ContentNames::TryCurrent() {
    return g_current;
}

void ContentNames::SetCurrent(ContentNames* names) {
    g_current = names;
}

// The empty name is turned away first because unnamed layers are stored as empty strings; the
// search would otherwise return the first unnamed slot, which is 3 after construction.
int ContentNames::NameToLayer(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    auto it = std::find(_layers.begin(), _layers.end(), name);
    return it == _layers.end() ? -1 : static_cast<int>(it - _layers.begin());
}

std::string ContentNames::LayerToName(int layer) const {
    if (layer < 0 || layer >= LAYER_COUNT) {
        return {};
    }
    return _layers[static_cast<std::size_t>(layer)];
}

// "Default" (0) and "UI" (5) give 1 | 32 = 33. The bits are gathered unsigned so that layer 31 can
// be shifted in; with it the returned signed value is negative. A repeated name changes nothing.
std::int32_t ContentNames::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (int layer = NameToLayer(name); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return static_cast<std::int32_t>(mask);
}

std::int32_t ContentNames::GetMask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        if (int layer = NameToLayer(name); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return static_cast<std::int32_t>(mask);
}

// Keeps names unique, which `NameToLayer` relies on to give one answer. Giving a layer the name it
// already has succeeds. An empty name also passes, since `NameToLayer` returns -1 for it, and
// leaves the layer unnamed. The layer's former name is no longer found afterwards.
bool ContentNames::SetLayerName(int layer, std::string name) {
    if (layer < FIRST_CONTENT_LAYER || layer >= LAYER_COUNT) {
        return false;
    }
    if (int taken = NameToLayer(name); taken >= 0 && taken != layer) {
        return false;
    }
    _layers[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int ContentNames::SortingLayerIndex(std::string_view name) const {
    auto it = std::find(_sortingLayers.begin(), _sortingLayers.end(), name);
    return it == _sortingLayers.end() ? -1 : static_cast<int>(it - _sortingLayers.begin());
}

bool ContentNames::IsTag(std::string_view tag) const {
    return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

// The shift binds tighter than the `&`, so bit b of row a moves down to bit 0 and is then masked
// out. The range check comes first because a shift by 32 or more, or by a negative count, is
// undefined.
bool ContentNames::Meets(const Matrix& matrix, int a, int b) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) {
        return false;
    }
    return (matrix[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

// For a = 8 and b = 5 this changes bit 5 of row 8 and bit 8 of row 5. When a equals b both
// statements touch the same bit. Out-of-range layers are ignored.
void ContentNames::Set(Matrix& matrix, int a, int b, bool collide) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) {
        return;
    }
    // Symmetric: a meets b exactly when b meets a.
    auto& rowA = matrix[static_cast<std::size_t>(a)];
    auto& rowB = matrix[static_cast<std::size_t>(b)];
    if (collide) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
}

// Returns false only when the file cannot be loaded, is not JSON or has no object at its root, all
// of which are settled before any name changes. Refused entries still end in true. A second call
// builds on the first: tags add up, pairs only switch collisions off, and a sorting list replaces
// the earlier one.
bool ContentNames::Read(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::string where = (folder / file).string();
    std::string error;
    std::optional<std::string> text = ReadContentFile(folder, file, kMaxNamesFileBytes, error);
    if (!text) {
        Debug::LogError("[Names]: " + error);
        return false;
    }
    nlohmann::ordered_json json;
    try {
        json = JsonParse(*text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Names]: " + where + ": " + parseError.what());
        return false;
    }
    // `root` and the views taken from it report into this one list, so its size before and after
    // an entry tells whether that entry had problems.
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    if (!root.ExpectObject()) {
        Debug::LogError("[Names]: " + where + ": " + JsonProblemsText(problems));
        return false;
    }

    if (std::optional<JsonView> layers = root.Array("layers")) {
        layers->ForEach([&](JsonView entry) {
            const std::size_t from = problems.size();
            std::optional<std::int64_t> index;
            std::optional<std::string> name;
            if (entry.ExpectObject()) {
                index = entry.Integer("index", FIRST_CONTENT_LAYER, LAYER_COUNT - 1);
                name = entry.RequireText("name");
                // A missing index is reported here by hand; `index` is then unset and the naming
                // step below is skipped.
                if (!entry.Has("index")) {
                    entry.Problem("index", "missing");
                }
            }
            if (index && name) {
                if (name->empty()) {
                    entry.Problem("name", "expected a layer name, not an empty text");
                } else if (!SetLayerName(static_cast<int>(*index), *name)) {
                    entry.Problem("name", "'" + *name + "' names another layer already");
                }
            }
            Refused(problems, from, where);
        });
    }
    // Each entry has already removed its own problems, so whatever is left from index 0 belongs to
    // the section itself. The same sweep follows every section.
    Refused(problems, 0, where);

    if (std::optional<JsonView> sorting = root.Array("sortingLayers")) {
        // Names are collected aside and swapped in only once the list is known to hold "Default";
        // otherwise the previous sorting layers stay in force. File order becomes draw order.
        std::vector<std::string> names;
        sorting->ForEach([&](JsonView entry) {
            const std::size_t from = problems.size();
            std::optional<std::string> name = entry.AsText();
            if (name && std::find(names.begin(), names.end(), *name) != names.end()) {
                entry.Problem("'" + *name + "' is listed twice");
            } else if (name && name->empty()) {
                entry.Problem("expected a sorting layer name, not an empty text");
            }
            if (!Refused(problems, from, where) && name) {
                names.push_back(std::move(*name));
            }
        });
        if (std::find(names.begin(), names.end(), kDefaultSortingLayer) == names.end()) {
            sorting->Problem("the sorting layers must include \"Default\"");
            Refused(problems, 0, where);
        } else {
            _sortingLayers = std::move(names);
        }
    }
    Refused(problems, 0, where);

    if (std::optional<JsonView> tags = root.Array("tags")) {
        tags->ForEach([&](JsonView entry) {
            const std::size_t from = problems.size();
            std::optional<std::string> tag = entry.AsText();
            if (tag && tag->empty()) {
                entry.Problem("expected a tag, not an empty text");
            }
            // A tag that is already known, built in or listed earlier, is skipped without an
            // error, unlike a repeated sorting layer.
            if (!Refused(problems, from, where) && tag && !IsTag(*tag)) {
                _tags.push_back(std::move(*tag));
            }
        });
    }
    Refused(problems, 0, where);

    // Shared by both matrices, which differ only in key and target. Pairs can only switch a
    // collision off.
    auto readPairs = [&](std::string_view key, Matrix& matrix) {
        std::optional<JsonView> pairs = root.Array(key);
        if (pairs) {
            pairs->ForEach([&](JsonView pair) {
                const std::size_t from = problems.size();
                int layers[2] = {-1, -1};
                if (pair.ExpectArray() && pair.Size() != 2) {
                    pair.Problem("expected a pair of layer names");
                } else if (pair.IsArray()) {
                    // Both sides are looked up even when the first is unknown, so a pair with two
                    // wrong names logs both.
                    for (std::size_t i = 0; i < 2; ++i) {
                        JsonView side = pair.At(i);
                        if (std::optional<std::string> name = side.AsText()) {
                            layers[i] = NameToLayer(*name);
                            if (layers[i] < 0) {
                                side.Problem("no layer is called '" + *name + "'");
                            }
                        }
                    }
                }
                // With "PlayerCar" on layer 8, the pair ["PlayerCar", "UI"] arrives as 8 and 5 and
                // stops those two layers from meeting in this matrix alone.
                if (!Refused(problems, from, where)) {
                    Set(matrix, layers[0], layers[1], false);
                }
            });
        }
        Refused(problems, 0, where);
    };
    readPairs("ignoreCollision3D", _matrix3D);
    readPairs("ignoreCollision2D", _matrix2D);
    return true;
}

} // namespace Engine
