#include "components/ComponentsTypes.h"

#include "app/Core/Utils/UtilsTypes.h"
#include "components/Localization Pack/Engine/LocalizationTypes.h"
#include "components/Sound Pack/Engine/SoundEngineTypes.h"

namespace Quelmar {

void RegisterComponentsTypes(Engine::TypeRegistry& registry) {
    // The generic helpers of app/Core/Utils sit below the component library.
    RegisterUtilsTypes(registry);
    // Each folder of the library adds its Register...Types call here as it lands.
    RegisterSoundEngineTypes(registry);
    RegisterLocalizationTypes(registry);
}

} // namespace Quelmar
