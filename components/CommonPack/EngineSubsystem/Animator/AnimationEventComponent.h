#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/BaseComponents/CommonDefinition/AnimationEventDefinition.h"
#include "components/CommonPack/EngineSubsystem/Animator/AnimationEventHelper.h"
#include "engine/animation/Animator.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

#include <map>
#include <string>

namespace Quelmar::Components {

/// Turns frames of a clip of the animator named by `EngineObject` into outputs
/// ("Quelmar.Components.AnimationEventComponent"): one output per `Event.FrameEvents` entry,
/// named by the entry. The start hook adds one animation event per entry to clip
/// `Event.ClipIndex` of the animator's controller, tagged with this component's GUID, and (with
/// `SubscribeAtStart`) registers with the object's `AnimationEventHelper`. `Stop` and `Resume`
/// unregister and register again; disposal unregisters for good.
class AnimationEventComponent : public QuelObjectAbstract<Engine::Animator>,
                                public IOutputPointParse,
                                public IDisposable {
public:
    INPUT_POINT<> Stop;
    INPUT_POINT<> Resume;
    bool SubscribeAtStart = true;
    AnimationEventDefinition Event;

    AnimationEventComponent();

    void Constructor() override;
    /// Made at the first call, one per entry (the first of equal names wins); kept after.
    OutputPointMap GetOutputPoints() override;
    void Dispose() override;

    /// The start hook.
    void OnStartHook();

    static constexpr Engine::StoredName<AnimationEventComponent> STORED_NAME{
        "Quelmar.Components.AnimationEventComponent"};
    static void Describe(Engine::TypeBuilder<AnimationEventComponent>& t);

private:
    void AnimationEventHandler(const std::string& stringParameter);
    AnimationEventHelper::Handler OwnHandler() {
        return {this, &AnimationEventComponent::AnimationEventHandler};
    }

    std::map<std::string, OUTPUT_POINT<>, std::less<>> _outputPoints;
    bool _outputPointsMade = false;
    std::string _eventHandlerGuid;
    Engine::Ref<AnimationEventHelper> _animationEventHelper;
};

} // namespace Quelmar::Components
