#pragma once

#include "engine/object/Object.h"

#include <string>

namespace Engine {

/// A typeface that text labels name. Nothing is rasterised yet: a font is its name and its
/// default size.
class Font : public Object {
public:
    explicit Font(std::string name, int defaultSize = 14)
        : Object(std::move(name))
        , _defaultSize(defaultSize) {}

    int DefaultSize() const { return _defaultSize; }

private:
    int _defaultSize;
};

} // namespace Engine
