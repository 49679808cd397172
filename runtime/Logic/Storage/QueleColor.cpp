#include "runtime/Logic/Storage/QueleColor.h"

#include <cmath>

namespace Quelmar {

namespace {

int Channel(float value) {
    float scaled = value * 255.0f;
    // Written so NaN falls to 0 and no out-of-range float reaches the integer conversion.
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<int>(std::round(scaled));
}

} // namespace

std::string QueleColor::ToHexText() const {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float channel : {r, g, b, a}) {
        int value = Channel(channel);
        text += Digits[value >> 4];
        text += Digits[value & 0xF];
    }
    return text;
}

} // namespace Quelmar
