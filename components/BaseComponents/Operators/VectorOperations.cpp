/*
 * Describes the two vector operator bases to the reflection system, chooses the input pins they
 * offer, and pairs the operands of a two-vector operation. `GetInputPoints` follows the current
 * `Vector`, while `Constructor` binds the two-vector handlers for every size at once. Each of
 * those handlers forwards to `Pair`, which either stores the vector or runs the virtual operation
 * and passes its result to `HandlerResult`. The flags that say which operand is waiting are shared
 * by all sizes.
 */
#include "components/BaseComponents/Operators/VectorMultiplyOperationAbstract.h"
#include "components/BaseComponents/Operators/VectorSingleOperationAbstract.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

// Builds a new map on each call, so a change of `Vector` shows only when the method is called
// again. The keys repeat the field names registered in `Describe`; rename both together.
InputPointMap VectorSingleOperationAbstract::GetInputPoints() {
    InputPointMap map;
    switch (Vector) {
    case VectorType::Vector2:
        map.emplace("Vector2In", FieldMarker{});
        break;
    case VectorType::Vector3:
        map.emplace("Vector3In", FieldMarker{});
        break;
    case VectorType::Vector4:
        map.emplace("Vector4In", FieldMarker{});
        break;
    }
    return map;
}

void VectorSingleOperationAbstract::Describe(
    Engine::TypeBuilder<VectorSingleOperationAbstract>& t) {
    t.Base<LogicComponent>();
    t.Field("Vector2In", &VectorSingleOperationAbstract::Vector2In);
    t.Field("Vector3In", &VectorSingleOperationAbstract::Vector3In);
    t.Field("Vector4In", &VectorSingleOperationAbstract::Vector4In);
    t.Field("Vector", &VectorSingleOperationAbstract::Vector);
}

// All six pins are bound whatever `Vector` holds, so choosing another size needs no new binding.
void VectorMultiplyOperationAbstract::Constructor() {
    Vector2First.Handler = {this, &VectorMultiplyOperationAbstract::Vector2FirstHandler};
    Vector2Second.Handler = {this, &VectorMultiplyOperationAbstract::Vector2SecondHandler};
    Vector3First.Handler = {this, &VectorMultiplyOperationAbstract::Vector3FirstHandler};
    Vector3Second.Handler = {this, &VectorMultiplyOperationAbstract::Vector3SecondHandler};
    Vector4First.Handler = {this, &VectorMultiplyOperationAbstract::Vector4FirstHandler};
    Vector4Second.Handler = {this, &VectorMultiplyOperationAbstract::Vector4SecondHandler};
}

// Both pins of a size are offered together, because `Pair` gives no result until each has received
// a vector.
InputPointMap VectorMultiplyOperationAbstract::GetInputPoints() {
    InputPointMap map;
    switch (Vector) {
    case VectorType::Vector2:
        map.emplace("Vector2First", FieldMarker{});
        map.emplace("Vector2Second", FieldMarker{});
        break;
    case VectorType::Vector3:
        map.emplace("Vector3First", FieldMarker{});
        map.emplace("Vector3Second", FieldMarker{});
        break;
    case VectorType::Vector4:
        map.emplace("Vector4First", FieldMarker{});
        map.emplace("Vector4Second", FieldMarker{});
        break;
    }
    return map;
}

// At most one flag is set between calls. Example: (1,2) then (3,4) on the first pin leaves (3,4)
// stored; (5,6) on the second pin then runs the operation on (3,4) and (5,6) and leaves both flags
// false.
template <class V>
void VectorMultiplyOperationAbstract::Pair(V vector, bool first, V& storedFirst, V& storedSecond,
                                           Operation<V> operation) {
    if (first ? _secondSet : _firstSet) {
        // Cleared before the result goes out, so a vector that comes back in during
        // `HandlerResult` starts a new pair instead of meeting a used operand.
        _firstSet = false;
        _secondSet = false;
        // The member pointer names a virtual method, so the call reaches the concrete class's
        // override. The arriving vector is used directly and is never stored.
        HandlerResult(first ? (this->*operation)(vector, storedSecond)
                            : (this->*operation)(storedFirst, vector));
    } else if (first) {
        storedFirst = vector;
        _firstSet = true;
    } else {
        storedSecond = vector;
        _secondSet = true;
    }
}

// The flag passed to `Pair` names the arriving pin, but the stores keep the order first, second in
// both handlers; swapping them would mix up the operands.
void VectorMultiplyOperationAbstract::Vector2FirstHandler(Engine::Vector2 vector) {
    Pair(vector, true, _firstV2, _secondV2, &VectorMultiplyOperationAbstract::Vector2Operation);
}
void VectorMultiplyOperationAbstract::Vector2SecondHandler(Engine::Vector2 vector) {
    Pair(vector, false, _firstV2, _secondV2, &VectorMultiplyOperationAbstract::Vector2Operation);
}
void VectorMultiplyOperationAbstract::Vector3FirstHandler(Engine::Vector3 vector) {
    Pair(vector, true, _firstV3, _secondV3, &VectorMultiplyOperationAbstract::Vector3Operation);
}
void VectorMultiplyOperationAbstract::Vector3SecondHandler(Engine::Vector3 vector) {
    Pair(vector, false, _firstV3, _secondV3, &VectorMultiplyOperationAbstract::Vector3Operation);
}
void VectorMultiplyOperationAbstract::Vector4FirstHandler(Engine::Vector4 vector) {
    Pair(vector, true, _firstV4, _secondV4, &VectorMultiplyOperationAbstract::Vector4Operation);
}
void VectorMultiplyOperationAbstract::Vector4SecondHandler(Engine::Vector4 vector) {
    Pair(vector, false, _firstV4, _secondV4, &VectorMultiplyOperationAbstract::Vector4Operation);
}

void VectorMultiplyOperationAbstract::Describe(
    Engine::TypeBuilder<VectorMultiplyOperationAbstract>& t) {
    t.Base<LogicComponent>();
    t.Field("Vector2First", &VectorMultiplyOperationAbstract::Vector2First);
    t.Field("Vector2Second", &VectorMultiplyOperationAbstract::Vector2Second);
    t.Field("Vector3First", &VectorMultiplyOperationAbstract::Vector3First);
    t.Field("Vector3Second", &VectorMultiplyOperationAbstract::Vector3Second);
    t.Field("Vector4First", &VectorMultiplyOperationAbstract::Vector4First);
    t.Field("Vector4Second", &VectorMultiplyOperationAbstract::Vector4Second);
    t.Field("Vector", &VectorMultiplyOperationAbstract::Vector);
}

} // namespace Quelmar::Components
