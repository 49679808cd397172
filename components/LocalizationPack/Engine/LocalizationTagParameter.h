/*
 * Pairs a tag's name with the kind of resource it stands for, as input for the controller's tag
 * declarations. It has no setters.
 */
#pragma once

#include "components/LocalizationPack/Engine/LocalizationResourceType.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/StoredName.h"

#include <string>

namespace Quelmar {

/// A tag that a localization data asset declares, with the kind of its resources.
class LocalizationTagParameter {
public:
    // An omitted type is value-initialized to 0, which is Text, the same as the member's own
    // default.
    explicit LocalizationTagParameter(std::string name = {},
                                      LocalizationResourceType resourceType = {})
        : _name(std::move(name))
        , _resourceType(resourceType) {}

    const std::string& Name() const { return _name; }
    LocalizationResourceType ResourceType() const { return _resourceType; }

    static constexpr Engine::StoredName<LocalizationTagParameter> STORED_NAME{
        "Quelmar.LocalizationTagParameter"};
    static void Describe(Engine::TypeBuilder<LocalizationTagParameter>& t);

private:
    std::string _name;
    LocalizationResourceType _resourceType = LocalizationResourceType::Text;
};

} // namespace Quelmar
