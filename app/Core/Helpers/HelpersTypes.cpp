#include "app/Core/Helpers/HelpersTypes.h"

#include "app/Core/Helpers/AutoSizeTextContainer.h"
#include "app/Core/Helpers/FontByLanguageHelper.h"
#include "app/Core/Helpers/PositionSetupByResolution.h"
#include "app/Core/Helpers/ScaleSetupByResolution.h"
#include "app/Core/Helpers/SceneObjectData.h"
#include "app/Core/Helpers/ScreenSpaceCameraHelper.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace Quelmar {

void RegisterHelpersTypes(Engine::TypeRegistry& registry) {
    constexpr const char* LIBRARY = "Game";
    registry.Register<PositionSetupByResolution::AspectData>(
        LIBRARY, "Quelmar.PositionSetupByResolution+AspectData");
    registry.Register<PositionSetupByResolution>(LIBRARY, "Quelmar.PositionSetupByResolution");
    registry.Register<PositionSetupByResolutionCustom>(LIBRARY,
                                                       "Quelmar.PositionSetupByResolutionCustom");
    registry.Register<ScaleSetupByResolution::AspectData>(
        LIBRARY, "Quelmar.ScaleSetupByResolution+AspectData");
    registry.Register<ScaleSetupByResolution>(LIBRARY, "Quelmar.ScaleSetupByResolution");
    registry.Register<FontByLanguageHelper::Data>(LIBRARY, "Quelmar.FontByLanguageHelper+Data");
    registry.Register<FontByLanguageHelper>(LIBRARY, "Quelmar.FontByLanguageHelper");
    registry.Register<AutoSizeTextContainer>(LIBRARY, "Quelmar.AutoSizeTextContainer");
    registry.Register<ScreenSpaceCameraHelper>(LIBRARY, "Quelmar.ScreenSpaceCameraHelper");

    using Data = SceneObjectData;
    registry.Register<Data>(LIBRARY, "Quelmar.SceneObjectData");
    registry.Register<Data::EncapsulateRawImage>(LIBRARY,
                                                 "Quelmar.SceneObjectData+EncapsulateRawImage");
    registry.Register<Data::EncapsulateImage>(LIBRARY, "Quelmar.SceneObjectData+EncapsulateImage");
    registry.Register<Data::EncapsulateText>(LIBRARY, "Quelmar.SceneObjectData+EncapsulateText");
    registry.Register<Data::EncapsulateTextMesh>(LIBRARY,
                                                 "Quelmar.SceneObjectData+EncapsulateTextMesh");
    registry.Register<Data::EncapsulateButton>(LIBRARY,
                                               "Quelmar.SceneObjectData+EncapsulateButton");
    registry.Register<Data::EncapsulateToggle>(LIBRARY,
                                               "Quelmar.SceneObjectData+EncapsulateToggle");
    registry.Register<Data::EncapsulateSlider>(LIBRARY,
                                               "Quelmar.SceneObjectData+EncapsulateSlider");
    registry.Register<Data::EncapsulateSceneObject>(
        LIBRARY, "Quelmar.SceneObjectData+EncapsulateSceneObject");
    registry.Register<Data::EncapsulateTransform>(LIBRARY,
                                                  "Quelmar.SceneObjectData+EncapsulateTransform");
    registry.Register<Data::EncapsulateRectTransform>(
        LIBRARY, "Quelmar.SceneObjectData+EncapsulateRectTransform");
    registry.Register<Data::EncapsulateSpriteRenderer>(
        LIBRARY, "Quelmar.SceneObjectData+EncapsulateSpriteRenderer");
    registry.Register<Data::EncapsulateMeshRenderer>(
        LIBRARY, "Quelmar.SceneObjectData+EncapsulateMeshRenderer");
    registry.Register<Data::EncapsulateCanvasGroup>(
        LIBRARY, "Quelmar.SceneObjectData+EncapsulateCanvasGroup");
    registry.Register<Data::EncapsulateSoundDefinition>(
        LIBRARY, "Quelmar.SceneObjectData+EncapsulateSoundDefinition");
}

} // namespace Quelmar
