#pragma once

#include "engine/reflect/Value.h"

#include <span>

namespace GameApp {

/// The parental gate's questions and the check of their answers.
class IParentalControl {
public:
    virtual ~IParentalControl() = default;

    /// [0] count of digits to ask (int), [1] count of digits to show (int, at most 10); the
    /// request as an opaque value for `CheckAnswer`.
    virtual Engine::Value CreateRequest(std::span<const Engine::Value> args) = 0;
    /// `answer` is the list of digits tapped, `request` a value made by `CreateRequest`.
    virtual bool CheckAnswer(const Engine::Value& answer, const Engine::Value& request) = 0;
};

} // namespace GameApp
