#pragma once

#include <string>
#include <utility>

namespace Quelmar::Components {

/// A definition record's label for the graph editor: (label, text), such as ("Message",
/// "Ready"). Nothing in the running game calls it.
class IWrapperData {
public:
    virtual ~IWrapperData() = default;
    virtual std::pair<std::string, std::string> GetInfo() const = 0;
};

} // namespace Quelmar::Components
