/*
 * Describes the shared variable components to the reflection system and registers them together
 * with their generic bases. Each `Describe` names the matching `Variable<T>` as base and files the
 * class in one of three catalogue folders: single values, arrays or dynamic containers.
 * `RegisterVariablesTypes` first registers each `Variable<T>` that the registry does not hold yet,
 * then the concrete classes that derive from them. A new variable type therefore needs a
 * `Describe`, a guarded registration of its base unless that is already present, and a
 * registration of its own after it.
 */
#include "components/BaseComponents/Variables/VariablesTypes.h"

#include "components/BaseComponents/Variables/Array/ArrayVariables.h"
#include "components/BaseComponents/Variables/Base/BaseVariables.h"
#include "components/BaseComponents/Variables/Dynamic/DynamicVariables.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

namespace {
// The three folders differ only in the last part of their path and share the same second string.
// Each is used by several `Describe` methods, so changing a path here moves the whole group in the
// catalogue.
constexpr CatalogueFolder VARIABLE_BASE_FOLDER{"Quelmar Components/Base/Variable/Base",
                                               "#00FFFFFF"};
constexpr CatalogueFolder VARIABLE_ARRAY_FOLDER{"Quelmar Components/Base/Variable/Array",
                                                "#00FFFFFF"};
constexpr CatalogueFolder VARIABLE_DYNAMIC_FOLDER{"Quelmar Components/Base/Variable/Dynamic",
                                                  "#00FFFFFF"};

} // namespace

// The pattern of all the `Describe` methods here: name the base, then add the catalogue entry.
// None adds a field of its own. The type given to `Base` has to be the class's real C++ base and
// the same instantiation that `RegisterVariablesTypes` registers.
void VariableBool::Describe(Engine::TypeBuilder<VariableBool>& t) {
    t.Base<Variable<bool>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Bool");
}

void VariableInt::Describe(Engine::TypeBuilder<VariableInt>& t) {
    t.Base<Variable<std::int32_t>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Int");
}

// The catalogue label is separate from the registered names: this class is shown as "Float", while
// its base is registered with the argument System.Single.
void VariableFloat::Describe(Engine::TypeBuilder<VariableFloat>& t) {
    t.Base<Variable<float>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Float");
}

void VariableString::Describe(Engine::TypeBuilder<VariableString>& t) {
    t.Base<Variable<std::string>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "String");
}

void VariableColor::Describe(Engine::TypeBuilder<VariableColor>& t) {
    t.Base<Variable<Engine::Color>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Color");
}

void VariableVector2::Describe(Engine::TypeBuilder<VariableVector2>& t) {
    t.Base<Variable<Engine::Vector2>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Vector2");
}

void VariableVector3::Describe(Engine::TypeBuilder<VariableVector3>& t) {
    t.Base<Variable<Engine::Vector3>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Vector3");
}

void VariableVector4::Describe(Engine::TypeBuilder<VariableVector4>& t) {
    t.Base<Variable<Engine::Vector4>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "Vector4");
}

// The value here is a whole curve, yet it is filed with the single values, because the folder
// follows the kind of variable and not the size of its value.
void VariableAnimationCurve::Describe(Engine::TypeBuilder<VariableAnimationCurve>& t) {
    t.Base<Variable<Engine::AnimationCurve>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "AnimationCurve");
}

void VariableQuelObject::Describe(Engine::TypeBuilder<VariableQuelObject>& t) {
    t.Base<Variable<QuelObject>>();
    Catalogue(t, VARIABLE_BASE_FOLDER, "QuelObject");
}

// The array variables hold `SharedArray<T>`, so the base is a different instantiation from that of
// the single value: `VariableColor` and `VariableArrayColor` share no `Variable` base. The label
// has a space before the brackets, unlike the registered name of the base, which ends in
// "Color[]]".
void VariableArrayColor::Describe(Engine::TypeBuilder<VariableArrayColor>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Color>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "Color []");
}

void VariableArrayFloat::Describe(Engine::TypeBuilder<VariableArrayFloat>& t) {
    t.Base<Variable<Engine::SharedArray<float>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "Float []");
}

