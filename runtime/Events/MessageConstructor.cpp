/*
 * Picks a constructor for a message from run-time argument values and invokes it. `Takes` filters
 * the constructors by argument count and by `Accepts` for each argument, and `IsMoreSpecific` then
 * compares the remaining ones in pairs, one parameter at a time. A constructor wins by beating
 * every other that takes the arguments; otherwise the naming helpers build the text of the error
 * that is thrown. Nothing is cached, so each call repeats the whole selection.
 */
#include "runtime/Events/MessageConstructor.h"

#include "engine/object/Object.h"
#include "engine/reflect/ConstructorInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueConvert.h"
#include "runtime/Events/MessageConstructorError.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

namespace Quelmar {

namespace {

using Engine::TypeRef;
using Engine::Value;
using Engine::ValueKind;

// For these kinds the kind alone does not settle a match; the C++ type or the registered class has
// to be compared as well.
bool IsClassKind(ValueKind kind) {
    return kind == ValueKind::Object || kind == ValueKind::Instance || kind == ValueKind::Other;
}

// The class recorded in the parameter is preferred, with a registry lookup by C++ type as the
// fallback. The result can be null for an unregistered class, so callers test it.
const Engine::TypeInfo* ClassOf(const TypeRef& parameter, const Engine::TypeRegistry& registry) {
    return parameter.Info != nullptr ? parameter.Info : registry.Find(parameter.Cpp);
}

// Whether an object of the argument's class is a `parameter` (same class, or registered classes of
// which the argument's derives from the parameter's).
bool IsInstanceOf(const Value& argument, const TypeRef& parameter,
                  const Engine::TypeRegistry& registry) {
    // Equal C++ types match without the registry, so a class that was never registered still fits
    // a parameter of exactly its own type.
    if (std::type_index(argument.CppType()) == parameter.Cpp) {
        return true;
    }
    const Engine::TypeInfo* target = ClassOf(parameter, registry);
    const Engine::TypeInfo* actual = registry.TypeOf(argument);
    return target != nullptr && actual != nullptr && target->IsAssignableFrom(*actual);
}

bool Accepts(const TypeRef& parameter, const Value& argument,
             const Engine::TypeRegistry& registry) {
    const ValueKind held = argument.Kind();
    // Tested before the switch, because a null argument has no type to compare and a `Value`
    // parameter puts no condition on the argument.
    if (held == ValueKind::Null || parameter.Kind == ValueKind::Any) {
        return true;
    }
    switch (parameter.Kind) {
    case ValueKind::Bool:
    case ValueKind::String:
        return held == parameter.Kind;
    case ValueKind::Enum:
    case ValueKind::Struct:
    case ValueKind::Callback:
        return held == parameter.Kind && std::type_index(argument.CppType()) == parameter.Cpp;
    case ValueKind::Object:
        if (held != ValueKind::Object) {
            return false;
        }
        // A parameter of the root object class takes any object, even one whose class the registry
        // does not know.
        return parameter.Cpp == typeid(Engine::Object) ||
               IsInstanceOf(argument, parameter, registry);
    case ValueKind::Instance:
        return held == ValueKind::Instance && IsInstanceOf(argument, parameter, registry);
    case ValueKind::Other:
        // A class taken by reference: a plain instance, or a value struct of exactly that type.
        return (held == ValueKind::Instance && IsInstanceOf(argument, parameter, registry)) ||
               (held == ValueKind::Struct && std::type_index(argument.CppType()) == parameter.Cpp);
    default:
        // Widening goes from the held kind to the parameter's: an `Int32` passes for an `int64_t`
        // parameter, but an `Int64` does not pass for an `int32_t` one.
        return Engine::IsNumericKind(parameter.Kind) && Engine::IsNumericKind(held) &&
               Engine::WidensTo(held, parameter.Kind);
    }
}

bool Takes(const Engine::ConstructorInfo& constructor, std::span<const Value> arguments,
           const Engine::TypeRegistry& registry) {
    std::span<const TypeRef> parameters = constructor.Parameters();
    // Equal counts are also what lets `IsMoreSpecific` index both parameter lists by argument
    // position without a bounds check.
    if (parameters.size() != arguments.size()) {
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!Accepts(parameters[i], arguments[i], registry)) {
            return false;
        }
    }
    return true;
}

// Whether `parameter` is exactly the type of the (non-null) argument.
bool IsExactly(const TypeRef& parameter, const Value& argument) {
    const ValueKind held = argument.Kind();
    // A `Value` parameter never counts as exact, so it cannot win on that ground over a typed one.
    if (parameter.Kind == ValueKind::Any) {
        return false;
    }
    // Kinds can differ here although the types agree, as when a struct argument meets a parameter
    // of kind `Other`, so the C++ types decide.
    if (IsClassKind(parameter.Kind) || held == ValueKind::Enum || held == ValueKind::Struct ||
        held == ValueKind::Callback) {
        return std::type_index(argument.CppType()) == parameter.Cpp;
    }
    return held == parameter.Kind;
}

// Whether a value of type `from` can be passed for `to` (`to` is `from` or one of its bases).
bool IsAssignable(const TypeRef& to, const TypeRef& from, const Engine::TypeRegistry& registry) {
    if (to.Kind == ValueKind::Any) {
        return true;
    }
    // Outside the classes there is no order between types. A text and an enum parameter, both open
    // to a null argument, therefore stay tied.
    if (!IsClassKind(to.Kind) || !IsClassKind(from.Kind)) {
        return false;
    }
    if (to.Kind == ValueKind::Object && to.Cpp == typeid(Engine::Object)) {
        return from.Kind == ValueKind::Object;
    }
    const Engine::TypeInfo* target = ClassOf(to, registry);
    const Engine::TypeInfo* source = ClassOf(from, registry);
    return target != nullptr && source != nullptr && target->IsAssignableFrom(*source);
}

// 0 when neither parameter is more specific for the argument, 1 when `a` is, 2 when `b` is.
int MoreSpecificParameter(const TypeRef& a, const TypeRef& b, const Value& argument,
                          const Engine::TypeRegistry& registry) {
    if (a.Cpp == b.Cpp) {
        return 0;
    }
    // An exact match is settled first; a null argument has no type and goes straight to comparing
    // the parameters with each other.
    if (!argument.IsNull()) {
        if (IsExactly(a, argument)) {
            return 1;
        }
        if (IsExactly(b, argument)) {
            return 2;
        }
    }
    bool aTakesB = false;
    bool bTakesA = false;
    if (Engine::IsNumericKind(a.Kind) && Engine::IsNumericKind(b.Kind)) {
        aTakesB = Engine::WidensTo(b.Kind, a.Kind);
        bTakesA = Engine::WidensTo(a.Kind, b.Kind);
    } else {
        // With a null argument, `a` a `Value` and `b` a text, `a` takes `b` but not the reverse,
        // so the result is 2: the parameter that accepts less is the more specific.
        aTakesB = IsAssignable(a, b, registry);
        bTakesA = IsAssignable(b, a, registry);
    }
    // Either each takes the other or neither does, and both cases leave the pair without an order.
    if (aTakesB == bTakesA) {
        return 0;
    }
    return aTakesB ? 2 : 1;
}

// Whether `a` is at least as specific as `b` for every argument and more specific for one.
bool IsMoreSpecific(const Engine::ConstructorInfo& a, const Engine::ConstructorInfo& b,
                    std::span<const Value> arguments, const Engine::TypeRegistry& registry) {
    bool aBetter = false;
    bool bBetter = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        switch (
            MoreSpecificParameter(a.Parameters()[i], b.Parameters()[i], arguments[i], registry)) {
        case 1:
            aBetter = true;
            break;
        case 2:
            bBetter = true;
            break;
        default:
            break;
        }
    }
    // One worse parameter spoils the win. For two `Int32` arguments, (`Value`, `int32_t`) against
    // (`int32_t`, `Value`) sets both flags, so neither constructor beats the other and the call
    // ends as ambiguous.
    return aBetter && !bBetter;
}

