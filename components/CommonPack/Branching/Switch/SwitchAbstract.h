#pragma once

#include "engine/log/Debug.h"
#include "engine/reflect/StoredName.h"
#include "engine/text/Format.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quelmar::Components {

/// Base of the switches: branches on the value `ValueToBeChecked` carries to the output pin of
/// the first listed value it equals (`CompareEqual`). The pins are made on the first request of
/// the builder, one per element of `SwitchValues` under its text (`GetValueString`), and fixed
/// from then on. A value listed twice keeps the first pin and logs a warning for the others. A
/// value that matches nothing executes nothing. Register `SwitchAbstract<T>` before the concrete
/// class.
template <class T>
class SwitchAbstract : public LogicComponent, public IOutputPointParse {
public:
    INPUT_POINT<T> ValueToBeChecked;
    std::vector<T> SwitchValues;

    void Constructor() override {
        ValueToBeChecked.Handler = {this, &SwitchAbstract::ValueToBeCheckedHandler};
    }

    OutputPointMap GetOutputPoints() override {
        if (_outputPoints.empty()) {
            for (const T& value : SwitchValues) {
                std::string key = GetValueString(value);
                if (_points.count(key) != 0) {
                    Engine::Debug::LogWarning(Engine::Format(
                        "[Quelmar]: warning switch value [{0}] is listed twice, component [{1}]; "
                        "the first pin is kept",
                        key, GetName()));
                    continue;
                }
                auto point = std::make_unique<OUTPUT_POINT<>>();
                _outputPoints.emplace(key, *point);
                _points.emplace(std::move(key), std::move(point));
            }
        }
        return _outputPoints;
    }

    static void Describe(Engine::TypeBuilder<SwitchAbstract>& t);

protected:
    SwitchAbstract() = default;

    virtual bool CompareEqual(PointArg<T> checked, const T& listed) const = 0;
    virtual std::string GetValueString(const T& value) const = 0;

    void ValueToBeCheckedHandler(PointArg<T> value) {
        for (const T& listed : SwitchValues) {
            if (CompareEqual(value, listed)) {
                auto point = _points.find(GetValueString(listed));
                if (point != _points.end()) {
                    point->second->Execute();
                }
                return;
            }
        }
    }

private:
    // The pins by text; boxed so the map's entries keep their address.
    std::map<std::string, std::unique_ptr<OUTPUT_POINT<>>, std::less<>> _points;
    OutputPointMap _outputPoints;
};

} // namespace Quelmar::Components
