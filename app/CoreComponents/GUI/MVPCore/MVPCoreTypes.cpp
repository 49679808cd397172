/*
 * Adds the base classes of the screens to the given registry, all under the same library name.
 * Each class brings its own stored name and description, so only the library is passed here.
 */
#include "app/CoreComponents/GUI/MVPCore/MVPCoreTypes.h"

#include "app/CoreComponents/GUI/MVPCore/MVPModelComponent.h"
#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"
#include "app/CoreComponents/GUI/MVPCore/MVPViewComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace GameApp::GUI {

void RegisterMVPCoreTypes(Engine::TypeRegistry& registry) {
    registry.Register<MVPModelComponent>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<MVPPresenterComponent>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<MVPViewComponent>(Quelmar::GAME_LIBRARY_STR);
}

} // namespace GameApp::GUI
