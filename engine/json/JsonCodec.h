#pragma once

#include "engine/json/JsonForm.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

/// How values of one C++ type read and write JSON: booleans, numbers (enums as their integers,
/// 64-bit integers exact), strings, lists as arrays, and registered records and value structs
/// as objects keyed by their field names.
struct JsonCodec {
    /// Applies `json` onto the value at `target`. A value of the wrong kind (or out of range)
    /// leaves the target unchanged, records a problem and gives false. A list changes only as a
    /// whole; a record takes each of its fields that fits.
    bool (*Read)(void* target, const nlohmann::ordered_json& json, JsonReader& reader);
    /// The value at `source` as JSON.
    nlohmann::ordered_json (*Write)(const void* source, JsonWriter& writer);
    /// The record type this form needs registered (itself, or a list's element), else null.
    const std::type_info* RecordType;
};

namespace detail {

template <class D>
bool ReadInteger(D& target, const nlohmann::ordered_json& json, JsonReader& reader) {
    using Limits = std::numeric_limits<D>;
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max())) {
            reader.Problem("out of range");
            return false;
        }
        target = static_cast<D>(number);
        return true;
    }
    if (json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        bool fits;
        if constexpr (std::is_unsigned_v<D>) {
            fits = number >= 0 && static_cast<std::uint64_t>(number) <= Limits::max();
        } else {
            fits = number >= static_cast<std::int64_t>(Limits::min()) &&
                   number <= static_cast<std::int64_t>(Limits::max());
        }
        if (!fits) {
            reader.Problem("out of range");
            return false;
        }
        target = static_cast<D>(number);
        return true;
    }
    reader.Problem("expected an integer");
    return false;
}

