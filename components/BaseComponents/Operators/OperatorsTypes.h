#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the enums of the operator bases ("Quelmar.Components.BranchingConditionType",
/// "HideBranchingFlag", "SamplingType", "VectorType"), "Quelmar.Components.HashtablePair" and the
/// non-generic bases ("Quelmar.Components.VectorSingleOperationAbstract",
/// "VectorMultiplyOperationAbstract", "HashtableOperationAbstract", "ListOperationAbstract"). The
/// generic bases are registered per argument by the folder that uses them, before the concrete
/// class.
void RegisterOperatorsTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
