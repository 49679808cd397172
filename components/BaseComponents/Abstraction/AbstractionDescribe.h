/*
 * Tells the type builder, for each abstraction template, which base it extends, which arguments it
 * was instantiated with and which members it exposes by name. Each body lists just the members its
 * own class adds and names the base for the rest, so a pin is described at one level of a chain.
 * The bodies are templates and take effect for an argument only where that instantiation is used.
 */
#pragma once

// The generic `Describe` bodies of the abstraction templates. Only a .cpp that registers an
// instantiation includes this (with TypeBuilder.h); the class headers stay free of the builder.

#include "components/BaseComponents/Abstraction/GUIComponentAbstract.h"
#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/BaseComponents/Abstraction/QuelObjectSetAbstract.h"
#include "components/BaseComponents/Abstraction/QuelObjectSetGetAbstract.h"
#include "components/BaseComponents/Abstraction/SceneObjectComponentAbstract.h"
#include "components/BaseComponents/Abstraction/SceneObjectComponentSetGetAbstract.h"
#include "components/BaseComponents/Abstraction/SetGetAbstract.h"
#include "components/BaseComponents/Abstraction/SetGetSoundAbstract.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

template <class T>
void GUIComponentAbstract<T>::Describe(Engine::TypeBuilder<GUIComponentAbstract>& t) {
    // The template keyword is needed because the builder's type depends on T; without it the angle
    // bracket would parse as a less-than sign.
    t.template Base<QuelObjectAbstract<T>>().template GenericArguments<T>();
    t.Field("Interactable", &GUIComponentAbstract::Interactable);
    t.Field("Update", &GUIComponentAbstract::Update);
}

template <class T>
void QuelObjectAbstract<T>::Describe(Engine::TypeBuilder<QuelObjectAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("EngineObject", &QuelObjectAbstract::EngineObject);
}

template <class T, class P>
void QuelObjectSetAbstract<T, P>::Describe(Engine::TypeBuilder<QuelObjectSetAbstract>& t) {
    // The base takes T alone, while the recorded arguments are both T and P. EngineObject is left
    // out here because the base describes it.
    t.template Base<QuelObjectAbstract<T>>().template GenericArguments<T, P>();
    t.Field("SetExternal", &QuelObjectSetAbstract::SetExternal);
    t.Field("SetInternal", &QuelObjectSetAbstract::SetInternal);
    t.Field("Complete", &QuelObjectSetAbstract::Complete);
}

template <class T, class P>
void QuelObjectSetGetAbstract<T, P>::Describe(Engine::TypeBuilder<QuelObjectSetGetAbstract>& t) {
    t.template Base<SetGetAbstract<P>>().template GenericArguments<T, P>();
    // This class extends the set/get base rather than QuelObjectAbstract, so it has its own
    // EngineObject and must describe it itself.
    t.Field("EngineObject", &QuelObjectSetGetAbstract::EngineObject);
}

template <class C>
void SceneObjectComponentAbstract<C>::Describe(
    Engine::TypeBuilder<SceneObjectComponentAbstract>& t) {
    // The base is fixed to SceneObject whatever C is; C appears only as the generic argument.
    t.template Base<QuelObjectAbstract<Engine::SceneObject>>().template GenericArguments<C>();
    // The attribute marks the method as a start hook. A derived class with its own start hook
    // overrides this entry and calls this method, or the component is not fetched until the first
    // action.
    t.Method("OnStartHook", &SceneObjectComponentAbstract::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
}

template <class C, class P>
void SceneObjectComponentSetGetAbstract<C, P>::Describe(
    Engine::TypeBuilder<SceneObjectComponentSetGetAbstract>& t) {
    // The first Base is the builder's method and the second is a type name looked up from the
    // component class.
    t.template Base<Base>().template GenericArguments<C, P>();
    t.Method("OnStartHook", &SceneObjectComponentSetGetAbstract::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
}

template <class T>
void SetGetAbstract<T>::Describe(Engine::TypeBuilder<SetGetAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<T>();
    t.Field("SetExternal", &SetGetAbstract::SetExternal);
    t.Field("SetInternal", &SetGetAbstract::SetInternal);
    t.Field("Get", &SetGetAbstract::Get);
    t.Field("CompleteSet", &SetGetAbstract::CompleteSet);
    t.Field("ReturnValue", &SetGetAbstract::ReturnValue);
    t.Field("HideFlag", &SetGetAbstract::HideFlag);
    // The field names are the strings that links and stored values go by, so they must outlast a
    // rename of the C++ members.
    t.Field("InternalValue", &SetGetAbstract::InternalValue);
}

template <class T>
void SetGetSoundAbstract<T>::Describe(Engine::TypeBuilder<SetGetSoundAbstract>& t) {
    t.template Base<SetGetAbstract<T>>().template GenericArguments<T>();
    t.Field("Sound", &SetGetSoundAbstract::Sound);
}

} // namespace Quelmar::Components