std::string ArgumentName(const Value& argument, const Engine::TypeRegistry& registry) {
    const ValueKind kind = argument.Kind();
    if (kind == ValueKind::Null) {
        return "null";
    }
    if (kind == ValueKind::Enum || kind == ValueKind::Struct || kind == ValueKind::Object ||
        kind == ValueKind::Instance) {
        // The registered name is preferred; an unregistered type falls back to its C++ name, so
        // the error text still identifies it.
        if (const Engine::TypeInfo* type = registry.TypeOf(argument)) {
            return type->FullName();
        }
        return Engine::CppTypeName(argument.CppType());
    }
    return std::string(Engine::ValueKindName(kind));
}

std::string ParameterName(const TypeRef& parameter, const Engine::TypeRegistry& registry) {
    if (parameter.Kind == ValueKind::Any) {
        return "Value";
    }
    if (const Engine::TypeInfo* type = ClassOf(parameter, registry)) {
        return type->FullName();
    }
    if (parameter.Kind == ValueKind::Other) {
        int status = 0;
        // `__cxa_demangle` returns a buffer from `malloc`, hence `std::free` as the deleter. If
        // demangling fails, the raw type name is used.
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(parameter.Cpp.name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(parameter.Cpp.name());
    }
    return std::string(Engine::ValueKindName(parameter.Kind));
}

std::string ArgumentList(std::span<const Value> arguments, const Engine::TypeRegistry& registry) {
    std::string text = "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ") + ArgumentName(arguments[i], registry);
    }
    return text + ")";
}

