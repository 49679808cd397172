#pragma once

#include "engine/json/JsonForm.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/object/Ref.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

/// How values of one C++ type read and write JSON: booleans, numbers (enums as their integers,
/// 64-bit integers exact), strings, lists and shared arrays as arrays (a null shared array as
/// null), and registered records and value structs as objects keyed by their field names.
///
/// The typed side is made here, per described field type; every touch of a JSON value goes
/// through the few functions of `detail` below, defined in JsonCodec.cpp, so that describing a
/// type does not compile the JSON library.
struct JsonCodec {
    /// Applies `json` onto the value at `target`. A value of the wrong kind (or out of range)
    /// leaves the target unchanged, records a problem and gives false. A list changes only as a
    /// whole, except that a reference element that cannot be resolved becomes null (its problem
    /// recorded) and the rest is kept; a record takes each of its fields that fits.
    bool (*Read)(void* target, const nlohmann::ordered_json& json, JsonReader& reader);
    /// Sets `out` to the value at `source` as JSON.
    void (*Write)(const void* source, JsonWriter& writer, nlohmann::ordered_json& out);
    /// The record type this form needs registered (itself, or a list's element), else null.
    const std::type_info* RecordType;
};

namespace detail {

// What the codecs ask of a JSON value.
enum class JsonKind : std::uint8_t {
    Null,
    Boolean,
    Integer,
    Unsigned,
    Float,
    String,
    Array,
    Object,
    Other
};
JsonKind KindOfJson(const nlohmann::ordered_json& json);
bool JsonBoolean(const nlohmann::ordered_json& json);
std::int64_t JsonInteger(const nlohmann::ordered_json& json);
std::uint64_t JsonUnsigned(const nlohmann::ordered_json& json);
/// Any number, as a double.
double JsonNumber(const nlohmann::ordered_json& json);
const std::string& JsonString(const nlohmann::ordered_json& json);
std::size_t JsonSize(const nlohmann::ordered_json& json);
const nlohmann::ordered_json& JsonElement(const nlohmann::ordered_json& json, std::size_t index);

// What the codecs write.
void SetJsonNull(nlohmann::ordered_json& out);
void SetJsonBoolean(nlohmann::ordered_json& out, bool value);
void SetJsonInteger(nlohmann::ordered_json& out, std::int64_t value);
void SetJsonUnsigned(nlohmann::ordered_json& out, std::uint64_t value);
void SetJsonNumber(nlohmann::ordered_json& out, double value);
void SetJsonString(nlohmann::ordered_json& out, const std::string& value);
void SetJsonArray(nlohmann::ordered_json& out);
/// Appends a null element to the array `out` and returns it.
nlohmann::ordered_json& AppendJson(nlohmann::ordered_json& out);
/// Sets `out` to the reference to `object`: as the writer's reference writer gives it, else the
/// object's name.
void SetJsonReference(nlohmann::ordered_json& out, JsonWriter& writer, const Object& object);
/// Sets `out` to `writer.WriteRecord(self, type)`.
void SetJsonRecord(nlohmann::ordered_json& out, JsonWriter& writer, const void* self,
                   const TypeInfo& type);

inline bool IsJsonNumber(JsonKind kind) {
    return kind == JsonKind::Integer || kind == JsonKind::Unsigned || kind == JsonKind::Float;
}

template <class D>
bool ReadInteger(D& target, const nlohmann::ordered_json& json, JsonReader& reader) {
    using Limits = std::numeric_limits<D>;
    const JsonKind kind = KindOfJson(json);
    if (kind == JsonKind::Unsigned) {
        std::uint64_t number = JsonUnsigned(json);
        if (number > static_cast<std::uint64_t>(Limits::max())) {
            reader.Problem("out of range");
            return false;
        }
        target = static_cast<D>(number);
        return true;
    }
    if (kind == JsonKind::Integer) {
        std::int64_t number = JsonInteger(json);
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
            if (KindOfJson(json) != JsonKind::Boolean) {
                reader.Problem("expected a boolean");
                return false;
            }
            target = JsonBoolean(json);
            return true;
        } else if constexpr (std::is_floating_point_v<D>) {
            if (!IsJsonNumber(KindOfJson(json))) {
                reader.Problem("expected a number");
                return false;
            }
            double number = JsonNumber(json);
            if (std::is_same_v<D, float> && std::isfinite(number) &&
                std::fabs(number) > std::numeric_limits<float>::max()) {
                reader.Problem("out of range");
                return false;
            }
            target = static_cast<D>(number);
            return true;
        } else if constexpr (std::is_same_v<D, std::string>) {
            if (KindOfJson(json) != JsonKind::String) {
                reader.Problem("expected a string");
                return false;
            }
            target = JsonString(json);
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
            if (KindOfJson(json) == JsonKind::Null) {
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
                // Stored class names where the registry has them, as the file writes them.
                const TypeInfo* found = reader.Registry().TypeOf(*object);
                const TypeInfo* wanted = reader.Registry().Find(typeid(T));
                reader.Problem(
                    (object->GetName().empty() ? std::string("the reference")
                                               : "the object '" + object->GetName() + "'") +
                    " is a " +
                    (found != nullptr ? found->FullName() : CppTypeName(typeid(*object))) +
                    ", not a " + (wanted != nullptr ? wanted->FullName() : CppTypeName(typeid(T))));
                return false;
            }
            target = D(typed);
            return true;
        } else if constexpr (IsSharedVector<D>) {
            using V = typename D::element_type;
            if (KindOfJson(json) == JsonKind::Null) {
                target = nullptr;
                return true;
            }
            // Always a new array: whoever shares the old one keeps it as it was.
            V items;
            if (!JsonCodecImpl<V>::ReadTyped(items, json, reader)) {
                return false;
            }
            target = std::make_shared<V>(std::move(items));
            return true;
        } else if constexpr (IsStdVector<D>) {
            using E = typename D::value_type;
            if (KindOfJson(json) != JsonKind::Array) {
                reader.Problem("expected an array");
                return false;
            }
            const std::size_t problems = reader.ProblemCount();
            const std::size_t nulled = reader.NulledElementProblemCount();
            const std::size_t size = JsonSize(json);
            D result;
            result.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                if (!reader.Enter(i)) {
                    return false;
                }
                E element{};
                const std::size_t before = reader.ProblemCount();
                bool read = JsonCodecImpl<E>::ReadTyped(element, JsonElement(json, i), reader);
                reader.Leave();
                if constexpr (IsJsonObjectRef<E>) {
                    // One entry naming a missing object must not cost the whole table: it
                    // becomes null and is reported. Without a resolver no entry could be read,
                    // so the list is refused as a whole.
                    if (!read && reader.Resolver() != nullptr) {
                        element = E{};
                        reader.CountNulledElementProblems(reader.ProblemCount() - before);
                        read = true;
                    }
                }
                if (!read) {
                    return false;
                }
                result.push_back(std::move(element));
            }
            // Any other problem inside an element keeps the whole list as it was.
            if (reader.ProblemCount() - problems != reader.NulledElementProblemCount() - nulled) {
                return false;
            }
            target = std::move(result);
            return true;
        } else {
            if (KindOfJson(json) != JsonKind::Object) {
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

    static void WriteTyped(const D& source, JsonWriter& writer, nlohmann::ordered_json& out) {
        if constexpr (HasJsonSurrogate<D>) {
            using S = typename D::JsonSurrogate;
            JsonCodecImpl<S>::WriteTyped(source.ToJsonSurrogate(), writer, out);
        } else if constexpr (std::is_same_v<D, float>) {
            SetJsonNumber(out, ShortestFloat(source));
        } else if constexpr (std::is_same_v<D, double>) {
            SetJsonNumber(out, source);
        } else if constexpr (std::is_same_v<D, bool>) {
            SetJsonBoolean(out, source);
        } else if constexpr (std::is_same_v<D, std::string>) {
            SetJsonString(out, source);
        } else if constexpr (std::is_enum_v<D>) {
            using U = std::underlying_type_t<D>;
            if constexpr (std::is_signed_v<U>) {
                SetJsonInteger(out, static_cast<std::int64_t>(source));
            } else {
                SetJsonUnsigned(out, static_cast<std::uint64_t>(source));
            }
        } else if constexpr (std::is_integral_v<D>) {
            if constexpr (std::is_signed_v<D>) {
                SetJsonInteger(out, static_cast<std::int64_t>(source));
            } else {
                SetJsonUnsigned(out, static_cast<std::uint64_t>(source));
            }
        } else if constexpr (IsJsonObjectRef<D>) {
            const Object* object = nullptr;
            if constexpr (std::is_pointer_v<D>) {
                object = source;
            } else {
                object = source.Get();
            }
            if (object != nullptr) {
                SetJsonReference(out, writer, *object);
            } else {
                SetJsonNull(out);
            }
        } else if constexpr (IsSharedVector<D>) {
            if (source != nullptr) {
                JsonCodecImpl<typename D::element_type>::WriteTyped(*source, writer, out);
            } else {
                SetJsonNull(out);
            }
        } else if constexpr (IsStdVector<D>) {
            using E = typename D::value_type;
            SetJsonArray(out);
            writer.Enter();
            for (const auto& element : source) {
                if constexpr (std::is_same_v<E, bool>) {
                    SetJsonBoolean(AppendJson(out), static_cast<bool>(element)); // proxies
                } else {
                    JsonCodecImpl<E>::WriteTyped(element, writer, AppendJson(out));
                }
            }
            writer.Leave();
        } else {
            const TypeInfo* type = writer.Registry().Find(typeid(D));
            if (type == nullptr) {
                SetJsonNull(out);
                return;
            }
            SetJsonRecord(out, writer, &source, *type);
        }
    }

    static bool Read(void* target, const nlohmann::ordered_json& json, JsonReader& reader) {
        return ReadTyped(*static_cast<D*>(target), json, reader);
    }
    static void Write(const void* source, JsonWriter& writer, nlohmann::ordered_json& out) {
        WriteTyped(*static_cast<const D*>(source), writer, out);
    }

    static const std::type_info* RecordType() {
        if constexpr (HasJsonSurrogate<D>) {
            return JsonCodecImpl<typename D::JsonSurrogate>::RecordType();
        } else if constexpr (IsStdVector<D>) {
            return JsonCodecImpl<typename D::value_type>::RecordType();
        } else if constexpr (IsSharedVector<D>) {
            return JsonCodecImpl<typename D::element_type>::RecordType();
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