void VariableArrayInt::Describe(Engine::TypeBuilder<VariableArrayInt>& t) {
    t.Base<Variable<Engine::SharedArray<std::int32_t>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "Int []");
}

void VariableArrayString::Describe(Engine::TypeBuilder<VariableArrayString>& t) {
    t.Base<Variable<Engine::SharedArray<std::string>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "String []");
}

void VariableArrayVector2::Describe(Engine::TypeBuilder<VariableArrayVector2>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Vector2>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "Vector2 []");
}

void VariableArrayVector3::Describe(Engine::TypeBuilder<VariableArrayVector3>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Vector3>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "Vector3 []");
}

void VariableArrayVector4::Describe(Engine::TypeBuilder<VariableArrayVector4>& t) {
    t.Base<Variable<Engine::SharedArray<Engine::Vector4>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "Vector4 []");
}

// The element type is `QuelObject` itself, so this base is registered apart from
// `Variable<QuelObject>`, which `VariableQuelObject` uses.
void VariableArrayQuelObject::Describe(Engine::TypeBuilder<VariableArrayQuelObject>& t) {
    t.Base<Variable<Engine::SharedArray<QuelObject>>>();
    Catalogue(t, VARIABLE_ARRAY_FOLDER, "QuelObject []");
}

// The base is a variable of a `shared_ptr`, not of the table itself. The pointer type is part of
// the instantiation, so it has to be written the same way here and in the registration below.
void VariableHashtable::Describe(Engine::TypeBuilder<VariableHashtable>& t) {
    t.Base<Variable<std::shared_ptr<Engine::ValueTable>>>();
    Catalogue(t, VARIABLE_DYNAMIC_FOLDER, "Hashtable");
}

void VariableList::Describe(Engine::TypeBuilder<VariableList>& t) {
    t.Base<Variable<std::shared_ptr<Engine::ValueList>>>();
    Catalogue(t, VARIABLE_DYNAMIC_FOLDER, "List");
}

