/*
 * Holds four small records that refer to something by name: a scene, a content bundle, an input
 * axis and an animator parameter. Each answers `GetInfo` with a fixed label and its name, and
 * declares a `Describe` through which the registry learns its fields. The scene and the bundle
 * keep their data private behind getters, while the other two expose it.
 */
#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// A scene by name and build index ("Quelmar.Components.SceneDefinition"). JSON: {"_sceneName",
/// "_sceneIndex"}.
class SceneDefinition : public IWrapperData {
public:
    const std::string& SceneName() const { return _sceneName; }
    std::int32_t SceneIndex() const { return _sceneIndex; }

    // Only the name is given; the build index has to be read through `SceneIndex`.
    std::pair<std::string, std::string> GetInfo() const override { return {"Scene", _sceneName}; }

    static constexpr Engine::StoredName<SceneDefinition> STORED_NAME{
        "Quelmar.Components.SceneDefinition"};
    static void Describe(Engine::TypeBuilder<SceneDefinition>& t);

private:
    // Neither a setter nor a constructor fills these two, so values other than the defaults arrive
    // through the fields that `Describe` registers.
    std::string _sceneName;
    std::int32_t _sceneIndex = 0;
};

/// A content bundle by name ("Quelmar.Components.ContentBundleDefinition"). JSON:
/// {"_contentBundleName"}.
class ContentBundleDefinition : public IWrapperData {
public:
    const std::string& Name() const { return _contentBundleName; }

    std::pair<std::string, std::string> GetInfo() const override {
        return {"Bundle", _contentBundleName};
    }

    static constexpr Engine::StoredName<ContentBundleDefinition> STORED_NAME{
        "Quelmar.Components.ContentBundleDefinition"};
    static void Describe(Engine::TypeBuilder<ContentBundleDefinition>& t);

private:
    // Filled through the registered field, like the scene's members.
    std::string _contentBundleName;
};

/// An input axis by name ("Quelmar.Components.InputAxisDefinition"). JSON: {"Name"}.
class InputAxisDefinition : public IWrapperData {
public:
    std::string Name;

    std::pair<std::string, std::string> GetInfo() const override { return {"Axis", Name}; }

    static constexpr Engine::StoredName<InputAxisDefinition> STORED_NAME{
        "Quelmar.Components.InputAxisDefinition"};
    static void Describe(Engine::TypeBuilder<InputAxisDefinition>& t);
};

/// An animator parameter by name and data type ("Quelmar.Components.
/// AnimatorParameterDefinition"). JSON: {"Name", "DataType"}.
class AnimatorParameterDefinition : public IWrapperData {
public:
    std::string Name;
    // Kept as a plain integer and left out of `GetInfo`.
    std::int32_t DataType = 0;

    // Has to be declared, because the constructor below suppresses the implicit default one.
    AnimatorParameterDefinition() = default;
    // Sets the type alone; `Name` stays empty until it is assigned.
    explicit AnimatorParameterDefinition(std::int32_t dataType)
        : DataType(dataType) {}

    std::pair<std::string, std::string> GetInfo() const override { return {"ParameterName", Name}; }

    static constexpr Engine::StoredName<AnimatorParameterDefinition> STORED_NAME{
        "Quelmar.Components.AnimatorParameterDefinition"};
    static void Describe(Engine::TypeBuilder<AnimatorParameterDefinition>& t);
};

} // namespace Quelmar::Components
