#pragma once

#include "app/Core/Interfaces/IParentalControl.h"

#include <array>
#include <vector>

namespace GameApp {

/// A parental-gate request: the digits the user must tap and the digits on screen.
struct ParentalControlRequest {
    std::vector<int> Asked;
    std::vector<int> Shown;
};

/// The parental gate's digit puzzle over the digits 1 to 10. Keeps no state between requests.
class ParentalControlWrapper : public IParentalControl {
public:
    /// `args` = [asked count (int), shown count (int)]. The shown digits are 1 .. shown in a
    /// random order, the asked digits the first `asked` of them (all of them when asked exceeds
    /// shown). The result holds a `std::shared_ptr<ParentalControlRequest>`. A shown count
    /// outside 0..10 is clamped to it; missing or non-integer arguments count as 0.
    Engine::Value CreateRequest(const Engine::ValueList& args) override;

    /// True when `answer` (a `std::shared_ptr<std::vector<int>>`, or a `ValueList` of ints)
    /// holds as many digits as were asked and those digits are exactly the asked ones, in any
    /// order; a repeated digit never passes. False for anything that is not an answer or a
    /// request made by `CreateRequest`.
    bool CheckAnswer(const Engine::Value& answer, const Engine::Value& request) override;

private:
    static constexpr std::array<int, 10> _digts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};

} // namespace GameApp
