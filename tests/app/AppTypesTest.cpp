/*
 * Checks that a registry filled by the engine, runtime, components and application registration
 * functions finds classes under the names stored content uses. A table pairs each stored name with
 * a C++ class, and one loop looks every row up twice: by library and name, then by C++ type. Both
 * lookups must give the same TypeInfo object, so a missing name fails and so does a name
 * registered for another class. The names are spelled out as literals rather than read from
 * STORED_NAME, so a changed stored name fails the test instead of changing both sides at once.
 */
#include "app/AppTypes.h"

#include "app/Core/Helpers/AutoSizeTextContainer.h"
#include "app/Core/Helpers/FontByLanguageHelper.h"
#include "app/Core/Helpers/PositionSetupByResolution.h"
#include "app/Core/Helpers/ScaleSetupByResolution.h"
#include "app/Core/Helpers/SceneObjectData.h"
#include "app/Core/Helpers/ScreenSpaceCameraHelper.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplaySave.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "app/Core/Settings/RemoteSetting.h"
#include "app/Core/Settings/RemoteSettingsComponent.h"
#include "app/Core/Settings/Setting.h"
#include "app/Core/Settings/SettingSet.h"
#include "app/Core/Utils/ESUpDownHelper.h"
#include "app/Core/Utils/MinMax.h"
#include "app/Core/Utils/StoredLink.h"
#include "components/ComponentsTypes.h"
#include "engine/EngineTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/LibraryNames.h"

#include <typeindex>
#include <typeinfo>

#include <gtest/gtest.h>

