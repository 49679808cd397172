#pragma once

#include "app/CoreComponents/Platform/ILanguage.h"
#include "components/BaseComponents/CommonDefinition/SceneDefinition.h"

namespace PlatformBase {

/// A language bundle of a position, as the catalogue stores it
/// ("PlatformBase.SupportedLanguageData"). JSON: {"_id", "_bundleUrl", "_isInternal"}.
class SupportedLanguageData : public ILanguage {
public:
    std::int32_t Id() const override { return _id; }
    const std::string& BundleUrl() const override { return _bundleUrl.Name(); }
    bool IsInternal() const override { return _isInternal; }

    static constexpr Engine::StoredName<SupportedLanguageData> STORED_NAME{
        "PlatformBase.SupportedLanguageData"};
    static void Describe(Engine::TypeBuilder<SupportedLanguageData>& t);

private:
    std::int32_t _id = 0;
    Quelmar::Components::ContentBundleDefinition _bundleUrl;
    bool _isInternal = false;
};

} // namespace PlatformBase
