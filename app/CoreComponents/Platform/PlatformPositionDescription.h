/*
 * Answers the position interface's queries from privately stored values, with no setters, so
 * callers see a read-only view. Several getters hand out references or a span into the object
 * instead of copies, so a caller must not keep those longer than the position itself.
 */
#pragma once

#include "app/CoreComponents/Platform/IPlatformPosition.h"
#include "app/CoreComponents/Platform/SupportedLanguageData.h"
#include "components/BaseComponents/CommonDefinition/SceneDefinition.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"

#include <vector>

namespace PlatformBase {

/// A position as the catalogue stores it ("PlatformBase.PlatformPositionDescription"); the
/// variant adds its extension. JSON: {"_id", "_version", "_name", "_viewImage",
/// "_previewImages", "_status", "_availability", "_supportedLanguages", "_bundleUrl",
/// "_isInternal"}; the pictures are {"asset": name} of sprites beside the catalogue.
class PlatformPositionDescription : public IPlatformPosition {
public:
    bool IsInternal() const override { return _isInternal; }
    std::int32_t Id() const override { return _id; }
    std::int32_t Version() const override { return _version; }
    // Gives the localization tag, not translated text; the caller has to look it up.
    const std::string& Name() const override { return _name.Tag; }
    Engine::Ref<Engine::Sprite> View() const override { return _viewImage; }
    // The span views `_previewImages` without copying and is empty when there are no previews;
    // changing that vector's size can leave it dangling.
    std::span<const Engine::Ref<Engine::Sprite>> Previews() const override {
        return _previewImages;
    }
    StatusEnum Status() const override { return _status; }
    AvailabilityEnum Availability() const override { return _availability; }
    const std::string& BundleUrl() const override { return _bundleUrl.Name(); }
    // Returns a new vector on each call, but its raw pointers carry no ownership, so callers must
    // not delete them.
    std::vector<const ILanguage*> SupportedLanguages() const override;

    static constexpr Engine::StoredName<PlatformPositionDescription> STORED_NAME{
        "PlatformBase.PlatformPositionDescription"};
    static void Describe(Engine::TypeBuilder<PlatformPositionDescription>& t);

private:
    std::int32_t _id = 0;
    std::int32_t _version = 0;
    Quelmar::LocalizationTagDefinition _name;
    Engine::Ref<Engine::Sprite> _viewImage;
    std::vector<Engine::Ref<Engine::Sprite>> _previewImages;
    // Unless set otherwise, a position reads as New and Free.
    StatusEnum _status = StatusEnum::New;
    AvailabilityEnum _availability = AvailabilityEnum::Free;
    std::vector<SupportedLanguageData> _supportedLanguages;
    Quelmar::Components::ContentBundleDefinition _bundleUrl;
    bool _isInternal = false;
};

} // namespace PlatformBase