namespace {

// Stored scenes, records and graphs name these classes; a class's STORED_NAME is that name, so
// the table holds the names as content spells them (the messages have their own test).
struct NamedClass {
    const char* storedName;
    std::type_index type;
};

// The class is a template argument because there is no object to deduce it from, and none is
// created: Named<Quelmar::MinMax>("Quelmar.MinMax") yields just the text and the type's index.
template <class T>
NamedClass Named(const char* storedName) {
    // A type_info cannot be copied, so the type_index field wraps it; that lets the row sit in an
    // array and be passed to Find later.
    return {storedName, typeid(T)};
}

TEST(AppTypes, EveryClassIsFoundUnderTheNameContentStoresItBy) {
    using Data = Quelmar::SceneObjectData;
    // A nested class is stored as its outer class, a '+' and its own name, as in
    // "Quelmar.SceneObjectData+EncapsulateImage", while a dot follows the namespace. Only classes
    // listed here are checked, so a new stored class needs its own row.
    const NamedClass classes[] = {
        Named<Quelmar::MinMax>("Quelmar.MinMax"),
        Named<Quelmar::BundleRelativeLink>("Quelmar.BundleRelativeLink"),
        Named<Quelmar::ResourceLink>("Quelmar.ResourceLink"),
        Named<Quelmar::TransformChildLink>("Quelmar.TransformChildLink"),
        Named<Quelmar::ESUpDownHelper>("Quelmar.ESUpDownHelper"),
        Named<Quelmar::PositionSetupByResolution::AspectData>(
            "Quelmar.PositionSetupByResolution+AspectData"),
        Named<Quelmar::PositionSetupByResolution>("Quelmar.PositionSetupByResolution"),
        Named<Quelmar::PositionSetupByResolutionCustom>("Quelmar.PositionSetupByResolutionCustom"),
        Named<Quelmar::ScaleSetupByResolution::AspectData>(
            "Quelmar.ScaleSetupByResolution+AspectData"),
        Named<Quelmar::ScaleSetupByResolution>("Quelmar.ScaleSetupByResolution"),
        Named<Quelmar::FontByLanguageHelper::Data>("Quelmar.FontByLanguageHelper+Data"),
        Named<Quelmar::FontByLanguageHelper>("Quelmar.FontByLanguageHelper"),
        Named<Quelmar::AutoSizeTextContainer>("Quelmar.AutoSizeTextContainer"),
        Named<Quelmar::ScreenSpaceCameraHelper>("Quelmar.ScreenSpaceCameraHelper"),
        Named<Data>("Quelmar.SceneObjectData"),
        Named<Data::EncapsulateRawImage>("Quelmar.SceneObjectData+EncapsulateRawImage"),
        Named<Data::EncapsulateImage>("Quelmar.SceneObjectData+EncapsulateImage"),
        Named<Data::EncapsulateText>("Quelmar.SceneObjectData+EncapsulateText"),
        Named<Data::EncapsulateTextMesh>("Quelmar.SceneObjectData+EncapsulateTextMesh"),
        Named<Data::EncapsulateButton>("Quelmar.SceneObjectData+EncapsulateButton"),
        Named<Data::EncapsulateToggle>("Quelmar.SceneObjectData+EncapsulateToggle"),
        Named<Data::EncapsulateSlider>("Quelmar.SceneObjectData+EncapsulateSlider"),
        Named<Data::EncapsulateSceneObject>("Quelmar.SceneObjectData+EncapsulateSceneObject"),
        Named<Data::EncapsulateTransform>("Quelmar.SceneObjectData+EncapsulateTransform"),
        Named<Data::EncapsulateRectTransform>("Quelmar.SceneObjectData+EncapsulateRectTransform"),
        Named<Data::EncapsulateSpriteRenderer>("Quelmar.SceneObjectData+EncapsulateSpriteRenderer"),
        Named<Data::EncapsulateMeshRenderer>("Quelmar.SceneObjectData+EncapsulateMeshRenderer"),
        Named<Data::EncapsulateCanvasGroup>("Quelmar.SceneObjectData+EncapsulateCanvasGroup"),
        Named<Data::EncapsulateSoundDefinition>(
            "Quelmar.SceneObjectData+EncapsulateSoundDefinition"),
        Named<GameApp::GameSaveStorage::PositionData>("GameApp.GameSaveStorage+PositionData"),
        Named<GameApp::GameSaveStorage::TrackRewardAdsTimerData>(
            "GameApp.GameSaveStorage+TrackRewardAdsTimerData"),
        Named<GameApp::GameSaveStorage>("GameApp.GameSaveStorage"),
        Named<GameApp::GameplaySave::RewardStorage>("GameApp.GameplaySave+RewardStorage"),
        Named<GameApp::GameStatisticStorage>("GameApp.GameStatisticStorage"),
        Named<GameApp::UserPermissionStorage>("GameApp.UserPermissionStorage"),
        Named<GameApp::GameCommonSettingStorage>("GameApp.GameCommonSettingStorage"),
        Named<GameApp::GameAudioSettingStorage>("GameApp.GameAudioSettingStorage"),
        Named<GameApp::Setting>("GameApp.Setting"),
        Named<GameApp::RemoteSetting>("GameApp.RemoteSetting"),
        Named<GameApp::SettingSet>("GameApp.SettingSet"),
        Named<GameApp::VariableSetting>("GameApp.VariableSetting"),
        Named<GameApp::VariableSettingSet>("GameApp.VariableSettingSet"),
        Named<GameApp::RemoteSettingsComponent>("GameApp.RemoteSettingsComponent"),
    };

    // A local registry is used instead of TypeRegistry::Global(), so registrations made or cleared
    // by other tests cannot change the outcome.
    Engine::TypeRegistry registry;
    Engine::RegisterEngineTypes(registry);
    Quelmar::RegisterRuntimeTypes(registry);
    Quelmar::RegisterComponentsTypes(registry);
    Game::RegisterAppTypes(registry);

    for (const NamedClass& named : classes) {
        // One library name serves every row, whether the class lives in Quelmar or in GameApp.
        const Engine::TypeInfo* stored = registry.Find(Quelmar::GAME_LIBRARY_STR, named.storedName);
        // This has to be an ASSERT: if neither the name nor the type were registered, both lookups
        // could give null and the comparison below would pass.
        ASSERT_NE(stored, nullptr) << named.storedName;
        // Comparing pointers asks for the very same registration, so a name attached to the wrong
        // class fails even though both lookups find something. The name is printed because the
        // loop hides which row failed.
        EXPECT_EQ(stored, registry.Find(named.type)) << named.storedName;
    }
}

} // namespace
