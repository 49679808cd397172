#pragma once

#include "components/LocalizationPack/Engine/LanguageData.h"
#include "components/LocalizationPack/Engine/LocalizationTagParameter.h"
#include "engine/object/Object.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <vector>

namespace Quelmar {

/// A named content asset of localized resources: the languages, indexed by language id (the
/// same index in every asset), and the tags it declares. Authored content; the system only
/// reads it.
class LocalizationData : public Engine::Object {
public:
    LocalizationData() = default;
    explicit LocalizationData(std::string name)
        : Engine::Object(std::move(name)) {}

    std::vector<LanguageData> Languages;
    std::vector<LocalizationTagParameter> Tags;

    static constexpr Engine::StoredName<LocalizationData> STORED_NAME{"Quelmar.LocalizationData"};
    static void Describe(Engine::TypeBuilder<LocalizationData>& t);
};

} // namespace Quelmar