// Works in two passes, bases before concrete classes, so that each `Base` named in a `Describe` is
// already in the registry when its concrete class is registered. Only the first pass is guarded: a
// second call on the same registry would skip the bases but reach `Register` again for every
// concrete class.
void RegisterVariablesTypes(Engine::TypeRegistry& registry) {
    // `Find` looks up by C++ type, not by the name string, so a `Variable<bool>` registered
    // earlier elsewhere is kept, along with the name it was given there. The same guard stands
    // before each base below.
    if (registry.Find<Variable<bool>>() == nullptr) {
        // A template instantiation gets its name as an argument, in the .NET form for generic
        // types: the backtick and 1 mean one type argument, which follows in brackets. `bool`
        // becomes System.Boolean.
        registry.Register<Variable<bool>>(COMPONENTS_LIBRARY_STR,
                                          "Quelmar.Variable`1[System.Boolean]");
    }
    if (registry.Find<Variable<std::int32_t>>() == nullptr) {
        registry.Register<Variable<std::int32_t>>(COMPONENTS_LIBRARY_STR,
                                                  "Quelmar.Variable`1[System.Int32]");
    }
    // The argument takes the .NET name of the type, so `float` is System.Single, just as
    // `std::int32_t` is System.Int32 above.
    if (registry.Find<Variable<float>>() == nullptr) {
        registry.Register<Variable<float>>(COMPONENTS_LIBRARY_STR,
                                           "Quelmar.Variable`1[System.Single]");
    }
    if (registry.Find<Variable<std::string>>() == nullptr) {
        registry.Register<Variable<std::string>>(COMPONENTS_LIBRARY_STR,
                                                 "Quelmar.Variable`1[System.String]");
    }
    if (registry.Find<Variable<Engine::Color>>() == nullptr) {
        registry.Register<Variable<Engine::Color>>(COMPONENTS_LIBRARY_STR,
                                                   "Quelmar.Variable`1[Engine.Color]");
    }
    if (registry.Find<Variable<Engine::Vector2>>() == nullptr) {
        registry.Register<Variable<Engine::Vector2>>(COMPONENTS_LIBRARY_STR,
                                                     "Quelmar.Variable`1[Engine.Vector2]");
    }
    if (registry.Find<Variable<Engine::Vector3>>() == nullptr) {
        registry.Register<Variable<Engine::Vector3>>(COMPONENTS_LIBRARY_STR,
                                                     "Quelmar.Variable`1[Engine.Vector3]");
    }
    if (registry.Find<Variable<Engine::Vector4>>() == nullptr) {
        registry.Register<Variable<Engine::Vector4>>(COMPONENTS_LIBRARY_STR,
                                                     "Quelmar.Variable`1[Engine.Vector4]");
    }
    if (registry.Find<Variable<Engine::AnimationCurve>>() == nullptr) {
        registry.Register<Variable<Engine::AnimationCurve>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[Engine.AnimationCurve]");
    }
    // `QuelObject` is named under Quelmar, without the Components part that the stored names of
    // the variable classes have.
    if (registry.Find<Variable<QuelObject>>() == nullptr) {
        registry.Register<Variable<QuelObject>>(COMPONENTS_LIBRARY_STR,
                                                "Quelmar.Variable`1[Quelmar.QuelObject]");
    }
    // From here the argument is an array: the inner brackets belong to the element type and the
    // outer pair closes the argument list, as in "Variable`1[Engine.Color[]]". Each array base has
    // its own guard, since registering `Variable<Engine::Color>` says nothing about the array
    // form.
    if (registry.Find<Variable<Engine::SharedArray<Engine::Color>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Color>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[Engine.Color[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<float>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<float>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[System.Single[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<std::int32_t>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<std::int32_t>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[System.Int32[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<std::string>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<std::string>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[System.String[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Vector2>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Vector2>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[Engine.Vector2[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Vector3>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Vector3>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[Engine.Vector3[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<Engine::Vector4>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<Engine::Vector4>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[Engine.Vector4[]]");
    }
    if (registry.Find<Variable<Engine::SharedArray<QuelObject>>>() == nullptr) {
        registry.Register<Variable<Engine::SharedArray<QuelObject>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[Quelmar.QuelObject[]]");
    }
    // The registered name gives the container and leaves out the `shared_ptr`: `ValueTable`
    // appears as System.Collections.Hashtable.
    if (registry.Find<Variable<std::shared_ptr<Engine::ValueTable>>>() == nullptr) {
        registry.Register<Variable<std::shared_ptr<Engine::ValueTable>>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[System.Collections.Hashtable]");
    }
    // A generic type nested in another: `ValueList` is named as a List of System.Object, so the
    // name has two backtick counts and two closing brackets.
    if (registry.Find<Variable<std::shared_ptr<Engine::ValueList>>>() == nullptr) {
        registry.Register<Variable<std::shared_ptr<Engine::ValueList>>>(
            COMPONENTS_LIBRARY_STR,
            "Quelmar.Variable`1[System.Collections.Generic.List`1[System.Object]]");
    }
    // The concrete classes pass no name, as each declares its own `STORED_NAME`. They have to stay
    // below the block of bases; their order among themselves carries no dependency, because none
    // derives from another.
    registry.Register<VariableBool>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableInt>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableFloat>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableString>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableColor>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableVector2>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableVector3>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableVector4>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableAnimationCurve>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableQuelObject>(COMPONENTS_LIBRARY_STR);
    // The array classes rest on the `SharedArray` bases registered above, not on the single-value
    // classes just before them.
    registry.Register<VariableArrayColor>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayFloat>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayInt>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayString>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayVector2>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayVector3>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayVector4>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableArrayQuelObject>(COMPONENTS_LIBRARY_STR);
    // The two container variables depend on the `shared_ptr` bases, the last ones registered in
    // the first pass.
    registry.Register<VariableHashtable>(COMPONENTS_LIBRARY_STR);
    registry.Register<VariableList>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
