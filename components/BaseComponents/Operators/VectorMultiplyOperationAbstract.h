#pragma once

#include "components/BaseComponents/Operators/VectorType.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

namespace Quelmar::Components {

/// Base of the operations on two vectors of one size
/// ("Quelmar.Components.VectorMultiplyOperationAbstract").
///
/// `Vector` chooses the offered pair (`Vector2First` and `Vector2Second`, or the 3D or 4D pair;
/// none for another value). When a vector arrives on one pin of the pair and one is waiting from
/// the other, the size's operation runs on the two, the first pin's vector first, and
/// `HandlerResult` gets its result; otherwise the vector waits (replacing an earlier one of that
/// pin). The concrete class supplies the three operations and `HandlerResult`. Main thread only.
class VectorMultiplyOperationAbstract : public LogicComponent, public IInputPointParse {
public:
    INPUT_POINT<Engine::Vector2> Vector2First;
    INPUT_POINT<Engine::Vector2> Vector2Second;
    INPUT_POINT<Engine::Vector3> Vector3First;
    INPUT_POINT<Engine::Vector3> Vector3Second;
    INPUT_POINT<Engine::Vector4> Vector4First;
    INPUT_POINT<Engine::Vector4> Vector4Second;
    VectorType Vector = VectorType::Vector3;

    /// Assigns the six input handlers; an override calls this first.
    void Constructor() override;

    InputPointMap GetInputPoints() override;

    static constexpr Engine::StoredName<VectorMultiplyOperationAbstract> STORED_NAME{
        "Quelmar.Components.VectorMultiplyOperationAbstract"};
    static void Describe(Engine::TypeBuilder<VectorMultiplyOperationAbstract>& t);

protected:
    VectorMultiplyOperationAbstract() = default;

    virtual Engine::Value Vector2Operation(Engine::Vector2 first, Engine::Vector2 second) = 0;
    virtual Engine::Value Vector3Operation(Engine::Vector3 first, Engine::Vector3 second) = 0;
    virtual Engine::Value Vector4Operation(Engine::Vector4 first, Engine::Vector4 second) = 0;
    /// Receives the result of each completed pair.
    virtual void HandlerResult(const Engine::Value& result) = 0;

private:
    template <class V>
    using Operation = Engine::Value (VectorMultiplyOperationAbstract::*)(V, V);

    // A vector on the first (`first`) or the second pin of one size: completes a waiting vector
    // of the other pin, else waits in its store.
    template <class V>
    void Pair(V vector, bool first, V& storedFirst, V& storedSecond, Operation<V> operation);

    void Vector2FirstHandler(Engine::Vector2 vector);
    void Vector2SecondHandler(Engine::Vector2 vector);
    void Vector3FirstHandler(Engine::Vector3 vector);
    void Vector3SecondHandler(Engine::Vector3 vector);
    void Vector4FirstHandler(Engine::Vector4 vector);
    void Vector4SecondHandler(Engine::Vector4 vector);

    Engine::Vector2 _firstV2;
    Engine::Vector2 _secondV2;
    Engine::Vector3 _firstV3;
    Engine::Vector3 _secondV3;
    Engine::Vector4 _firstV4;
    Engine::Vector4 _secondV4;
    // Shared by the three sizes: only one size's pins are offered.
    bool _firstSet = false;
    bool _secondSet = false;
};

} // namespace Quelmar::Components
