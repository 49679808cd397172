#include "components/BaseComponents/Variables/VariablesTypes.h"

#include "components/BaseComponents/Variables/Array/ArrayVariables.h"
#include "components/BaseComponents/Variables/Base/BaseVariables.h"
#include "components/BaseComponents/Variables/Dynamic/DynamicVariables.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/EditorAttributes.h"

namespace Quelmar::Components {

namespace {

Engine::Value Catalogue(const char* name, const char* folder) {
    return Engine::Value::From(ComponentDefinitionAttribute{
        name, std::string("Quelmar Components/Base/Variable/") + folder, "", "#00FFFFFF"});
}

} // namespace

void VariableBool::Describe(Engine::TypeBuilder<VariableBool>& t) {
    t.Base<Variable<bool>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Bool", "Base"));
}

void VariableInt::Describe(Engine::TypeBuilder<VariableInt>& t) {
    t.Base<Variable<std::int32_t>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Int", "Base"));
}

void VariableFloat::Describe(Engine::TypeBuilder<VariableFloat>& t) {
    t.Base<Variable<float>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Float", "Base"));
}

void VariableString::Describe(Engine::TypeBuilder<VariableString>& t) {
    t.Base<Variable<std::string>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("String", "Base"));
}

void VariableColor::Describe(Engine::TypeBuilder<VariableColor>& t) {
    t.Base<Variable<Engine::Color>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Color", "Base"));
}

void VariableVector2::Describe(Engine::TypeBuilder<VariableVector2>& t) {
    t.Base<Variable<Engine::Vector2>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Vector2", "Base"));
}

void VariableVector3::Describe(Engine::TypeBuilder<VariableVector3>& t) {
    t.Base<Variable<Engine::Vector3>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Vector3", "Base"));
}

void VariableVector4::Describe(Engine::TypeBuilder<VariableVector4>& t) {
    t.Base<Variable<Engine::Vector4>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Vector4", "Base"));
}

void VariableAnimationCurve::Describe(Engine::TypeBuilder<VariableAnimationCurve>& t) {
    t.Base<Variable<Engine::AnimationCurve>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("AnimationCurve", "Base"));
}

void VariableQuelObject::Describe(Engine::TypeBuilder<VariableQuelObject>& t) {
    t.Base<Variable<QuelObject>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("QuelObject", "Base"));
}

void VariableArrayColor::Describe(Engine::TypeBuilder<VariableArrayColor>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Color>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Color []", "Array"));
}

void VariableArrayFloat::Describe(Engine::TypeBuilder<VariableArrayFloat>& t) {
    t.Base<Variable<Engine::SharedArray<float>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Float []", "Array"));
}

void VariableArrayInt::Describe(Engine::TypeBuilder<VariableArrayInt>& t) {
    t.Base<Variable<Engine::SharedArray<std::int32_t>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Int []", "Array"));
}

void VariableArrayString::Describe(Engine::TypeBuilder<VariableArrayString>& t) {
    t.Base<Variable<Engine::SharedArray<std::string>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("String []", "Array"));
}

void VariableArrayVector2::Describe(Engine::TypeBuilder<VariableArrayVector2>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Vector2>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Vector2 []", "Array"));
}

void VariableArrayVector3::Describe(Engine::TypeBuilder<VariableArrayVector3>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Vector3>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Vector3 []", "Array"));
}

void VariableArrayVector4::Describe(Engine::TypeBuilder<VariableArrayVector4>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Vector4>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Vector4 []", "Array"));
}

void VariableArrayQuelObject::Describe(Engine::TypeBuilder<VariableArrayQuelObject>& t) {
    t.Base<Variable<Engine::SharedArray<QuelObject>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("QuelObject []", "Array"));
}

void VariableHashtable::Describe(Engine::TypeBuilder<VariableHashtable>& t) {
    t.Base<Variable<std::shared_ptr<Engine::ValueTable>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("Hashtable", "Dynamic"));
}

void VariableList::Describe(Engine::TypeBuilder<VariableList>& t) {
    t.Base<Variable<std::shared_ptr<Engine::ValueList>>>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR, Catalogue("List", "Dynamic"));
}

