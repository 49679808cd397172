/*
 * Supplies the loading screen's view with localized text, pictures, fonts and the progress
 * percentage. Most getters look their resource up in the localization controller or the model at
 * each call; the progress label works by push instead, its text and font being kept from the last
 * valid resource the tag handler received. Two subscriptions with separate lifetimes drive the
 * view: a one-shot language listener on the global bus and the handler of the progress tag. When
 * the controller, the model or the bus is absent, the code yields empty values or skips the step.
 */
#include "game/GUI/Screens/LoadingScreen/LoadingScreenPresenter.h"

#include "app/Core/Utils/LocalizedFormat.h"
#include "app/CoreComponents/GUI/MVPCore/MVPViewComponent.h"
#include "components/SoundPack/Engine/SoundChannelMode.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/Value.h"
#include "engine/ui/UnitFraction.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenModel.h"
#include "runtime/Events/GlobalEvent.h"

#include <cmath>

namespace GameApp::GUI {

using Quelmar::LocalizationController;
using Quelmar::LocalizedText;

LoadingScreenPresenter::LoadingScreenPresenter() {
    // The two logo tags resolve to pictures, which is what SpriteOf expects; the text tags keep
    // the resource type their definition starts with.
    _ztLogoTag.ResourceType = Quelmar::LocalizationResourceType::Image;
    _gameLogoTag.ResourceType = Quelmar::LocalizationResourceType::Image;
}

LoadingScreenPresenter::~LoadingScreenPresenter() = default;

void LoadingScreenPresenter::Constructor() {
    MVPPresenterComponent::Constructor();
    if (Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance()) {
        bus->Subscribe<LocalizationController::LanguageChanged>(
            {this, &LoadingScreenPresenter::OnLanguageChanged});
        // Set only when a bus was there to subscribe to, so ReleaseLanguageChanged has nothing to
        // undo otherwise.
        _languageSubscribed = true;
    }
}

void LoadingScreenPresenter::Dispose() {
    MVPPresenterComponent::Dispose();
    ReleaseLanguageChanged();
}

void LoadingScreenPresenter::LocalizationSubscribe() {
    _progressTag.Subscribe({this, &LoadingScreenPresenter::OnProgressTagChanged});
}

void LoadingScreenPresenter::LocalizationUnsubscribe() {
    _progressTag.Unsubscribe();
}

void LoadingScreenPresenter::RuboLaughEvent() {
    if (Quelmar::SoundEngine* engine = Quelmar::SoundEngine::Instance()) {
        engine->PlaySoundSingle(_ruboLaughSound.Name, _ruboLaughSound.Channel,
                                Quelmar::SoundChannelMode::Default, 0.0f);
    }
}

LocalizedText LoadingScreenPresenter::GetPrepareStatusPresent() const {
    return TextOf(_coreSystemPrepareInfoTag.Tag);
}

LocalizedText LoadingScreenPresenter::GetDownloadingStatusPresent() const {
    LoadingScreenModel* loading = LoadingModel();
    // An empty tag is not looked up at all, so the view receives an empty pair until the model
    // names an info tag.
    if (loading == nullptr || loading->CurrentInfoTag().empty()) {
        return {};
    }
    return TextOf(loading->CurrentInfoTag());
}

Engine::Sprite* LoadingScreenPresenter::GetZTLogoPresent() const {
    return SpriteOf(_ztLogoTag.Tag);
}

Engine::Sprite* LoadingScreenPresenter::GetGameLogoPresent() const {
    return SpriteOf(_gameLogoTag.Tag);
}

float LoadingScreenPresenter::GetDownloadingProgressValue() const {
    LoadingScreenModel* loading = LoadingModel();
    return loading != nullptr ? loading->CurrentProgress() : 0.0f;
}

std::string LoadingScreenPresenter::GetDownloadingProgressPresent() const {
    // The label goes through the clamp in ProgressPercent while the view's bar takes the model's
    // value as it is: a progress of 1.2 still prints as 100.
    return Quelmar::Utils::LocalizedFormat::Fmt(_donwloadPresent.Text,
                                                ProgressPercent(GetDownloadingProgressValue()));
}

Engine::Font* LoadingScreenPresenter::GetDownloadPresent() const {
    return dynamic_cast<Engine::Font*>(_donwloadPresent.Font.Get());
}

int LoadingScreenPresenter::ProgressPercent(float progress) {
    const float percent = Engine::UnitFraction::Clamped(progress).value * 100.0f;
    const float below = std::floor(percent);
    // After the clamp, percent lies in 0..100, where a float holds halves exactly, so the equality
    // test is reliable. 0.125 gives 12.5 and, 12 being even, returns 12; 0.375 gives 37.5 and, 37
    // being odd, returns 38; 0.126 is no half and rounds to 13.
    if (percent - below == 0.5f) {
        // A half goes to the even neighbour (std::round would take it away from zero).
        return static_cast<int>(std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f);
    }
    return static_cast<int>(std::round(percent));
}

void LoadingScreenPresenter::OnLanguageChanged(const LocalizationController::LanguageChanged&) {
    // Released first, so the handler serves one language change, whether or not a view is bound at
    // that moment.
    ReleaseLanguageChanged();
    if (MVPViewComponent* bound = view()) {
        bound->UpdateView(PREPARE_STATE);
    }
}

void LoadingScreenPresenter::OnProgressTagChanged(const Engine::Value& resource) {
    // An undeclared tag pushes no text pair: the label keeps what it had.
    if (!resource.Is<LocalizedText>()) {
        return;
    }
    _donwloadPresent = resource.As<LocalizedText>();
    // The pair has to be stored before this call, because the view's UpdateView() reads the font
    // back through GetDownloadPresent. The new text shows with the next DOWNLOADING_STATE update,
    // which formats it with the current percentage.
    UpdatePresent();
}

void LoadingScreenPresenter::ReleaseLanguageChanged() {
    if (!_languageSubscribed) {
        return;
    }
    // The flag drops before the bus lookup, so a call from the language handler followed by one
    // from Dispose unsubscribes once.
    _languageSubscribed = false;
    if (Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance()) {
        // The object and method pair must match the one given in Constructor, as it identifies the
        // subscription to remove.
        bus->Unsubscribe<LocalizationController::LanguageChanged>(
            {this, &LoadingScreenPresenter::OnLanguageChanged});
    }
}

LoadingScreenModel* LoadingScreenPresenter::LoadingModel() const {
    // A model of another class counts as no model: the cast gives null and the getters fall back
    // to empty text or 0.
    return dynamic_cast<LoadingScreenModel*>(model());
}

LocalizedText LoadingScreenPresenter::TextOf(const std::string& tag) {
    LocalizationController* controller = LocalizationController::Instance();
    if (controller == nullptr) {
        return {};
    }
    const Engine::Value resource = controller->GetResourceByTag(tag);
    // The kind is tested before As, so a tag that resolves to something other than text becomes an
    // empty pair.
    return resource.Is<LocalizedText>() ? resource.As<LocalizedText>() : LocalizedText{};
}

Engine::Sprite* LoadingScreenPresenter::SpriteOf(const std::string& tag) {
    LocalizationController* controller = LocalizationController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    // The cast turns a missing object or one of another class into null, and the view passes that
    // null on to SetSprite.
    return dynamic_cast<Engine::Sprite*>(controller->GetResourceByTag(tag).ObjectPointer());
}

void LoadingScreenPresenter::Describe(Engine::TypeBuilder<LoadingScreenPresenter>& t) {
    using Engine::MemberAccess;
    t.Base<MVPPresenterComponent>();
    // The quoted strings, not the C++ identifiers, are the registered field names, so renaming a
    // member must leave its string alone. _donwloadPresent and _languageSubscribed are not listed
    // because the subscriptions fill them at run time.
    t.Field("_coreSystemPrepareInfoTag", &LoadingScreenPresenter::_coreSystemPrepareInfoTag,
            MemberAccess::Private)
        .Serialize();
    t.Field("_progressTag", &LoadingScreenPresenter::_progressTag, MemberAccess::Private)
        .Serialize();
    t.Field("_ztLogoTag", &LoadingScreenPresenter::_ztLogoTag, MemberAccess::Private).Serialize();
    t.Field("_gameLogoTag", &LoadingScreenPresenter::_gameLogoTag, MemberAccess::Private)
        .Serialize();
    t.Field("_requiredPermissionDenied", &LoadingScreenPresenter::_requiredPermissionDenied,
            MemberAccess::Private)
        .Serialize();
    t.Field("_ruboLaughSound", &LoadingScreenPresenter::_ruboLaughSound, MemberAccess::Private)
        .Serialize();
}

} // namespace GameApp::GUI
