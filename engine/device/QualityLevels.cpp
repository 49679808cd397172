/*
 * Keeps a non-empty list of level names and an index into it, both starting from the constructor's
 * defaults; replacing the names or choosing a level re-clamps the index, so it stays valid.
 */
#include "engine/device/QualityLevels.h"

#include "engine/log/Debug.h"

#include <algorithm>

namespace Engine {

QualityLevels::QualityLevels()
    : _names{"Low", "Medium", "High"}
    , _current(2) {}

bool QualityLevels::SetNames(std::vector<std::string> names) {
    if (names.empty()) {
        return false;
    }
    _names = std::move(names);
    // With level 2 in use, a two-name list gives min(2, 1) = 1, while a longer list leaves 2.
    _current = std::min(_current, static_cast<int>(_names.size()) - 1);
    return true;
}

void QualityLevels::SetQuality(int index, bool applyExpensive) {
    // SetNames refuses empty lists, so last is at least 0 and the clamp bounds are ordered.
    const int last = static_cast<int>(_names.size()) - 1;
    int clamped = std::clamp(index, 0, last);
    if (clamped != index) {
        Debug::LogWarning("[Quality]: level " + std::to_string(index) + " is out of range 0.." +
                          std::to_string(last) + "; using " + std::to_string(clamped));
    }
    _current = clamped;
    _appliedExpensive = applyExpensive;
}

} // namespace Engine
