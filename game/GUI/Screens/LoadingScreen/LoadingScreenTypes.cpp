/*
 * Enters the loading screen's model, presenter and view into the type registry under the game
 * library's name.
 */
#include "game/GUI/Screens/LoadingScreen/LoadingScreenTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenModel.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenPresenter.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenView.h"
#include "runtime/Utility/LibraryNames.h"

namespace GameApp::GUI {

void RegisterLoadingScreenTypes(Engine::TypeRegistry& registry) {
    // Register takes the class as a template argument, and each of these classes brings its own
    // STORED_NAME and Describe; a new class of this screen needs its own line here.
    registry.Register<LoadingScreenModel>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<LoadingScreenPresenter>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<LoadingScreenView>(Quelmar::GAME_LIBRARY_STR);
}

} // namespace GameApp::GUI
