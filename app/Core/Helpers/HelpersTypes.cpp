/*
 * Describes the widget record base and its wrappers, and enters these and the other helpers into
 * the type registry. The wrappers share one template that describes their single stored field, and
 * a macro gives each of them its own Describe that calls it. A new wrapper needs a declaration in
 * the header, a macro line and a registration here.
 */
#include "app/Core/Helpers/HelpersTypes.h"

#include "app/Core/Helpers/AutoSizeTextContainer.h"
#include "app/Core/Helpers/FontByLanguageHelper.h"
#include "app/Core/Helpers/PositionSetupByResolution.h"
#include "app/Core/Helpers/ScaleSetupByResolution.h"
#include "app/Core/Helpers/SceneObjectData.h"
#include "app/Core/Helpers/ScreenSpaceCameraHelper.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

// The base has no stored fields of its own; the wrappers are fields of the records that derive
// from it.
void SceneObjectData::Describe(Engine::TypeBuilder<SceneObjectData>&) {}

// The template body can stay in this .cpp because the Describe functions that instantiate it are
// defined below; a call from another source file would find no definition to instantiate.
template <class T>
template <class Self>
void SceneObjectData::Encapsulate<T>::DescribeValue(Engine::TypeBuilder<Self>& t) {
    // The member pointer is taken inside the class that declares the protected field, then
    // converts implicitly from a member of the base to a member of Self, the type the builder
    // describes.
    Field Self::*value = &Encapsulate::_value;
    t.Field("_value", value, Engine::MemberAccess::Private).Serialize();
}

// Self is deduced from the builder's type, so each expansion describes the field for its own
// wrapper class.
#define QUEL_DESCRIBE_ENCAPSULATE(NAME)                                                            \
    void SceneObjectData::NAME::Describe(Engine::TypeBuilder<NAME>& t) {                           \
        DescribeValue(t);                                                                          \
    }

// This list mirrors the QUEL_ENCAPSULATE list in the header; a wrapper left out here has a
// declared Describe without a definition.
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateRawImage)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateImage)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateText)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateTextMesh)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateButton)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateToggle)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateSlider)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateSceneObject)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateTransform)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateRectTransform)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateSpriteRenderer)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateMeshRenderer)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateCanvasGroup)
QUEL_DESCRIBE_ENCAPSULATE(EncapsulateSoundDefinition)

#undef QUEL_DESCRIBE_ENCAPSULATE

void RegisterHelpersTypes(Engine::TypeRegistry& registry) {
    // Entry types nested in a helper are registered in their own right, next to the helper that
    // holds a list of them.
    registry.Register<PositionSetupByResolution::AspectData>(GAME_LIBRARY_STR);
    registry.Register<PositionSetupByResolution>(GAME_LIBRARY_STR);
    registry.Register<PositionSetupByResolutionCustom>(GAME_LIBRARY_STR);
    registry.Register<ScaleSetupByResolution::AspectData>(GAME_LIBRARY_STR);
    registry.Register<ScaleSetupByResolution>(GAME_LIBRARY_STR);
    registry.Register<FontByLanguageHelper::Data>(GAME_LIBRARY_STR);
    registry.Register<FontByLanguageHelper>(GAME_LIBRARY_STR);
    registry.Register<AutoSizeTextContainer>(GAME_LIBRARY_STR);
    registry.Register<ScreenSpaceCameraHelper>(GAME_LIBRARY_STR);

    using Data = SceneObjectData;
    // Data is a local alias for SceneObjectData here, unrelated to the FontByLanguageHelper::Data
    // registered above.
    registry.Register<Data>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateRawImage>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateImage>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateText>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateTextMesh>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateButton>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateToggle>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateSlider>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateSceneObject>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateTransform>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateRectTransform>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateSpriteRenderer>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateMeshRenderer>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateCanvasGroup>(GAME_LIBRARY_STR);
    registry.Register<Data::EncapsulateSoundDefinition>(GAME_LIBRARY_STR);
}

} // namespace Quelmar
