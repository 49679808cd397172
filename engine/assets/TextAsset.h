#pragma once

#include "engine/object/Object.h"

#include <string>
#include <utility>

namespace Engine {

/// An asset that holds a text (JSON records, settings, plain texts), as content loads it.
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text)
        : Object(std::move(name))
        , _text(std::move(text)) {}

    /// The text (UTF-8); valid while the asset lives.
    const std::string& GetText() const { return _text; }

private:
    std::string _text;
};

} // namespace Engine
