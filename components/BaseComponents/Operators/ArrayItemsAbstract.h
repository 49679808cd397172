#pragma once

#include "components/BaseComponents/Operators/ArrayItems.h"
#include "components/BaseComponents/Operators/OperatorText.h"
#include "components/BaseComponents/Operators/OwnEquals.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableLink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quelmar::Components {

/// Base of the item access of a shared array (the variable bound to `Variable`).
///
/// `GetItem` with an index inside the array fires `ItemValue` with that item; any other index
/// fires nothing. `ContainsItem` fires `ContainsResult` with `ChekingValueContains` of the value.
/// While no variable is bound both log the unbound-link error and fire nothing; a null array
/// throws `NullReferenceError` to the caller. Register
/// `ArrayItemsAbstract<T>` (after `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class ArrayItemsAbstract : public LogicComponent {
public:
    INPUT_POINT<std::int32_t> GetItem;
    INPUT_POINT<T> ContainsItem;
    OUTPUT_POINT<T> ItemValue;
    OUTPUT_POINT<std::int32_t> ContainsResult;
    VARIABLE_LINK<Engine::SharedArray<T>> Variable;

    /// Assigns the two input handlers; an override calls this first.
    void Constructor() override {
        GetItem.Handler = {this, &ArrayItemsAbstract::GetItemHandler};
        ContainsItem.Handler = {this, &ArrayItemsAbstract::ContainsItemHandler};
    }

    static void Describe(Engine::TypeBuilder<ArrayItemsAbstract>& t);

protected:
    ArrayItemsAbstract() = default;

    /// The index of the first item equal to `value` (its own equality), or -1. Only called while
    /// a variable is bound; throws `NullReferenceError` for a null array.
    virtual std::int32_t ChekingValueContains(PointArg<T> value) {
        const std::vector<T>& items = ArrayItems(Variable.Value());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (OwnEquals<T>(items[i], value)) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

private:
    void GetItemHandler(std::int32_t index) {
        if (!Variable.VariableWasSet()) {
            LogVariableNotBound(GetName(), "Variable");
            return;
        }
        const std::vector<T>& items = ArrayItems(Variable.Value());
        if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
            // A copy: a handler may assign the array while the item is handed on.
            const T item = items[static_cast<std::size_t>(index)];
            ItemValue.Execute(item);
        }
    }

    void ContainsItemHandler(PointArg<T> value) {
        if (!Variable.VariableWasSet()) {
            LogVariableNotBound(GetName(), "Variable");
            return;
        }
        ContainsResult.Execute(ChekingValueContains(value));
    }
};

} // namespace Quelmar::Components