// A float as the double with the same shortest decimal text, so 0.1f is written "0.1".
inline double ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    auto written = std::to_chars(text, text + sizeof(text), value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

template <class D>
struct JsonCodecImpl {
    static bool ReadTyped(D& target, const nlohmann::ordered_json& json, JsonReader& reader) {
        if constexpr (HasJsonSurrogate<D>) {
            using S = typename D::JsonSurrogate;
            S surrogate{};
            if (!JsonCodecImpl<S>::ReadTyped(surrogate, json, reader)) {
                return false;
            }
            target = D::FromJsonSurrogate(std::move(surrogate));
            return true;
        } else if constexpr (std::is_same_v<D, bool>) {
            if (!json.is_boolean()) {
                reader.Problem("expected a boolean");
                return false;
            }
            target = json.get<bool>();
            return true;
        } else if constexpr (std::is_floating_point_v<D>) {
            if (!json.is_number()) {
                reader.Problem("expected a number");
                return false;
            }
            double number = json.get<double>();
            if (std::is_same_v<D, float> && std::isfinite(number) &&
                std::fabs(number) > std::numeric_limits<float>::max()) {
                reader.Problem("out of range");
                return false;
            }
            target = static_cast<D>(number);
            return true;
        } else if constexpr (std::is_same_v<D, std::string>) {
            if (!json.is_string()) {
                reader.Problem("expected a string");
                return false;
            }
            target = json.get_ref<const std::string&>();
            return true;
        } else if constexpr (std::is_enum_v<D>) {
            std::underlying_type_t<D> number{};
            if (!ReadInteger(number, json, reader)) {
                return false;
            }
            target = static_cast<D>(number);
            return true;
        } else if constexpr (std::is_integral_v<D>) {
            return ReadInteger(target, json, reader);
        } else if constexpr (IsJsonObjectRef<D>) {
            using T = typename ObjectRefTarget<D>::Type;
            if (json.is_null()) {
                target = D{};
                return true;
            }
            if (reader.Resolver() == nullptr) {
                reader.Problem("object references can only be read from a scene");
                return false;
            }
            std::string error;
            Object* object = reader.Resolver()->Resolve(json, error);
            if (object == nullptr) {
                reader.Problem(error);
                return false;
            }
            T* typed = dynamic_cast<T*>(object);
            if (typed == nullptr) {
                reader.Problem("the object '" + object->GetName() + "' is not a " +
                               CppTypeName(typeid(T)));
                return false;
            }
            target = D(typed);
            return true;
        } else if constexpr (IsStdVector<D>) {
            using E = typename D::value_type;
            if (!json.is_array()) {
                reader.Problem("expected an array");
                return false;
            }
            std::size_t problems = reader.ProblemCount();
            D result;
            result.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                if (!reader.Enter(i)) {
                    return false;
                }
                E element{};
                bool read = JsonCodecImpl<E>::ReadTyped(element, json[i], reader);
                reader.Leave();
                if (!read) {
                    return false;
                }
                result.push_back(std::move(element));
            }
            // Any problem inside an element keeps the whole list as it was.
            if (reader.ProblemCount() != problems) {
                return false;
            }
            target = std::move(result);
            return true;
        } else {
            if (!json.is_object()) {
                reader.Problem("expected an object");
                return false;
            }
            const TypeInfo* type = reader.Registry().Find(typeid(D));
            if (type == nullptr) {
                reader.Problem("the type " + CppTypeName(typeid(D)) + " is not registered");
                return false;
            }
            reader.ApplyRecord(&target, *type, json);
            return true;
        }
    }

    static nlohmann::ordered_json WriteTyped(const D& source, JsonWriter& writer) {
        if constexpr (HasJsonSurrogate<D>) {
            using S = typename D::JsonSurrogate;
            return JsonCodecImpl<S>::WriteTyped(source.ToJsonSurrogate(), writer);
        } else if constexpr (std::is_same_v<D, float>) {
            return ShortestFloat(source);
        } else if constexpr (std::is_enum_v<D>) {
            return static_cast<std::underlying_type_t<D>>(source);
        } else if constexpr (std::is_same_v<D, char16_t>) {
            return static_cast<std::uint16_t>(source);
        } else if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>) {
            if constexpr (std::is_signed_v<D>) {
                return static_cast<std::int64_t>(source);
            } else {
                return static_cast<std::uint64_t>(source);
            }
        } else if constexpr (IsJsonScalar<D>) {
            return source;
        } else if constexpr (IsJsonObjectRef<D>) {
            // Written by name only: a reference is for reading scenes, never for saving records.
            const Object* object = nullptr;
            if constexpr (std::is_pointer_v<D>) {
                object = source;
            } else {
                object = source.Get();
            }
            return object != nullptr ? nlohmann::ordered_json(object->GetName()) : nullptr;
        } else if constexpr (IsStdVector<D>) {
            using E = typename D::value_type;
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            writer.Enter();
            for (const auto& element : source) {
                if constexpr (std::is_same_v<E, bool>) {
                    array.push_back(static_cast<bool>(element)); // std::vector<bool> proxies
                } else {
                    array.push_back(JsonCodecImpl<E>::WriteTyped(element, writer));
                }
            }
            writer.Leave();
            return array;
        } else {
            const TypeInfo* type = writer.Registry().Find(typeid(D));
            if (type == nullptr) {
                return nullptr;
            }
            return writer.WriteRecord(&source, *type);
        }
    }

    static bool Read(void* target, const nlohmann::ordered_json& json, JsonReader& reader) {
        return ReadTyped(*static_cast<D*>(target), json, reader);
    }
    static nlohmann::ordered_json Write(const void* source, JsonWriter& writer) {
        return WriteTyped(*static_cast<const D*>(source), writer);
    }

    static const std::type_info* RecordType() {
        if constexpr (HasJsonSurrogate<D>) {
            return JsonCodecImpl<typename D::JsonSurrogate>::RecordType();
        } else if constexpr (IsStdVector<D>) {
            return JsonCodecImpl<typename D::value_type>::RecordType();
        } else if constexpr (IsJsonRecord<D>) {
            return &typeid(D);
        } else {
            return nullptr;
        }
    }
};

} // namespace detail

/// The JSON form of `T`, or null when it has none (pointers, callbacks, points, `Value`).
template <class T>
const JsonCodec* JsonCodecFor() {
    using D = std::remove_cv_t<T>;
    if constexpr (detail::HasJsonForm<D>()) {
        using Impl = detail::JsonCodecImpl<D>;
        static const JsonCodec codec{&Impl::Read, &Impl::Write, Impl::RecordType()};
        return &codec;
    } else {
        return nullptr;
    }
}

} // namespace Engine
