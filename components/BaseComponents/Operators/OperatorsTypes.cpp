/*
 * Registers the operator types that are not templates, all under the components library. The enums
 * are registered with an explicit name and a lambda that lists their members, because an enum
 * cannot carry a static name or a `Describe` of its own. The classes are registered by type alone;
 * those described here carry `STORED_NAME` and a static `Describe`, whose bodies stand above the
 * registration function.
 */
#include "components/BaseComponents/Operators/OperatorsTypes.h"

#include "components/BaseComponents/Operators/BranchingConditionType.h"
#include "components/BaseComponents/Operators/HashtableOperationAbstract.h"
#include "components/BaseComponents/Operators/HashtablePair.h"
#include "components/BaseComponents/Operators/HideBranchingFlag.h"
#include "components/BaseComponents/Operators/ListOperationAbstract.h"
#include "components/BaseComponents/Operators/SamplingType.h"
#include "components/BaseComponents/Operators/VectorMultiplyOperationAbstract.h"
#include "components/BaseComponents/Operators/VectorSingleOperationAbstract.h"
#include "components/BaseComponents/Operators/VectorType.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

// An ordinary class, so there is no `GenericArguments` call, and `Base` needs no `template`
// keyword because the builder's type is fixed.
void HashtableOperationAbstract::Describe(Engine::TypeBuilder<HashtableOperationAbstract>& t) {
    t.Base<LogicComponent>();
    t.Field("Variable", &HashtableOperationAbstract::Variable);
}

void ListOperationAbstract::Describe(Engine::TypeBuilder<ListOperationAbstract>& t) {
    t.Base<LogicComponent>();
    // Same field name as in the hash table base, but this link holds a shared `ValueList` and the
    // other a shared `ValueTable`, so each class describes its own.
    t.Field("Variable", &ListOperationAbstract::Variable);
}

void HashtablePair::Describe(Engine::TypeBuilder<HashtablePair>& t) {
    t.SetKind(Engine::TypeKind::Struct);
    t.Field("Key", &HashtablePair::Key);
    t.Field("Value", &HashtablePair::Value);
    // The pair has no default constructor, since it declares one with two arguments. Reflection
    // therefore has to be given this one to build a pair from parts, key first and value second.
    t.Constructor<Engine::Value, Engine::Value>();
}

void RegisterOperatorsTypes(Engine::TypeRegistry& registry) {
    registry.Register<BranchingConditionType>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.BranchingConditionType",
        [](Engine::TypeBuilder<BranchingConditionType>& t) {
            // Each text is paired with the enumerator itself, so the numbers stay in the enum's
            // definition. A new enumerator needs its own line here to be known by name.
            t.Member("Equal", BranchingConditionType::Equal);
            t.Member("Less", BranchingConditionType::Less);
            t.Member("More", BranchingConditionType::More);
            t.Member("MoreEqual", BranchingConditionType::MoreEqual);
            t.Member("LessEqual", BranchingConditionType::LessEqual);
        });
    registry.Register<HideBranchingFlag>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.HideBranchingFlag",
        [](Engine::TypeBuilder<HideBranchingFlag>& t) {
            t.Member("None", HideBranchingFlag::None);
            t.Member("HideInternal", HideBranchingFlag::HideInternal);
            t.Member("HideExternal", HideBranchingFlag::HideExternal);
        });
    registry.Register<SamplingType>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.SamplingType",
                                    [](Engine::TypeBuilder<SamplingType>& t) {
                                        t.Member("Sequence", SamplingType::Sequence);
                                        t.Member("Random", SamplingType::Random);
                                        t.Member("Shuffle", SamplingType::Shuffle);
                                    });
    registry.Register<VectorType>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.VectorType",
                                  [](Engine::TypeBuilder<VectorType>& t) {
                                      // The registered texts begin with an underscore that the C++
                                      // enumerators lack. Making the two spellings agree would
                                      // change the registered names.
                                      t.Member("_Vector2", VectorType::Vector2);
                                      t.Member("_Vector3", VectorType::Vector3);
                                      t.Member("_Vector4", VectorType::Vector4);
                                  });
    // No name is passed from here on; for this struct it is the "Quelmar.Components.HashtablePair"
    // held in `STORED_NAME`.
    registry.Register<HashtablePair>(COMPONENTS_LIBRARY_STR);
    registry.Register<VectorSingleOperationAbstract>(COMPONENTS_LIBRARY_STR);
    registry.Register<VectorMultiplyOperationAbstract>(COMPONENTS_LIBRARY_STR);
    registry.Register<HashtableOperationAbstract>(COMPONENTS_LIBRARY_STR);
    registry.Register<ListOperationAbstract>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
