/*
 * Holds one language's name together with its localized resources, which the controller loads when
 * that language is chosen.
 */
#pragma once

#include "components/LocalizationPack/Engine/LocalizationResource.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <vector>

namespace Quelmar {

/// The resources of one language of a localization data asset.
class LanguageData {
public:
    // Both arguments have defaults, so an empty language can be built without any.
    explicit LanguageData(std::string name = {}, std::vector<LocalizationResource> resources = {})
        : Resources(std::move(resources))
        , _name(std::move(name)) {}

    // Order matters when a tag occurs twice: the controller keeps the first entry and logs the
    // other.
    std::vector<LocalizationResource> Resources;

    const std::string& Name() const { return _name; }

    static constexpr Engine::StoredName<LanguageData> STORED_NAME{"Quelmar.LanguageData"};
    static void Describe(Engine::TypeBuilder<LanguageData>& t);

private:
    std::string _name;
};

} // namespace Quelmar
