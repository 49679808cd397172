#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/Utility/StringExt.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quelmar::Components {

/// Base of the operators of many operands (a sum, a product).
///
/// The construction hook makes `NumberOperands` input pins of `T`, "Operand 1" to "Operand N"
/// (none for 0 or less); they are the component's only inputs. The pins are interchangeable:
/// every value on any of them is appended to the operands in order of arrival, and when
/// `NumberOperands` values have arrived `Result` fires with `Operation` of them and a new set
/// begins. Register `MathMultiplyOperationAbstract<T>` (after `LogicComponent`) before the
/// concrete class. Main thread only.
template <class T>
class MathMultiplyOperationAbstract : public LogicComponent, public IInputPointParse {
public:
    OUTPUT_POINT<T> Result;
    std::int32_t NumberOperands = 0;
    /// A constant operand for the concrete operation.
    T InternalOperand{};

    /// Makes the operand pins anew.
    void Constructor() override {
        _inputPoints.clear();
        for (std::int32_t i = 1; i <= NumberOperands; ++i) {
            auto point = std::make_unique<INPUT_POINT<T>>();
            point->Handler = {this, &MathMultiplyOperationAbstract::OperandHandler};
            _inputPoints.emplace(StringExt::Fmt("Operand {0}", i), std::move(point));
        }
    }

    /// The operand pins, each name mapped to its point.
    InputPointMap GetInputPoints() override {
        InputPointMap map;
        for (const auto& [name, point] : _inputPoints) {
            map.emplace(name, *point);
        }
        return map;
    }

    static void Describe(Engine::TypeBuilder<MathMultiplyOperationAbstract>& t);

protected:
    MathMultiplyOperationAbstract() = default;

    /// The result for one complete set of operands, in order of arrival.
    virtual T Operation(const std::vector<T>& values) = 0;

private:
    void OperandHandler(PointArg<T> value) {
        _values.push_back(value);
        if (_values.size() == static_cast<std::size_t>(NumberOperands)) {
            T result = Operation(_values);
            _values.clear();
            Result.Execute(result);
        }
    }

    // Boxed so that the points keep their address for the links wired to them.
    std::map<std::string, std::unique_ptr<INPUT_POINT<T>>, std::less<>> _inputPoints;
    std::vector<T> _values;
};

} // namespace Quelmar::Components
