/*
 * Creates and checks a small digit challenge. `CreateRequest` draws digits from `_digts` and
 * returns them boxed as a request, and `CheckAnswer` takes that same value back with the player's
 * answer, so the request itself carries the expected digits between the two calls. Arguments
 * arrive as untyped values: one of the wrong type counts as 0 or as a wrong answer instead of
 * raising an error.
 */
#include "app/Core/ParentalControl/ParentalControlWrapper.h"

#include "runtime/Utility/Randomizer.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace GameApp {

namespace {

int IntArgument(const Engine::ValueList& args, std::size_t index) {
    if (index >= args.size() || !args[index].Is<int>()) {
        return 0;
    }
    return args[index].As<int>();
}

std::optional<std::vector<int>> AnswerDigits(const Engine::Value& answer) {
    if (answer.Is<std::shared_ptr<std::vector<int>>>()) {
        return *answer.As<std::shared_ptr<std::vector<int>>>();
    }
    if (answer.Is<std::shared_ptr<Engine::ValueList>>()) {
        std::vector<int> digits;
        for (const Engine::Value& digit : *answer.As<std::shared_ptr<Engine::ValueList>>()) {
            // A single element that is not an `int` rejects the whole answer; it is not skipped.
            if (!digit.Is<int>()) {
                return std::nullopt;
            }
            digits.push_back(digit.As<int>());
        }
        return digits;
    }
    return std::nullopt;
}

} // namespace

Engine::Value ParentalControlWrapper::CreateRequest(const Engine::ValueList& args) {
    const int asked = IntArgument(args, 0);
    // Held within the table's size: -3 shows none, and a count above the size shows the whole
    // table.
    const int shown = std::clamp(IntArgument(args, 1), 0, static_cast<int>(_digts.size()));
    auto request = std::make_shared<ParentalControlRequest>();
    for (int index : Quelmar::Randomizer::RandomIndices(shown)) {
        const int digit = _digts[static_cast<std::size_t>(index)];
        request->Shown.push_back(digit);
        // `Asked` is the start of `Shown`: if 7, 1, 9 are drawn and two are asked, it holds 7, 1.
        // Asking for more than are shown asks for all of them.
        if (static_cast<int>(request->Asked.size()) < asked) {
            request->Asked.push_back(digit);
        }
    }
    return Engine::Value::From(std::move(request));
}

bool ParentalControlWrapper::CheckAnswer(const Engine::Value& answer,
                                         const Engine::Value& request) {
    if (!request.Is<std::shared_ptr<ParentalControlRequest>>()) {
        return false;
    }
    const auto& pair = *request.As<std::shared_ptr<ParentalControlRequest>>();
    std::optional<std::vector<int>> digits = AnswerDigits(answer);
    if (!digits || digits->size() != pair.Asked.size()) {
        return false;
    }
    // Compared as sets: with as many digits as asked and no repeats, every asked digit is named.
    std::vector<int> given = std::move(*digits);
    std::vector<int> asked = pair.Asked;
    // Sorting makes the order irrelevant: 1, 7 matches an asked 7, 1, while 7, 7 does not.
    std::sort(given.begin(), given.end());
    std::sort(asked.begin(), asked.end());
    return given == asked;
}

} // namespace GameApp
