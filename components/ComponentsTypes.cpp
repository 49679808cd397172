/*
 * Fills the type registry for the whole components library by calling the registration function of
 * each part in turn. The order matters: shared helpers, variables, abstractions and common
 * definitions go in before the component groups that build on them. All calls write to the same
 * registry, and nothing is returned or kept here.
 */
#include "components/ComponentsTypes.h"

#include "app/Core/Utils/UtilsTypes.h"
#include "components/BaseComponents/Abstraction/AbstractionTypes.h"
#include "components/BaseComponents/CommonDefinition/CommonDefinitionTypes.h"
#include "components/BaseComponents/Debug/DebugTypes.h"
#include "components/BaseComponents/Hooks/HooksTypes.h"
#include "components/BaseComponents/Logic/LogicTypes.h"
#include "components/BaseComponents/Operators/OperatorsTypes.h"
#include "components/BaseComponents/Variables/VariablesTypes.h"
#include "components/CommonPack/Branching/Switch/SwitchInt.h"
#include "components/CommonPack/EngineSubsystem/Animator/AnimatorTypes.h"
#include "components/CommonPack/EngineSubsystem/SceneObject/SceneObjectActive.h"
#include "components/CommonPack/Input/Classic/ClassicInputTypes.h"
#include "components/CommonPack/Input/EventSystem/EventSystemInputTypes.h"
#include "components/CommonPack/Physics/2D/Physics2DTypes.h"
#include "components/CommonPack/Timers/TimersTypes.h"
#include "components/CommonPack/Tweens/TweenVisible.h"
#include "components/CommonPack/Tweens/TweensTypes.h"
#include "components/LocalizationPack/Engine/LocalizationTypes.h"
#include "components/LocalizationPack/LocalizationComponentsTypes.h"
#include "components/SoundPack/Engine/SoundEngineTypes.h"
#include "components/SoundPack/SoundComponentsTypes.h"

namespace Quelmar {

void RegisterComponentsTypes(Engine::TypeRegistry& registry) {
    // The generic helpers of app/Core/Utils sit below the component library.
    RegisterUtilsTypes(registry);
    // Each folder of the library adds its Register...Types call here as it lands.
    RegisterSoundEngineTypes(registry);
    RegisterLocalizationTypes(registry);
    Components::RegisterVariablesTypes(registry);
    // This and the common definitions must stay ahead of the tweens, whose registration expects
    // both. The generic tween bases, for example, name `TimerAbstract` as their parent.
    Components::RegisterAbstractionTypes(registry);
    Components::RegisterCommonDefinitionTypes(registry);
    Components::RegisterLogicTypes(registry);
    Components::RegisterHooksTypes(registry);
    Components::RegisterDebugTypes(registry);
    Components::RegisterTimersTypes(registry);
    Components::RegisterSwitchTypes(registry);
    // Some transform bases are shared between packs, and the tweens add them just when they are
    // absent. Moving this call can therefore change which pack supplies them.
    Components::RegisterTweensTypes(registry);
    // A separate call because `RegisterTweensTypes` does not cover `TweenVisible`. It too derives
    // from `TimerAbstract`, so it belongs after the abstractions.
    Components::RegisterTweenVisibleTypes(registry);
    Components::RegisterOperatorsTypes(registry);
    Components::RegisterPhysics2DTypes(registry);
    Components::RegisterSceneObjectTypes(registry);
    Components::RegisterAnimatorTypes(registry);
    Components::RegisterSoundComponentsTypes(registry);
    Components::RegisterLocalizationComponentsTypes(registry);
    Components::RegisterClassicInputTypes(registry);
    Components::RegisterEventSystemInputTypes(registry);
}

} // namespace Quelmar
