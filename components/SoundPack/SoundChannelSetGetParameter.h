#pragma once

#include "components/BaseComponents/Abstraction/HideSetGetFlags.h"
#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/audio/AudioMixer.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <string>

namespace Quelmar::Components {

/// Sets and reads the exposed parameter `Parameter` of the audio mixer that `EngineObject`
/// references ("Quelmar.Components.SoundChannelSetGetParameter"). `SetExternal` sets the value it
/// carries, `SetInternal` the stored `Value`; `CompleteSet` follows only when the mixer accepted
/// it. `Get` executes `ReturnValue` with the parameter's value when the mixer exposes it. A
/// missing mixer logs the engine-object warning and executes nothing. `HideFlag` chooses the
/// pins as for `SetGetAbstract`.
class SoundChannelSetGetParameter : public QuelObjectAbstract<Engine::AudioMixer>,
                                    public IInputPointParse,
                                    public IOutputPointParse {
public:
    INPUT_POINT<float> SetExternal;
    INPUT_POINT<> SetInternal;
    INPUT_POINT<> Get;
    OUTPUT_POINT<> CompleteSet;
    OUTPUT_POINT<float> ReturnValue;
    HideSetGetFlags HideFlag = HideSetGetFlags::None;
    std::string Parameter;
    /// What `SetInternal` sets.
    float Value = 0.0f;

    void Constructor() override;
    InputPointMap GetInputPoints() override;
    OutputPointMap GetOutputPoints() override;

    static constexpr Engine::StoredName<SoundChannelSetGetParameter> STORED_NAME{
        "Quelmar.Components.SoundChannelSetGetParameter"};
    static void Describe(Engine::TypeBuilder<SoundChannelSetGetParameter>& t);

private:
    void SetExternalHandler(float value);
    void SetInternalHandler();
    void SetValue(float value);
    void GetHandler();
};

} // namespace Quelmar::Components
