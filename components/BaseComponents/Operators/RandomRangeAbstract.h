#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the random values from a range: `Random` fires `Result` with `RandomOperation` of the
/// bounds. The bounds start as `DefaultMin` and `DefaultMax` (copied once by the construction
/// hook); `SetMin` and `SetMax` store new ones without firing anything. Register
/// `RandomRangeAbstract<T>` (after `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class RandomRangeAbstract : public LogicComponent {
public:
    INPUT_POINT<T> SetMin;
    INPUT_POINT<T> SetMax;
    INPUT_POINT<> Random;
    OUTPUT_POINT<T> Result;
    T DefaultMin{};
    T DefaultMax{};

    /// Assigns the three input handlers and copies the defaults; an override calls this first.
    void Constructor() override {
        SetMin.Handler = {this, &RandomRangeAbstract::SetMinHandler};
        SetMax.Handler = {this, &RandomRangeAbstract::SetMaxHandler};
        Random.Handler = {this, &RandomRangeAbstract::RandomHandler};
        _min = DefaultMin;
        _max = DefaultMax;
    }

    static void Describe(Engine::TypeBuilder<RandomRangeAbstract>& t);

protected:
    RandomRangeAbstract() = default;

    /// A random value between `min` and `max`.
    virtual T RandomOperation(PointArg<T> min, PointArg<T> max) = 0;

private:
    void SetMinHandler(PointArg<T> value) { _min = value; }
    void SetMaxHandler(PointArg<T> value) { _max = value; }
    void RandomHandler() { Result.Execute(RandomOperation(_min, _max)); }

    T _min{};
    T _max{};
};

} // namespace Quelmar::Components
