#pragma once

#include "app/Core/Utils/SoundDefinition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/StoredName.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "engine/ui/Toggle.h"

#include <type_traits>

namespace Quelmar {

/// A reference to a component that content stores as a reference to the component's scene
/// object ({"scene": path}): reading it takes that object's first component of type T, and an
/// object without one reads as none. Written back as its object.
template <class T>
class SceneComponentRef {
public:
    using JsonSurrogate = Engine::Ref<Engine::SceneObject>;

    SceneComponentRef() = default;
    explicit SceneComponentRef(T* component)
        : _component(component) {}

    /// The component, or null when none was stored or it was destroyed.
    T* Get() const { return _component.Get(); }

    JsonSurrogate ToJsonSurrogate() const {
        T* component = Get();
        return component != nullptr ? JsonSurrogate(&component->GetSceneObject()) : JsonSurrogate();
    }
    static SceneComponentRef FromJsonSurrogate(JsonSurrogate object) {
        Engine::SceneObject* owner = object.Get();
        return SceneComponentRef(owner != nullptr ? owner->GetComponent<T>() : nullptr);
    }

    friend bool operator==(const SceneComponentRef& a, const SceneComponentRef& b) {
        return a.Get() == b.Get();
    }

private:
    Engine::Ref<T> _component;
};

/// Base of the widget records that screens and gameplay objects bind to (puzzle items, puzzle
/// assembly, sound animations): a behaviour whose stored fields are the `Encapsulate...`
/// wrappers below, filled from the scene.
class SceneObjectData : public Engine::Behaviour {
public:
    template <class T>
    class Encapsulate;
    class EncapsulateRawImage;
    class EncapsulateImage;
    class EncapsulateText;
    class EncapsulateTextMesh;
    class EncapsulateButton;
    class EncapsulateToggle;
    class EncapsulateSlider;
    class EncapsulateSceneObject;
    class EncapsulateTransform;
    class EncapsulateRectTransform;
    class EncapsulateSpriteRenderer;
    class EncapsulateMeshRenderer;
    class EncapsulateCanvasGroup;
    class EncapsulateSoundDefinition;

    static constexpr Engine::StoredName<SceneObjectData> STORED_NAME{"Quelmar.SceneObjectData"};
    static void Describe(Engine::TypeBuilder<SceneObjectData>& t);

protected:
    SceneObjectData() = default;
};

namespace detail {

// How a wrapper of T keeps its value: components by their object, scene objects by plain
// reference, stored values (a sound definition) by copy.
template <class T>
struct EncapsulatedField {
    using Type = T;
    static const T& Read(const T& value) { return value; }
};
template <class T>
requires std::is_base_of_v<Engine::Component, T>
struct EncapsulatedField<T> {
    using Type = SceneComponentRef<T>;
    static T* Read(const Type& value) { return value.Get(); }
};
template <>
struct EncapsulatedField<Engine::SceneObject> {
    using Type = Engine::Ref<Engine::SceneObject>;
    static Engine::SceneObject* Read(const Type& value) { return value.Get(); }
};

} // namespace detail

/// One stored reference of a widget record, in the field "_value" (the stored name). A wrapper
/// of a component or scene object reads as null when nothing was stored or the object is gone.
template <class T>
class SceneObjectData::Encapsulate {
public:
    using Field = typename detail::EncapsulatedField<T>::Type;

    Encapsulate() = default;
    explicit Encapsulate(Field value)
        : _value(std::move(value)) {}

    /// The held object (a pointer, null when none), or the held value.
    decltype(auto) Value() const { return detail::EncapsulatedField<T>::Read(_value); }

    /// Describes the private field "_value" of the wrapper `Self` (defined in HelpersTypes.cpp).
    template <class Self>
    static void DescribeValue(Engine::TypeBuilder<Self>& t);

protected:
    Field _value{};
};

#define QUEL_ENCAPSULATE(NAME, HELD)                                                               \
    class SceneObjectData::NAME final : public SceneObjectData::Encapsulate<HELD> {                \
    public:                                                                                        \
        using Encapsulate::Encapsulate;                                                            \
        static constexpr Engine::StoredName<NAME> STORED_NAME{"Quelmar.SceneObjectData+" #NAME};   \
        static void Describe(Engine::TypeBuilder<NAME>& t);                                        \
    };

QUEL_ENCAPSULATE(EncapsulateRawImage, Engine::RawImage)
QUEL_ENCAPSULATE(EncapsulateImage, Engine::Image)
QUEL_ENCAPSULATE(EncapsulateText, Engine::Text)
QUEL_ENCAPSULATE(EncapsulateTextMesh, Engine::TextMeshLabel)
QUEL_ENCAPSULATE(EncapsulateButton, Engine::Button)
QUEL_ENCAPSULATE(EncapsulateToggle, Engine::Toggle)
QUEL_ENCAPSULATE(EncapsulateSlider, Engine::Slider)
QUEL_ENCAPSULATE(EncapsulateSceneObject, Engine::SceneObject)
QUEL_ENCAPSULATE(EncapsulateTransform, Engine::Transform)
QUEL_ENCAPSULATE(EncapsulateRectTransform, Engine::RectTransform)
QUEL_ENCAPSULATE(EncapsulateSpriteRenderer, Engine::SpriteRenderer)
QUEL_ENCAPSULATE(EncapsulateMeshRenderer, Engine::MeshRenderer)
QUEL_ENCAPSULATE(EncapsulateCanvasGroup, Engine::CanvasGroup)
QUEL_ENCAPSULATE(EncapsulateSoundDefinition, SoundDefinition)

#undef QUEL_ENCAPSULATE

} // namespace Quelmar