std::string ParameterList(const Engine::ConstructorInfo& constructor,
                          const Engine::TypeRegistry& registry) {
    std::string text = "(";
    std::span<const TypeRef> parameters = constructor.Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        text += (i == 0 ? "" : ", ") + ParameterName(parameters[i], registry);
    }
    return text + ")";
}

} // namespace

const Engine::ConstructorInfo* SelectMessageConstructor(const Engine::TypeInfo& type,
                                                        std::span<const Value> arguments) {
    const Engine::TypeRegistry& registry = type.Registry();
    std::span<const Engine::ConstructorInfo> constructors = type.Constructors();
    const Engine::ConstructorInfo* chosen = nullptr;
    bool found = false;
    // The winner must beat every other constructor that takes the arguments; with a handful of
    // overloads per class the quadratic check costs less than collecting the candidates.
    for (const Engine::ConstructorInfo& candidate : constructors) {
        if (!Takes(candidate, arguments, registry)) {
            continue;
        }
        // Remembers that something took the arguments, which later separates a tie from having no
        // match at all.
        found = true;
        bool beatsAll = true;
        for (const Engine::ConstructorInfo& other : constructors) {
            // Constructors that do not take the arguments are no rivals, so a sole candidate wins
            // without any comparison.
            if (&other != &candidate && Takes(other, arguments, registry) &&
                !IsMoreSpecific(candidate, other, arguments, registry)) {
                beatsAll = false;
                break;
            }
        }
        if (beatsAll) {
            chosen = &candidate;
            break;
        }
    }
    if (chosen != nullptr) {
        return chosen;
    }
    if (!found) {
        // Null is returned only for an empty argument list, so `ConstructMessage` drops no
        // arguments when it then creates the default instance.
        if (arguments.empty() && !type.IsObjectType() && type.CanCreate()) {
            return nullptr; // the C++ default constructor is the public parameterless one
        }
        throw MissingConstructorError("[Quelmar]: " + type.FullName() +
                                      " has no public constructor that takes " +
                                      ArgumentList(arguments, registry));
    }
    // The candidates are gathered again only on this failing path, which keeps a successful
    // selection free of allocation.
    std::string matches;
    for (const Engine::ConstructorInfo& candidate : constructors) {
        if (Takes(candidate, arguments, registry)) {
            matches += (matches.empty() ? "" : ", ") + ParameterList(candidate, registry);
        }
    }
    throw AmbiguousConstructorError(
        "[Quelmar]: the arguments " + ArgumentList(arguments, registry) + " fit several public " +
        "constructors of " + type.FullName() + " equally well: " + matches);
}

Value ConstructMessage(const Engine::TypeInfo& type, std::span<const Value> arguments) {
    const Engine::ConstructorInfo* constructor = SelectMessageConstructor(type, arguments);
    // Null is not a failure here, since a failed selection has already thrown; it asks for default
    // construction.
    if (constructor == nullptr) {
        return type.CreateBoxed();
    }
    return constructor->Invoke(arguments);
}

} // namespace Quelmar
