#include "components/ComponentsTypes.h"

#include "app/Core/Utils/UtilsTypes.h"
#include "components/Base Components/Abstraction/AbstractionTypes.h"
#include "components/Base Components/Common Definition/CommonDefinitionTypes.h"
#include "components/Base Components/Debug/DebugTypes.h"
#include "components/Base Components/Hooks/HooksTypes.h"
#include "components/Base Components/Logic/LogicTypes.h"
#include "components/Base Components/Operators/OperatorsTypes.h"
#include "components/Base Components/Variables/VariablesTypes.h"
#include "components/Common Pack/Branching/Switch/SwitchInt.h"
#include "components/Common Pack/Engine Subsystem/Animator/AnimatorTypes.h"
#include "components/Common Pack/Engine Subsystem/SceneObject/SceneObjectActive.h"
#include "components/Common Pack/Input/Classic/ClassicInputTypes.h"
#include "components/Common Pack/Input/EventSystem/EventSystemInputTypes.h"
#include "components/Common Pack/Physics/2D/Physics2DTypes.h"
#include "components/Common Pack/Timers/TimersTypes.h"
#include "components/Common Pack/Tweens/TweenVisible.h"
#include "components/Common Pack/Tweens/TweensTypes.h"
#include "components/Localization Pack/Engine/LocalizationTypes.h"
#include "components/Localization Pack/LocalizationComponentsTypes.h"
#include "components/Sound Pack/Engine/SoundEngineTypes.h"
#include "components/Sound Pack/SoundComponentsTypes.h"

namespace Quelmar {

void RegisterComponentsTypes(Engine::TypeRegistry& registry) {
    // The generic helpers of app/Core/Utils sit below the component library.
    RegisterUtilsTypes(registry);
    // Each folder of the library adds its Register...Types call here as it lands.
    RegisterSoundEngineTypes(registry);
    RegisterLocalizationTypes(registry);
    Components::RegisterVariablesTypes(registry);
    Components::RegisterAbstractionTypes(registry);
    Components::RegisterCommonDefinitionTypes(registry);
    Components::RegisterLogicTypes(registry);
    Components::RegisterHooksTypes(registry);
    Components::RegisterDebugTypes(registry);
    Components::RegisterTimersTypes(registry);
    Components::RegisterSwitchTypes(registry);
    Components::RegisterTweensTypes(registry);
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
