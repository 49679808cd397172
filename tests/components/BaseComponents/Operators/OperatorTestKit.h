#pragma once

#include "components/BaseComponents/Operators/OperatorText.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableLink.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Helpers of the operator tests: a tape that listens to a component's outputs as a linked graph
// would, and binding of variable links without a graph.
namespace Quelmar::Components::Testing {

/// Writes each firing of the outputs it listens to as "Pin" or "Pin value".
class Tape {
public:
    template <class T>
    void Listen(OUTPUT_POINT<T>& output, const std::string& name) {
        auto input = std::make_shared<INPUT_POINT<T>>();
        if constexpr (std::is_void_v<T>) {
            input->Handler = [this, name] { _lines.push_back(name); };
        } else {
            input->Handler = [this, name](PointArg<T> value) {
                _lines.push_back(name + " " + OperatorValueText(value));
            };
        }
        ASSERT_EQ(OutputPointHandle(output).Link(InputPointHandle(*input), nullptr),
                  PointLinkResult::Linked);
        _inputs.push_back(std::move(input));
    }

    /// The lines written since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        lines.swap(_lines);
        return lines;
    }

private:
    std::vector<std::string> _lines;
    std::vector<std::shared_ptr<void>> _inputs;
};

/// Binds `link` to `variable` as a variable link of a graph does.
template <class T>
void Bind(VARIABLE_LINK<T>& link, LogicComponent& variable) {
    ASSERT_TRUE(VARIABLE_LINK<T>::LinkType().Bind(&link, variable));
}

/// The names of a pin map, in map order.
template <class Map>
std::vector<std::string> Names(const Map& map) {
    std::vector<std::string> names;
    for (const auto& entry : map) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace Quelmar::Components::Testing
