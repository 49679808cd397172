#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/BaseComponents/CommonDefinition/SoundAnimationDefinition.h"
#include "components/CommonPack/EngineSubsystem/Animator/AnimationEventHelper.h"
#include "engine/animation/Animator.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/IDisposable.h"

#include <string>
#include <vector>

namespace Quelmar::Components {

/// Plays sounds of the sound engine when frames of the animator's clips pass
/// ("Quelmar.Components.SoundAnimationsComponent"). The start hook adds one animation event per
/// element of `_soundAnimations` to its clip, tagged with this component's GUID and the
/// element's index, and registers with the object's `AnimationEventHelper` until disposal.
class SoundAnimationsComponent : public QuelObjectAbstract<Engine::Animator>, public IDisposable {
public:
    static constexpr const char* _FUNCTION_NAME = "AnimationEventHandler";
    static constexpr const char* _EVENT_STR = "{0};{1}";

    SoundAnimationsComponent();

    void Dispose() override;

    /// The start hook.
    void OnStartHook();

    static constexpr Engine::StoredName<SoundAnimationsComponent> STORED_NAME{
        "Quelmar.Components.SoundAnimationsComponent"};
    static void Describe(Engine::TypeBuilder<SoundAnimationsComponent>& t);

private:
    void AnimationEventHandler(const std::string& stringParameter);

    std::vector<SoundAnimationDefinition> _soundAnimations;
    std::string _eventHandlerGuid;
    Engine::Ref<AnimationEventHelper> _animationEventHelper;
};

} // namespace Quelmar::Components
