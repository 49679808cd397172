#pragma once

#include "app/Core/Utils/ListExt.h"
#include "components/BaseComponents/Operators/ArrayItems.h"
#include "components/BaseComponents/Operators/OperatorText.h"
#include "components/BaseComponents/Operators/SamplingType.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/Randomizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quelmar::Components {

/// Base of the samplers of a shared array (the variable bound to `Variable`): each `DoStep`
/// fires `ItemValue` with the next item by `Sampling`.
///
/// - `Sequence`: the items in index order.
/// - `Random`: any item (`ListExt::Random`; the zero value for an empty array); never completes.
/// - `Shuffle`: every item once per pass in a shuffled order (`Randomizer::RandomIndices`).
///
/// At the end of a pass, with `Loop` the next pass begins (a new order for `Shuffle`); without,
/// `Complete` fires once, in the step of the last item (the first step for an empty array), and
/// later steps fire nothing until `Reset`. `Reset` and `Complete` are offered only when the
/// sampler can complete (not `Loop`, not `Random`). An array whose length changed during a
/// `Shuffle` pass gets a new order for its new length at the position reached; a `Sequence` past
/// the end of a shrunk array is at its end. While no variable is bound `DoStep` logs the
/// unbound-link error and fires nothing; a null array throws `NullReferenceError` to the caller.
/// Register `ArraySamplingAbstract<T>` (after `LogicComponent`) before the concrete class. Main
/// thread only.
template <class T>
class ArraySamplingAbstract : public LogicComponent,
                              public IInputPointParse,
                              public IOutputPointParse {
public:
    INPUT_POINT<> DoStep;
    INPUT_POINT<> Reset;
    OUTPUT_POINT<T> ItemValue;
    OUTPUT_POINT<> Complete;
    VARIABLE_LINK<Engine::SharedArray<T>> Variable;
    SamplingType Sampling = SamplingType::Sequence;
    bool Loop = false;

    /// Assigns the two input handlers; an override calls this first.
    void Constructor() override {
        DoStep.Handler = {this, &ArraySamplingAbstract::DoStepHandler};
        Reset.Handler = {this, &ArraySamplingAbstract::ResetHandler};
    }

    InputPointMap GetInputPoints() override {
        InputPointMap map;
        map.emplace("DoStep", FieldMarker{});
        if (CanComplete()) {
            map.emplace("Reset", FieldMarker{});
        }
        return map;
    }

    OutputPointMap GetOutputPoints() override {
        OutputPointMap map;
        map.emplace("ItemValue", FieldMarker{});
        if (CanComplete()) {
            map.emplace("Complete", FieldMarker{});
        }
        return map;
    }

    static void Describe(Engine::TypeBuilder<ArraySamplingAbstract>& t);

protected:
    ArraySamplingAbstract() = default;

private:
    bool CanComplete() const { return !Loop && Sampling != SamplingType::Random; }

    void DoStepHandler() {
        if (!Variable.VariableWasSet()) {
            LogVariableNotBound(GetName(), "Variable");
            return;
        }
        switch (Sampling) {
        case SamplingType::Sequence:
            SequenceStep();
            break;
        case SamplingType::Random: {
            const T item = ListExt::Random(ArrayItems(Variable.Value()));
            ItemValue.Execute(item);
            break;
        }
        case SamplingType::Shuffle:
            ShuffleStep();
            break;
        }
    }

    void SequenceStep() {
        const std::size_t length = ArrayItems(Variable.Value()).size();
        if (_currentIndex < length) {
            // A copy, taken before firing: a handler may assign another array.
            const T item = (*Variable.Value())[_currentIndex];
            ++_currentIndex;
            ItemValue.Execute(item);
        }
        // Read again: a handler may have assigned a shorter or longer array, or none.
        if (_currentIndex >= ArrayItems(Variable.Value()).size()) {
            EndOfPass();
        }
    }

    void ShuffleStep() {
        const std::size_t length = ArrayItems(Variable.Value()).size();
        if (!_shuffleIndices || _shuffleIndices->size() != length) {
            _shuffleIndices = Randomizer::RandomIndices(static_cast<std::int32_t>(length));
            _currentIndex = std::min(_currentIndex, length);
        }
        if (_currentIndex < _shuffleIndices->size()) {
            const std::size_t index = static_cast<std::size_t>((*_shuffleIndices)[_currentIndex]);
            const T item = (*Variable.Value())[index];
            ++_currentIndex;
            ItemValue.Execute(item);
        }
        if (_shuffleIndices && _currentIndex >= _shuffleIndices->size()) {
            if (Loop) {
                _shuffleIndices.reset();
            }
            EndOfPass();
        }
    }

    void EndOfPass() {
        if (Loop) {
            _currentIndex = 0;
            return;
        }
        if (!_completed) {
            _completed = true;
            Complete.Execute();
        }
    }

    void ResetHandler() {
        _shuffleIndices.reset();
        _completed = false;
        _currentIndex = 0;
    }

    bool _completed = false;
    std::size_t _currentIndex = 0;
    std::optional<std::vector<std::int32_t>> _shuffleIndices;
};

} // namespace Quelmar::Components
