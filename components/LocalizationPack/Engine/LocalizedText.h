#pragma once

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>

namespace Quelmar {

/// The resource of a `Text` tag: the text with its font (none when the language gives none).
struct LocalizedText {
    std::string Text;
    Engine::Ref<Engine::Object> Font;

    friend bool operator==(const LocalizedText& a, const LocalizedText& b) {
        return a.Text == b.Text && a.Font == b.Font;
    }
};

} // namespace Quelmar
