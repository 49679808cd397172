#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The names the content gives to layers, sorting layers and tags, and which layers meet in the
/// 3D and the 2D physics (content/layers.json). Scene files and components name layers by these
/// names; the numbers behind them are the scene objects' layers 0 to 31.
///
/// Layers 0 to 7 are the engine's ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water"
/// 4, "UI" 5; 3, 6 and 7 unnamed); the content names layers 8 to 31. Sorting layers are in draw
/// order, "Default" always among them. Tags start with the engine's ("Untagged", "Respawn",
/// "Finish", "EditorOnly", "MainCamera", "Player", "GameController"). Every pair of layers meets
/// unless the content says otherwise.
///
/// The engine context owns one and makes it current while it lives; the player hands its
/// collision matrices to the physics worlds (`EngineContext::ApplyContentNames`). Main thread only.
class ContentNames {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr int FIRST_CONTENT_LAYER = 8;

    ContentNames();

    /// The names of the current engine context; throws `NoCurrentFacility` outside one.
    static ContentNames& Current();
    /// The current one, or null (for the engine context, which puts back what it found).
    static ContentNames* TryCurrent();
    /// Makes `names` current (null empties the slot); the caller keeps ownership.
    static void SetCurrent(ContentNames* names);

    /// Reads `file` under `folder` (by the content file rule) over the engine's names:
    ///
    ///     { "layers": [ {"index": 8, "name": "PlayerCar"} ],
    ///       "sortingLayers": ["Background", "Default", "Foreground"],
    ///       "tags": ["Collectable"],
    ///       "ignoreCollision3D": [ ["PlayerCar", "UI"] ],
    ///       "ignoreCollision2D": [ ... ] }
    ///
    /// A file that does not read is one error line and false, the names staying as they were.
    /// Each bad entry (a wrong type, a layer index outside 8 to 31, a name already taken, a pair
    /// naming an unknown layer, sorting layers without "Default") is refused with one error line
    /// naming the file and its path; the rest is read.
    bool Read(const std::filesystem::path& folder,
              const std::filesystem::path& file = "layers.json");

    /// The layer called `name`, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    /// The name of `layer`; empty for an unnamed layer or one outside 0 to 31.
    std::string LayerToName(int layer) const;
    /// The mask with the bit of each named layer; unknown names add nothing.
    std::int32_t GetMask(std::initializer_list<std::string_view> names) const;
    std::int32_t GetMask(const std::vector<std::string>& names) const;
    /// Names layer `layer` (8 to 31; false for any other, or a name another layer has).
    bool SetLayerName(int layer, std::string name);

    /// Whether colliders of layers `a` and `b` meet (false for a layer outside 0 to 31).
    bool Collide3D(int a, int b) const { return Meets(_matrix3D, a, b); }
    bool Collide2D(int a, int b) const { return Meets(_matrix2D, a, b); }
    void SetCollide3D(int a, int b, bool collide) { Set(_matrix3D, a, b, collide); }
    void SetCollide2D(int a, int b, bool collide) { Set(_matrix2D, a, b, collide); }

    /// Sorting layers in draw order (earlier ones are drawn below).
    const std::vector<std::string>& SortingLayers() const { return _sortingLayers; }
    /// The draw-order position of the sorting layer `name`, or -1 when unknown.
    int SortingLayerIndex(std::string_view name) const;

    const std::vector<std::string>& Tags() const { return _tags; }
    bool IsTag(std::string_view tag) const;

private:
    using Matrix = std::array<std::uint32_t, LAYER_COUNT>; // bit b of row a: a and b meet

    static bool Meets(const Matrix& matrix, int a, int b);
    static void Set(Matrix& matrix, int a, int b, bool collide);

    std::array<std::string, LAYER_COUNT> _layers;
    std::vector<std::string> _sortingLayers;
    std::vector<std::string> _tags;
    Matrix _matrix3D;
    Matrix _matrix2D;
};

} // namespace Engine
