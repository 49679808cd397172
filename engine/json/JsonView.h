#pragma once

#include "engine/json/JsonProblem.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

/// A checked view of one value of a parsed JSON text: the one way our loaders read JSON that
/// came from outside (content files, saves, server answers).
///
/// Every read names the type it expects. A member that is missing gives nothing; a member of
/// another type gives nothing and records a problem naming its path and the expected type
/// ("objects[3].name: expected a text"), so the caller refuses that item and goes on. Nothing
/// throws. The caller chooses the log line (`JsonProblemsText`, with its file name in front).
///
/// A view refers to the parsed value and to the problem list it was made with; both must
/// outlive it. Views are cheap to copy.
class JsonView {
public:
    /// A view of `value`, the root of its text (or the value at `path`), recording problems
    /// into `problems`.
    JsonView(const nlohmann::ordered_json& value, std::vector<JsonProblem>& problems,
             std::string path = {});

    /// The value itself, for code that hands it on (to `JsonApply`, say).
    const nlohmann::ordered_json& Value() const { return *_value; }
    /// Where this value is in its text ("objects[3].components"; empty for the root).
    const std::string& Path() const { return _path; }

    bool IsObject() const;
    bool IsArray() const;
    /// True when this is an object; otherwise records "expected an object" and returns false.
    bool ExpectObject() const;
    /// True when this is an array; otherwise records "expected a list" and returns false.
    bool ExpectArray() const;

    /// Whether an object has `key` (null counts as absent). False for a value that is not an
    /// object.
    bool Has(std::string_view key) const;

    /// The member `key` of an object, when present and of the expected type. Missing (or null)
    /// gives nothing without a problem; another type gives nothing and records a problem.
    std::optional<std::string> Text(std::string_view key) const;
    std::optional<bool> Bool(std::string_view key) const;
    /// A JSON integer that fits in 64 bits (1.5 is a problem, not a truncation).
    std::optional<std::int64_t> Integer(std::string_view key) const;
    /// An integer within [min, max]; outside it is a problem.
    std::optional<std::int64_t> Integer(std::string_view key, std::int64_t min,
                                        std::int64_t max) const;
    /// Any JSON number.
    std::optional<double> Number(std::string_view key) const;
    std::optional<JsonView> Object(std::string_view key) const;
    std::optional<JsonView> Array(std::string_view key) const;
    /// Any value at `key`, whatever its type.
    std::optional<JsonView> Member(std::string_view key) const;

    /// As above, and a missing member is a problem too ("missing").
    std::optional<std::string> RequireText(std::string_view key) const;
    std::optional<JsonView> RequireObject(std::string_view key) const;
    std::optional<JsonView> RequireArray(std::string_view key) const;

    /// The text of this value itself, when it is one (else a problem).
    std::optional<std::string> AsText() const;

    /// The number of elements of an array or members of an object (0 for anything else).
    std::size_t Size() const;
    /// Element `index` of an array (`index` < `Size()`).
    JsonView At(std::size_t index) const;

    /// Calls `visit(JsonView element)` for every element of an array, in order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        const std::size_t count = IsArray() ? _value->size() : 0;
        for (std::size_t i = 0; i < count; ++i) {
            visit(At(i));
        }
    }
    /// Calls `visit(const std::string& key, JsonView value)` for every member of an object, in
    /// the order of the text.
    template <class Visit>
    void ForEachMember(Visit&& visit) const {
        if (!IsObject()) {
            return;
        }
        for (auto it = _value->begin(); it != _value->end(); ++it) {
            visit(it.key(), JsonView(*it, *_problems, MemberPath(it.key())));
        }
    }

    /// Records the problem "unknown field" at every member of this object whose key is not in
    /// `known` (nothing for a value that is not an object), so a misspelt field refuses its item
    /// instead of being ignored.
    void RefuseOtherMembers(std::initializer_list<std::string_view> known) const;

    /// Records a problem at this value's path (or at its member `key`).
    void Problem(std::string_view message) const;
    void Problem(std::string_view key, std::string_view message) const;

    /// The problems recorded so far through any view of this list.
    std::size_t ProblemCount() const { return _problems->size(); }

private:
    // The member `key` when present and not null; null otherwise.
    const nlohmann::ordered_json* Find(std::string_view key) const;
    std::string MemberPath(std::string_view key) const;

    const nlohmann::ordered_json* _value;
    std::vector<JsonProblem>* _problems;
    std::string _path;
};

/// The name of a JSON value's type as problems give it ("a text", "an object", ...).
std::string_view JsonKindName(const nlohmann::ordered_json& value);

} // namespace Engine
