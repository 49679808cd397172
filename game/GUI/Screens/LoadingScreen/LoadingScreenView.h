#pragma once

#include "app/CoreComponents/GUI/MVPCore/MVPViewComponent.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/IDisposable.h"
#include "runtime/Utility/QuelObject.h"

#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Font;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace GameApp::Messages::GUI {
class ShowLoadingScreen;
}

namespace GameApp::GUI {

class LoadingScreenPresenter;

/// The view of the loading screen ("GameApp.GUI.LoadingScreenView"). `GUI.ShowLoadingScreen`
/// plays the opening sequence in three stages (the maker's logo, the hero with his laugh, the
/// loading stage) and then runs the message's completion; with t = `openViewTime` it lasts
/// 7 × t: fade in the window (t), hold (t), logo out (t), hero in (t), laugh, hold (t), hero out
/// (t), loading stage in (t). `PREPARE_STATE` fills the logos and the status line,
/// `DOWNLOADING_STATE` the status line and the progress indicator, `COMPLETE_STATE` closes; every
/// other state does nothing here.
///
/// The sequence is a routine on the logic host like the base fades: it stops when the window's
/// container is gone, and destroying the view stops it. Missing stage groups or widgets are
/// skipped. The show handler is subscribed in the construction hook and released at disposal.
/// Main thread only.
class LoadingScreenView : public MVPViewComponent, public Quelmar::IDisposable {
public:
    LoadingScreenView();
    ~LoadingScreenView() override;

    /// The base hook, then the show handler's subscription.
    void Constructor() override;
    /// Releases the show handler.
    void Dispose() override;
    /// Resolves the status text, the indicator object, and the first image and the first text
    /// below the indicator (inactive ones included).
    void PrepareViewWidgets() override;
    /// The opening sequence (see the class), whether or not the view is visible already; runs
    /// `complete` at its end.
    void OpenView(Action complete = {}) override;
    /// Hides the status line and the indicator, then the base close.
    void CloseView(Action complete = {}) override;
    /// Applies the progress label's font when the language gives one.
    void UpdateView() override;
    /// States 2 (prepare), 3 (downloading) and 4 (complete); the others do nothing.
    void UpdateView(int state) override;

    /// Sets the status line's text, and its font when `font` is given.
    void UpdateProcessInfo(const std::string& text, Engine::Font* font);
    /// Hides the status line's object and the indicator.
    void HideAllIndicators();

    static constexpr Engine::StoredName<LoadingScreenView> STORED_NAME{
        "GameApp.GUI.LoadingScreenView"};
    static void Describe(Engine::TypeBuilder<LoadingScreenView>& t);

protected:
    /// Stops the running sequence, then the base fades.
    void OnDestroy() override;

private:
    // Stored references (scene object table ids); a reference may name a scene object or one of
    // its components.
    /// The progress indicator: a scene object holding the fill-bar image and the label.
    Quelmar::QuelObject _dowloadingProgress;
    /// The status line's text.
    Quelmar::QuelObject _currentProcessInfoText;
    /// The images of the maker's and the game's logos.
    Quelmar::QuelObject _ztLogoImage;
    Quelmar::QuelObject _gameLogoImage;
    /// The canvas groups of the three stages.
    Quelmar::QuelObject _ztStateCanvasGroup;
    Quelmar::QuelObject _ruboStateCanvasGroup;
    Quelmar::QuelObject _loadingStateCanvasGroup;

    void OnShowLoadingScreen(const Messages::GUI::ShowLoadingScreen& message);
    void StartStages(Action complete);
    Engine::Routine StagesRoutine(Action complete);
    LoadingScreenPresenter* LoadingPresenter() const;
    static void SetStageAlpha(const Quelmar::QuelObject& stage, float alpha);

    Engine::Ref<Engine::Text> _processInfoText;
    Engine::Ref<Engine::SceneObject> _progressObject;
    Engine::Ref<Engine::Image> _progressImage;
    Engine::Ref<Engine::Text> _progressText;
    std::vector<Engine::RoutineHandle> _sequences;
    bool _showSubscribed = false;
};

} // namespace GameApp::GUI
