#pragma once

#include <string>
#include <vector>

namespace Engine {

/// The graphics quality levels the content names, lowest first, and the one in use.
class QualityLevels {
public:
    /// "Low", "Medium" and "High", the last in use.
    QualityLevels();

    const std::vector<std::string>& Names() const { return _names; }
    /// Replaces the levels (an empty list is refused: false); the level in use is clamped into
    /// the new list.
    bool SetNames(std::vector<std::string> names);

    int GetQualityLevel() const { return _current; }
    /// Uses level `index`; `applyExpensive` also applies the changes that stall a frame. An index
    /// outside the list is clamped into it, with a warning naming both.
    void SetQuality(int index, bool applyExpensive);
    /// Whether the last `SetQuality` applied the expensive changes too.
    bool LastAppliedExpensive() const { return _appliedExpensive; }

private:
    std::vector<std::string> _names;
    int _current;
    bool _appliedExpensive = false;
};

} // namespace Engine
