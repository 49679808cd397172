/*
 * Turns the records that a loaded catalogue holds into the pointer lists its readers see.
 * Positions and PositionsPacks both run Settle first; it fills the two views once, and later calls
 * return the same spans. Positions are settled before packs, because the ids accepted there are
 * what each pack is then filtered by.
 */
#include "app/CoreComponents/Platform/Platform.h"

#include "app/CoreComponents/Platform/PlatformPositionDescription.h"
#include "app/CoreComponents/Platform/PlatformPositionsPack.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace PlatformBase {

std::vector<const ILanguage*> PlatformPositionDescription::SupportedLanguages() const {
    std::vector<const ILanguage*> languages;
    languages.reserve(_supportedLanguages.size());
    // Bound by reference, so that the pointers lead to the stored records and not to copies that
    // die with the loop.
    for (const SupportedLanguageData& language : _supportedLanguages) {
        languages.push_back(&language);
    }
    return languages;
}

void PlatformPositionsPack::KeepKnownPositions(const std::function<bool(std::int32_t)>& known,
                                               std::string_view catalogue) {
    // A true result erases the id; the ids that remain keep their order. With positions 1 and 2
    // known, a pack of 2, 9, 1 becomes 2, 1.
    std::erase_if(_positions, [&](std::int32_t id) {
        if (known(id)) {
            return false;
        }
        Engine::Debug::LogWarning("[Platfrom]: pack [" + std::to_string(_id) + "] of [" +
                                  std::string(catalogue) + "] names no position [" +
                                  std::to_string(id) + "], skipped");
        return true;
    });
}

std::span<const IPlatformPosition* const> Platform::Positions() const {
    Settle();
    return _positionView;
}

std::span<const IPositionsPack* const> Platform::PositionsPacks() const {
    Settle();
    return _packView;
}

void Platform::Settle() const {
    if (_settled) {
        return;
    }
    _settled = true;
    std::unordered_set<std::int32_t> ids;
    for (const PlatformPositionDescription* position : PositionRecords()) {
        // insert reports false for an id already seen: ids 4, 7, 4 leave the view with the first 4
        // and the 7.
        if (!ids.insert(position->Id()).second) {
            Engine::Debug::LogWarning("[Platfrom]: position id [" + std::to_string(position->Id()) +
                                      "] repeated in [" + GetName() + "], the first is kept");
            continue;
        }
        _positionView.push_back(position);
    }
    // The packs are settled once, before anyone reads them; the catalogue was made writable.
    for (PlatformPositionsPack* pack : const_cast<Platform*>(this)->PackRecords()) {
        pack->KeepKnownPositions([&ids](std::int32_t id) { return ids.contains(id); }, GetName());
        _packView.push_back(pack);
    }
}

} // namespace PlatformBase
