#pragma once

#include "app/Core/Utils/SoundDefinition.h"
#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "components/LocalizationPack/Engine/LocalizedText.h"
#include "engine/reflect/StoredName.h"

#include <string>

namespace Engine {
class Font;
class Sprite;
class Value;
} // namespace Engine

namespace GameApp::GUI {

class LoadingScreenModel;

/// The presenter of the loading screen ("GameApp.GUI.LoadingScreenPresenter"): turns the model's
/// progress and the localization controller's resources into what the view shows, and plays the
/// hero's laugh. Its construction hook subscribes `OnLanguageChanged`, which on the first
/// language change asks the view for `PREPARE_STATE` (logos and prepare text) and releases
/// itself. `LocalizationSubscribe` (start hook) keeps every resource of `_progressTag` in
/// `_donwloadPresent` and lets the view apply its font.
///
/// Getters read the localization controller's resources in the current language. Main thread
/// only.
class LoadingScreenPresenter : public MVPPresenterComponent {
public:
    LoadingScreenPresenter();
    ~LoadingScreenPresenter() override;

    /// The base hook, then the `LanguageChanged` subscription.
    void Constructor() override;
    /// The base disposal (the label's localization handler), then the `LanguageChanged`
    /// subscription when no language came.
    void Dispose() override;
    /// Subscribes the progress label's resource handler to `_progressTag`.
    void LocalizationSubscribe() override;
    /// Releases it.
    void LocalizationUnsubscribe() override;

    /// Plays `_ruboLaughSound` on its channel, default mode, no delay.
    void RuboLaughEvent();

    /// The (text, font) of `_coreSystemPrepareInfoTag`.
    Quelmar::LocalizedText GetPrepareStatusPresent() const;
    /// The (text, font) of the model's current info tag; (none, none) while it has none.
    Quelmar::LocalizedText GetDownloadingStatusPresent() const;
    /// The pictures of the two logo tags; null when the resource is not a picture.
    Engine::Sprite* GetZTLogoPresent() const;
    Engine::Sprite* GetGameLogoPresent() const;
    /// The model's progress, 0..1 (0 without a model).
    float GetDownloadingProgressValue() const;
    /// The progress label: the text of `_donwloadPresent` formatted with the percentage as {0}
    /// (progress × 100 rounded half to even). A text that does not format is logged and shown
    /// as it is.
    std::string GetDownloadingProgressPresent() const;
    /// The label's font from `_donwloadPresent`; null when the language gives none.
    Engine::Font* GetDownloadPresent() const;
    /// The tag of the alert shown when required permissions were refused.
    const std::string& GetRequiredPermissionDeniedPresent() const {
        return _requiredPermissionDenied.Tag;
    }

    /// The percentage the label shows for `progress`: clamped to 0..1 (NaN as 0), times 100,
    /// rounded half to even.
    static int ProgressPercent(float progress);

    static constexpr Engine::StoredName<LoadingScreenPresenter> STORED_NAME{
        "GameApp.GUI.LoadingScreenPresenter"};
    static void Describe(Engine::TypeBuilder<LoadingScreenPresenter>& t);

private:
    void OnLanguageChanged(const Quelmar::LocalizationController::LanguageChanged& message);
    void OnProgressTagChanged(const Engine::Value& resource);
    void ReleaseLanguageChanged();
    LoadingScreenModel* LoadingModel() const;
    static Quelmar::LocalizedText TextOf(const std::string& tag);
    static Engine::Sprite* SpriteOf(const std::string& tag);

    Quelmar::LocalizationTagDefinition _coreSystemPrepareInfoTag;
    Quelmar::LocalizationTagDefinition _progressTag;
    Quelmar::LocalizationTagDefinition _ztLogoTag;
    Quelmar::LocalizationTagDefinition _gameLogoTag;
    Quelmar::LocalizationTagDefinition _requiredPermissionDenied;
    Quelmar::SoundDefinition _ruboLaughSound;

    Quelmar::LocalizedText _donwloadPresent;
    bool _languageSubscribed = false;
};

} // namespace GameApp::GUI
