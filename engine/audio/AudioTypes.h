#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the audio components scene files name: "Engine.AudioSource".
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace Engine
