/*
 * Loads a localization set through the general record reader, accepts it only if it is
 * `LocalizationData`, and registers that reader as an asset kind.
 */
#include "components/LocalizationPack/Engine/LocalizationAsset.h"

#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/RecordAsset.h"

#include <stdexcept>
#include <string>

namespace Quelmar {

std::unique_ptr<Engine::Object> ReadLocalizationAsset(const Engine::AssetSource& source) {
    std::unique_ptr<Engine::Object> record = Engine::ReadRecordAsset(source);
    // The cast also gives null for a null record, so that case throws as well. The `unique_ptr`
    // frees a rejected record.
    if (dynamic_cast<LocalizationData*>(record.get()) == nullptr) {
        throw std::runtime_error("type: a localization set is a " +
                                 std::string(LocalizationData::STORED_NAME.Text) + " record");
    }
    return record;
}

void RegisterLocalizationLoader(Engine::AssetLoaders& loaders) {
    loaders.Register("Localization", ReadLocalizationAsset);
}

} // namespace Quelmar