void RegisterVariablesTypes(Engine::TypeRegistry& registry) {
    constexpr const char* LIB = "Quelmar";
    if (registry.Find<Variable<bool>>() == nullptr) {
        registry.Register<Variable<bool>>(LIB, "Quelmar.Variable`1[System.Boolean]");
    }
    if (registry.Find<Variable<std::int32_t>>() == nullptr) {
        registry.Register<Variable<std::int32_t>>(LIB, "Quelmar.Variable`1[System.Int32]");
    }
    if (registry.Find<Variable<float>>() == nullptr) {
        registry.Register<Variable<float>>(LIB, "Quelmar.Variable`1[System.Single]");
    }
    if (registry.Find<Variable<std::string>>() == nullptr) {
        registry.Register<Variable<std::string>>(LIB, "Quelmar.Variable`1[System.String]");
    }
    if (registry.Find<Variable<Engine::Color>>() == nullptr) {
        registry.Register<Variable<Engine::Color>>(LIB, "Quelmar.Variable`1[Engine.Color]");
    }
    if (registry.Find<Variable<Engine::Vector2>>() == nullptr) {
        registry.Register<Variable<Engine::Vector2>>(LIB, "Quelmar.Variable`1[Engine.Vector2]");
    }
    if (registry.Find<Variable<Engine::Vector3>>() == nullptr) {
        registry.Register<Variable<Engine::Vector3>>(LIB, "Quelmar.Variable`1[Engine.Vector3]");
    }
    if (registry.Find<Variable<Engine::Vector4>>() == nullptr) {
        registry.Register<Variable<Engine::Vector4>>(LIB, "Quelmar.Variable`1[Engine.Vector4]");
    }
    if (registry.Find<Variable<Engine::AnimationCurve>>() == nullptr) {
        registry.Register<Variable<Engine::AnimationCurve>>(
            LIB, "Quelmar.Variable`1[Engine.AnimationCurve]");
    }
    if (registry.Find<Variable<QuelObject>>() == nullptr) {
        registry.Register<Variable<QuelObject>>(LIB, "Quelmar.Variable`1[Quelmar.QuelObject]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Color>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Color>>>(
            LIB, "Quelmar.Variable`1[Engine.Color[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<float>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<float>>>(
            LIB, "Quelmar.Variable`1[System.Single[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<std::int32_t>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<std::int32_t>>>(
            LIB, "Quelmar.Variable`1[System.Int32[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<std::string>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<std::string>>>(
            LIB, "Quelmar.Variable`1[System.String[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Vector2>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Vector2>>>(
            LIB, "Quelmar.Variable`1[Engine.Vector2[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Vector3>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Vector3>>>(
            LIB, "Quelmar.Variable`1[Engine.Vector3[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Vector4>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Vector4>>>(
            LIB, "Quelmar.Variable`1[Engine.Vector4[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<QuelObject>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<QuelObject>>>(
            LIB, "Quelmar.Variable`1[Quelmar.QuelObject[]]");
    }
    if (registry.Find<Variable<std::shared_ptr<Engine::ValueTable>>>() == nullptr) {
        registry.Register<Variable<std::shared_ptr<Engine::ValueTable>>>(
            LIB, "Quelmar.Variable`1[System.Collections.Hashtable]");
    }
    if (registry.Find<Variable<std::shared_ptr<Engine::ValueList>>>() == nullptr) {
        registry.Register<Variable<std::shared_ptr<Engine::ValueList>>>(
            LIB, "Quelmar.Variable`1[System.Collections.Generic.List`1[System.Object]]");
    }
    registry.Register<VariableBool>(LIB, "Quelmar.Components.VariableBool");
    registry.Register<VariableInt>(LIB, "Quelmar.Components.VariableInt");
    registry.Register<VariableFloat>(LIB, "Quelmar.Components.VariableFloat");
    registry.Register<VariableString>(LIB, "Quelmar.Components.VariableString");
    registry.Register<VariableColor>(LIB, "Quelmar.Components.VariableColor");
    registry.Register<VariableVector2>(LIB, "Quelmar.Components.VariableVector2");
    registry.Register<VariableVector3>(LIB, "Quelmar.Components.VariableVector3");
    registry.Register<VariableVector4>(LIB, "Quelmar.Components.VariableVector4");
    registry.Register<VariableAnimationCurve>(LIB, "Quelmar.Components.VariableAnimationCurve");
    registry.Register<VariableQuelObject>(LIB, "Quelmar.Components.VariableQuelObject");
    registry.Register<VariableArrayColor>(LIB, "Quelmar.Components.VariableArrayColor");
    registry.Register<VariableArrayFloat>(LIB, "Quelmar.Components.VariableArrayFloat");
    registry.Register<VariableArrayInt>(LIB, "Quelmar.Components.VariableArrayInt");
    registry.Register<VariableArrayString>(LIB, "Quelmar.Components.VariableArrayString");
    registry.Register<VariableArrayVector2>(LIB, "Quelmar.Components.VariableArrayVector2");
    registry.Register<VariableArrayVector3>(LIB, "Quelmar.Components.VariableArrayVector3");
    registry.Register<VariableArrayVector4>(LIB, "Quelmar.Components.VariableArrayVector4");
    registry.Register<VariableArrayQuelObject>(LIB, "Quelmar.Components.VariableArrayQuelObject");
    registry.Register<VariableHashtable>(LIB, "Quelmar.Components.VariableHashtable");
    registry.Register<VariableList>(LIB, "Quelmar.Components.VariableList");
}

} // namespace Quelmar::Components
