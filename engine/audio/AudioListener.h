#pragma once

namespace Engine {

/// What the player hears as a whole: the global volume and pause of the current audio system.
/// There is no positional sound, so the listener is not a component; these are static, as the
/// engine's own listener settings are.
class AudioListener {
public:
    AudioListener() = delete;

    /// Gain applied to every source, in [0, 1]; see `AudioSystem::SetListenerVolume`.
    static float GetVolume();
    static void SetVolume(float volume);
    /// Pauses every source of the current system; see `AudioSystem::SetListenerPaused`.
    static bool GetPause();
    static void SetPause(bool paused);
};

} // namespace Engine
