#pragma once

#include "engine/reflect/Value.h"
#include "engine/reflect/ValueContainers.h"

namespace GameApp {

/// The parental gate's digit puzzle: a request asks for some of the digits shown, and an answer
/// passes when it names exactly the asked ones. Main thread only.
class IParentalControl {
public:
    virtual ~IParentalControl() = default;

    /// `args[0]` is the count of digits to ask, `args[1]` the count to show (at most 10). The
    /// result is an opaque request to hand back to `CheckAnswer`.
    virtual Engine::Value CreateRequest(const Engine::ValueList& args) = 0;
    /// Whether `answer`, the digits the user tapped, solves `request`.
    virtual bool CheckAnswer(const Engine::Value& answer, const Engine::Value& request) = 0;
};

} // namespace GameApp
