#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the user-interface components ("Engine.Canvas", "Engine.Image", ...), their enums
/// and value records, and "Engine.Transform", so scene files and templates can name them with
/// their fields. "Engine.EventTriggerType" is registered here unless another folder did it first.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace Engine
