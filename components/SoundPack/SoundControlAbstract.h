#pragma once

#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Base of the components that play, stop and pause one sound or sound group
/// ("Quelmar.Components.SoundControlAbstract"). `Play` starts the sound and `Complete` follows
/// when the sound engine reports its end (never for a looping sound, a play the channel mode
/// refused, or one stopped or paused first); `Stop` and `Pause` act and then execute `Complete`
/// at once. Disposal withdraws the pending end, so a torn-down component is never called back.
class SoundControlAbstract : public LogicComponent, public IDisposable {
public:
    INPUT_POINT<> Play;
    INPUT_POINT<> Stop;
    INPUT_POINT<> Pause;
    OUTPUT_POINT<> Complete;
    /// The volume set right after the play starts, 0 to 1.
    float StartVolume = 1.0f;
    /// Seconds before the sound starts.
    float Delay = 0.0f;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<SoundControlAbstract> STORED_NAME{
        "Quelmar.Components.SoundControlAbstract"};
    static void Describe(Engine::TypeBuilder<SoundControlAbstract>& t);

protected:
    SoundControlAbstract() = default;

    virtual void PlaySound() = 0;
    virtual void StopSound() = 0;
    virtual void PauseSound() = 0;

    /// The current sound engine (null without a logic controller); remembered so that disposal
    /// reaches the engine the plays went to without making one.
    SoundEngine* soundEngine();
    /// What a play passes as its feedback: executes `Complete`.
    SoundEngine::Feedback CompleteFeedback() { return {this, &SoundControlAbstract::SoundEnded}; }

private:
    void PlayHandler();
    void StopHandler();
    void PauseHandler();
    void SoundEnded();

    Engine::Ref<SoundEngine> _soundEngine;
};

} // namespace Quelmar::Components
