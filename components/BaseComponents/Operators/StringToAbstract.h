#pragma once

#include "components/BaseComponents/Operators/OperatorText.h"
#include "engine/log/Debug.h"
#include "engine/reflect/StoredName.h"
#include "engine/text/Format.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <string>

namespace Quelmar::Components {

/// The error of a text a parse operator could not read: {0} the component, {1} the text, {2} the
/// short name of the value type ("Int32").
inline constexpr const char* PARSE_ERROR_STR =
    "[Quelmar]: LogicComponent [{0}] error parsing string [{1}] to [{2}]";

/// Base of the parsers of text: each text on `String` fires `ParsingValue` with what `TryParse`
/// read, or logs `PARSE_ERROR_STR` when it could not. Register `StringToAbstract<T>` (after
/// `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class StringToAbstract : public LogicComponent {
public:
    INPUT_POINT<std::string> String;
    OUTPUT_POINT<T> ParsingValue;

    /// Assigns the handler of `String`; an override calls this first.
    void Constructor() override { String.Handler = {this, &StringToAbstract::StringHandler}; }

    static void Describe(Engine::TypeBuilder<StringToAbstract>& t);

protected:
    StringToAbstract() = default;

    /// Reads `text` into `result`; false when it holds no `T`.
    virtual bool TryParse(const std::string& text, T& result) = 0;

private:
    void StringHandler(const std::string& text) {
        T result{};
        if (TryParse(text, result)) {
            ParsingValue.Execute(result);
        } else {
            Engine::Debug::LogError(
                Engine::Format(PARSE_ERROR_STR, GetName(), text, OperatorTypeName(typeid(T))));
        }
    }
};

} // namespace Quelmar::Components
