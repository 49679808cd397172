/*
 * Passes the helper's own scene object, wrapped as a camera reference, to a GUI message on each
 * enable.
 */
#include "app/Core/Helpers/ScreenSpaceCameraHelper.h"

#include "app/Core/Messages/GUIMessages.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/Value.h"

#include <array>

namespace Quelmar {

void ScreenSpaceCameraHelper::OnEnable() {
    // The message takes its arguments as an array of generic values, here with a single element.
    const std::array<Engine::Value, 1> arguments{
        Engine::Value::From(::GameApp::Messages::CameraRef(&GetSceneObject()))};
    ::GameApp::Messages::GUI::SetScreenSpaceCamera::Call(arguments);
}

void ScreenSpaceCameraHelper::Describe(Engine::TypeBuilder<ScreenSpaceCameraHelper>&) {}

} // namespace Quelmar
